/*
 * Answers the package's requests out of the host's live state. A request enters at
 * TIdeServicesRoot::QueryInterface, which passes it to one of four service objects made with the
 * root; these hand out wrappers for projects, groups, modules and edit buffers. A wrapper copies
 * no host state: it keeps a weak pointer, a number or both, and looks its target up again on each
 * call, so two wrappers for one project show the same data. While an open in the external editor
 * is pending, the editor services speak for that file instead of a host buffer.
 */
#include "HostServices.h"

#include "IdeHost.h"

namespace {

// Every service of the root holds the host weakly.
class THostService {
public:
  explicit THostService(TIdeHost* host) : FHost(host) {}

protected:
  // QPointer turns null when the host is destroyed, which can happen between two calls, so each
  // method tests it anew.
  QPointer<TIdeHost> FHost;
};

class TNTAServicesImpl : public INTAServices, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<INTAServices>(this, iid, out);
  }
  TMainMenu* GetMainMenu() override { return FHost ? FHost->MainMenu() : nullptr; }
  TActionList* GetActionList() override { return FHost ? FHost->ActionList() : nullptr; }
  // The string argument is ignored, so adding the same picture twice gives two images. The result
  // is the index GetImage takes; it is -1 for a null bitmap or when the host is gone.
  int AddMasked(const QImage& bitmap, QColor transparent, const std::string&) override {
    return FHost ? FHost->AddImage(bitmap, transparent) : -1;
  }
  QIcon GetImage(int index) override { return FHost ? FHost->Image(index) : QIcon(); }
};

class TActionServicesImpl : public IOTAActionServices, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAActionServices>(this, iid, out);
  }
  bool OpenFile(const std::string& fileName) override { return FHost && FHost->OpenAnyFile(fileName); }
  bool OpenProject(const std::string& projectName, bool newProjectGroup) override {
    return FHost && FHost->OpenProject(projectName, newProjectGroup);
  }
  bool ReloadFile(const std::string& fileName) override { return FHost && FHost->ReloadFile(fileName); }
};

// A project the package holds: it names the project by its number and answers empty once the
// project is no longer open (its group closed, or the host gone).
class TOpenProject : public THostService {
public:
  TOpenProject(TIdeHost* host, int id) : THostService(host), FId(id) {}

protected:
  // The project's index in the open group; -1 when it is gone.
  int Index() const { return FHost ? FHost->Projects().IndexOfId(FId) : -1; }
  // For a gone project Index() is -1, so the null answer depends on Project() turning -1 into
  // null, as ActiveProject() also needs while no project is active.
  const THostProjects::TProject* Open() const { return FHost ? FHost->Projects().Project(Index()) : nullptr; }
  // A number stays with one project for the whole run, whereas an index can come to mean another
  // project once the group is replaced.
  int FId;
};

class TProjectOptionsImpl : public IOTAProjectOptions, public TOpenProject {
public:
  using TOpenProject::TOpenProject;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAProjectOptions>(this, iid, out);
  }
  std::string GetOptionValue(const std::string& name) override {
    return Open() ? Open()->File.OptionValue(name) : std::string();
  }
  void SetOptionValue(const std::string& name, const std::string& value) override {
    // Open() is null whenever FHost is, so the one test covers both. The number is turned into an
    // index at the moment of the call, because the host's method takes a position.
    if (Open()) FHost->SetProjectOption(Index(), name, value);
  }
  void SetModifiedState(bool modified) override {
    if (Open()) FHost->Projects().SetMarked(Index(), modified);
  }
};

class TProjectImpl : public IOTAProject, public TOpenProject {
public:
  using TOpenProject::TOpenProject;
  bool QueryInterface(const TGUID& iid, void** out) override {
    // A project is a module too, so both ids get this object, and a package holding it as a module
    // can ask for the project.
    if (iid == IOTAProject::IID || iid == IOTAModule::IID) return Answer<IOTAProject>(this, out);
    return IOTAProject::QueryInterface(iid, out);
  }
  std::string GetFileName() override { return Open() ? Open()->File.FileName() : std::string(); }
  // Units and forms alike: a unit's form joins the project with it.
  bool AddFile(const std::string& fileName, bool) override { return Open() && FHost->AddToProject(Index(), fileName); }
  TIntfPtr<IOTAProjectOptions> GetProjectOptions() override {
    if (!Open()) return {};
    // The options get the project's number, not this wrapper, so they go on working after the
    // package has released the project interface.
    return TIntfPtr<IOTAProjectOptions>(new TProjectOptionsImpl(FHost, FId));
  }
};

// Turns a position into a lasting handle: the index serves only to read the project's number,
// which the wrapper then keeps. A null host, or an index without a project, gives an empty
// pointer.
TIntfPtr<IOTAProject> ProjectAt(TIdeHost* host, int index) {
  const THostProjects::TProject* project = host ? host->Projects().Project(index) : nullptr;
  if (!project) return {};
  return TIntfPtr<IOTAProject>(new TProjectImpl(host, project->Id));
}

// The group the package holds: empty once that group closed.
class TProjectGroupImpl : public IOTAProjectGroup, public THostService {
public:
  TProjectGroupImpl(TIdeHost* host, int id) : THostService(host), FId(id) {}
  bool QueryInterface(const TGUID& iid, void** out) override {
    if (iid == IOTAProjectGroup::IID || iid == IOTAModule::IID) return Answer<IOTAProjectGroup>(this, out);
    return IOTAProjectGroup::QueryInterface(iid, out);
  }
  std::string GetFileName() override { return Open() ? Open()->GroupFileName() : std::string(); }
  TIntfPtr<IOTAProject> GetActiveProject() override {
    return Open() ? ProjectAt(FHost, Open()->ActiveIndex()) : TIntfPtr<IOTAProject>();
  }
  int GetProjectCount() override { return Open() ? Open()->ProjectCount() : 0; }
  TIntfPtr<IOTAProject> GetProject(int index) override {
    return Open() ? ProjectAt(FHost, index) : TIntfPtr<IOTAProject>();
  }

private:
  // Compares numbers instead of asking whether some group is open: when group 3 has closed and
  // group 5 is open, a wrapper made for 3 answers empty and does not speak for 5. FId is not 0,
  // since GetModule makes this wrapper only while a group is open.
  THostProjects* Open() const {
    return FHost && FHost->Projects().GroupId() == FId ? &FHost->Projects() : nullptr;
  }
  int FId;
};

// A file open in an editor.
class TSourceModuleImpl : public IOTAModule {
public:
  explicit TSourceModuleImpl(TEditBuffer* buffer) : FBuffer(buffer) {}
  bool QueryInterface(const TGUID& iid, void** out) override { return AnswerAs<IOTAModule>(this, iid, out); }
  std::string GetFileName() override { return FBuffer ? FBuffer->FileName() : std::string(); }

private:
  QPointer<TEditBuffer> FBuffer;
};

// The open project group first, then the files open in the editors.
class TModuleServicesImpl : public IOTAModuleServices, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAModuleServices>(this, iid, out);
  }
  int GetModuleCount() override {
    if (!FHost) return 0;
    return (FHost->Projects().HasGroup() ? 1 : 0) + static_cast<int>(FHost->Buffers().size());
  }
  // An open group takes index 0 and shifts the buffers by one. With a group and two files the
  // count is 3, and index 2 becomes 1, the second buffer; without a group, index 2 is past the end
  // and answers empty. GetModuleCount must follow the same rule, or a loop over the modules would
  // miss the last one or get an empty one.
  TIntfPtr<IOTAModule> GetModule(int index) override {
    if (!FHost || index < 0) return {};
    if (FHost->Projects().HasGroup()) {
      if (index == 0) return TIntfPtr<IOTAModule>(new TProjectGroupImpl(FHost, FHost->Projects().GroupId()));
      --index;
    }
    const std::vector<TEditBuffer*> buffers = FHost->Buffers();
    if (index >= static_cast<int>(buffers.size())) return {};
    return TIntfPtr<IOTAModule>(new TSourceModuleImpl(buffers[static_cast<std::size_t>(index)]));
  }
};

// The buffer of a file opening in the external editor: its position only records where the
// editor is to start (a move and a show of this buffer place it).
class TExternalPosition : public IOTAEditPosition, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAEditPosition>(this, iid, out);
  }
  // The host has not loaded this file, so there is no text to look at: the position reports white
  // space, reads nothing and refuses relative moves.
  bool IsWordCharacter() override { return false; }
  bool IsWhiteSpace() override { return true; }
  int GetColumn() override { return Open() ? Open()->Column : 0; }
  int GetRow() override { return Open() ? Open()->Line : 0; }
  bool MoveCursor(int) override { return false; }
  // Rows and columns count from 1; a smaller value is refused and leaves the place recorded
  // before. The record is replaced as a whole, so the file name and Shown are carried over, which
  // lets Move and Show come in either order.
  bool Move(int row, int column) override {
    if (!Open() || row < 1 || column < 1) return false;
    *Open() = {Open()->FileName, row, column, true, Open()->Shown};
    return true;
  }
  std::string Read(int) override { return {}; }

private:
  TIdeHost::TPendingExternalOpen* Open() { return FHost ? FHost->PendingExternalOpen() : nullptr; }
};

class TExternalBuffer : public IOTAEditBuffer, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAEditBuffer>(this, iid, out);
  }
  std::string GetFileName() override {
    return FHost && FHost->PendingExternalOpen() ? FHost->PendingExternalOpen()->FileName : std::string();
  }
  TIntfPtr<IOTAEditPosition> GetEditPosition() override {
    if (!FHost || !FHost->PendingExternalOpen()) return {};
    return TIntfPtr<IOTAEditPosition>(new TExternalPosition(FHost));
  }
  void Show() override {
    if (FHost && FHost->PendingExternalOpen()) FHost->PendingExternalOpen()->Shown = true;
  }
};

class TEditorServicesImpl : public IOTAEditorServices, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAEditorServices>(this, iid, out);
  }
  // The pending file comes before the host's own top buffer: a caller that has just opened a file
  // expects to place the caret in that one, and would otherwise move it in an unrelated editor.
  TIntfPtr<IOTAEditBuffer> GetTopBuffer() override {
    if (FHost && FHost->PendingExternalOpen()) return TIntfPtr<IOTAEditBuffer>(new TExternalBuffer(FHost));
    if (!FHost || !FHost->TopBuffer()) return {};
    return TIntfPtr<IOTAEditBuffer>(new TEditBufferImpl(FHost, FHost->TopBuffer()));
  }
};

}  // namespace

// The host's constructor is still running when it makes the root, so the services may only store
// the pointer here and not call through it.
TIdeServicesRoot::TIdeServicesRoot(TIdeHost* host)
    : FNTAServices(new TNTAServicesImpl(host)),
      FActionServices(new TActionServicesImpl(host)),
      FModuleServices(new TModuleServicesImpl(host)),
      FEditorServices(new TEditorServicesImpl(host)) {}

// The root keeps one object per service, so repeated queries for an id reach the same service. An
// id not named here is left to the base interface.
bool TIdeServicesRoot::QueryInterface(const TGUID& iid, void** out) {
  if (iid == IBorlandIDEServices::IID) return Answer<IBorlandIDEServices>(this, out);
  if (iid == INTAServices::IID) return FNTAServices->QueryInterface(iid, out);
  if (iid == IOTAActionServices::IID) return FActionServices->QueryInterface(iid, out);
  if (iid == IOTAModuleServices::IID) return FModuleServices->QueryInterface(iid, out);
  if (iid == IOTAEditorServices::IID) return FEditorServices->QueryInterface(iid, out);
  return IBorlandIDEServices::QueryInterface(iid, out);
}

// The position refers to the editor itself, so it stays usable after the package has released this
// edit buffer.
TIntfPtr<IOTAEditPosition> TEditBufferImpl::GetEditPosition() {
  if (!FBuffer) return {};
  return TIntfPtr<IOTAEditPosition>(new TEditPositionImpl(FBuffer));
}

void TEditBufferImpl::Show() {
  // Goes through the host, because TIdeHost::ShowBuffer searches the edit windows for the one that
  // holds the buffer.
  if (FHost && FBuffer) FHost->ShowBuffer(FBuffer);
}
