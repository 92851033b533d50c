/*
 * Plays the IDE for the expert tests: a main window with menus and actions, plus the service
 * interfaces an expert asks for. One reference-counted root object answers for the services and
 * hands out small objects for buffers, positions, modules and projects. These keep next to no
 * state of their own: they read and change the fields of THostDouble, or a buffer shared with it,
 * so a test can set up and inspect everything there. Many calls also leave a line in Calls, which
 * lets a test check what was asked and in which order. The host publishes itself in
 * BorlandIDEServices while it lives.
 */
#include "HostDouble.h"

#include <QIcon>
#include <QMenuBar>
#include <QPixmap>
#include <algorithm>
#include <atomic>
#include <map>

namespace {

using TBuffer = THostDouble::TBuffer;

// ASCII letters, digits and the underscore. Other bytes, such as those of a UTF-8 letter, are
// neither word nor white and so count as punctuation in MoveCursor.
bool IsWord(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The edit position over a buffer of one or more lines; columns are bytes (no tabs here).
class TPosition : public IOTAEditPosition {
public:
  // Holds the buffer by shared pointer, so a position stays usable after the test removes the
  // buffer from the host. The caret is the buffer's Offset, so positions over one buffer move
  // together.
  TPosition(THostDouble& host, std::shared_ptr<TBuffer> buffer) : FHost(host), FBuffer(std::move(buffer)) {}
  bool QueryInterface(const TGUID& iid, void** out) override { return AnswerAs<IOTAEditPosition>(this, iid, out); }
  bool IsWordCharacter() override { return !Gone() && At() < Size() && IsWord(Text()[At()]); }
  // The end of the text counts as white space, and not as a word character, so code that looks at
  // the character there gets an answer without reading past the text.
  bool IsWhiteSpace() override { return !Gone() && (At() >= Size() || IsWhite(Text()[At()])); }
  // Counted from 1, with 0 meaning that the buffer is closed. In "end;\n  next" offset 4, the line
  // break itself, is row 1, column 5.
  int GetColumn() override { return Gone() ? 0 : At() - LineStart(At()) + 1; }
  int GetRow() override {
    if (Gone()) return 0;
    int row = 1;
    // Line breaks before the caret are counted, so a caret on a line break still belongs to the
    // line it ends.
    for (int i = 0; i < At(); ++i) row += Text()[i] == '\n';
    return row;
  }
  bool MoveCursor(int mask) override {
    // Logged before the closed check, so refused calls appear in Calls too.
    FHost.Calls.push_back("EditPosition.MoveCursor(" + std::to_string(mask) + ")");
    if (Gone()) return false;
    auto skip = [mask](char c) {
      // The low two bits choose what is skipped: 0 word characters, 1 punctuation, otherwise white
      // space.
      switch (mask & 3) {
        case 0: return IsWord(c);
        case 1: return !IsWord(c) && !IsWhite(c);
        default: return IsWhite(c);
      }
    };
    // A reference into the shared buffer, so the loops below move the real caret.
    int& at = FBuffer->Offset;
    // Bit 0x10 means forward, otherwise backward. In "int printf(x);" from offset 6, mask 0 stops
    // at 4, the start of the word, and mask 0x10 stops at 10, just past it. When nothing can be
    // skipped the caret stays and the answer is still true.
    if (mask & 0x10) {
      while (at < Size() && skip(Text()[at])) ++at;
    } else {
      while (at > 0 && skip(Text()[at - 1])) --at;
    }
    return true;
  }
  // Finds the row by stepping over line breaks, then adds the column. Row 2, column 3 of "end;\n
  // next" is 5 + 2 = 7, the "n". A row that does not exist returns false before Offset is written,
  // so the caret stays. The column is limited by the end of the text, not by the end of its line.
  bool Move(int row, int column) override {
    FHost.Calls.push_back("EditPosition.Move(" + std::to_string(row) + "," + std::to_string(column) + ")");
    if (Gone() || row < 1 || column < 1) return false;
    int offset = 0;
    for (int r = 1; r < row; ++r) {
      const std::size_t end = Text().find('\n', offset);
      if (end == std::string::npos) return false;
      offset = static_cast<int>(end) + 1;
    }
    FBuffer->Offset = std::min(offset + column - 1, Size());
    return true;
  }
  std::string Read(int count) override {
    if (Gone()) return {};
    // At() is at most the size, so substr cannot throw. A count past the end gives what is left,
    // and a negative one gives nothing.
    return Text().substr(At(), static_cast<std::size_t>(std::max(count, 0)));
  }

private:
  bool Gone() const { return FBuffer->Closed; }
  const std::string& Text() const { return FBuffer->Text; }
  int Size() const { return static_cast<int>(Text().size()); }
  // The test may set Text and Offset separately, so an offset past the end is read as the end.
  int At() const { return std::min(FBuffer->Offset, Size()); }
  int LineStart(int offset) const {
    while (offset > 0 && Text()[offset - 1] != '\n') --offset;
    return offset;
  }
  THostDouble& FHost;
  std::shared_ptr<TBuffer> FBuffer;
};

class TEditBufferDouble : public IOTAEditBuffer {
public:
  TEditBufferDouble(THostDouble& host, std::shared_ptr<TBuffer> buffer) : FHost(host), FBuffer(std::move(buffer)) {}
  bool QueryInterface(const TGUID& iid, void** out) override { return AnswerAs<IOTAEditBuffer>(this, iid, out); }
  std::string GetFileName() override { return FBuffer->Closed ? std::string() : FBuffer->FileName; }
  TIntfPtr<IOTAEditPosition> GetEditPosition() override {
    // While the form is shown instead of the source there is no edit position. Triggering
    // ViewToggleForm brings it back.
    if (FBuffer->Closed || FBuffer->FormShown) return {};
    return TIntfPtr<IOTAEditPosition>(new TPosition(FHost, FBuffer));
  }
  // Just logged: the order of the buffers, and so the top one, stays the same.
  void Show() override { FHost.Calls.push_back("EditBuffer.Show(" + FBuffer->FileName + ")"); }

private:
  THostDouble& FHost;
  std::shared_ptr<TBuffer> FBuffer;
};

// The values live in the host under the project's file name. GetProjectOptions makes a new object
// for each call, and they still see each other's changes.
class TOptions : public IOTAProjectOptions {
public:
  TOptions(THostDouble& host, const std::string& project) : FHost(host), FProject(project) {}
  bool QueryInterface(const TGUID& iid, void** out) override { return AnswerAs<IOTAProjectOptions>(this, iid, out); }
  std::string GetOptionValue(const std::string& name) override { return FHost.Options[FProject][name]; }
  void SetOptionValue(const std::string& name, const std::string& value) override {
    FHost.Calls.push_back("ProjectOptions.SetOptionValue(" + name + "," + value + ")");
    FHost.Options[FProject][name] = value;
  }
  void SetModifiedState(bool modified) override {
    FHost.Calls.push_back(std::string("ProjectOptions.SetModifiedState(") + (modified ? "true" : "false") + ")");
  }

private:
  THostDouble& FHost;
  std::string FProject;
};

class TProject : public IOTAProject {
public:
  TProject(THostDouble& host, std::string fileName) : FHost(host), FFileName(std::move(fileName)) {}
  bool QueryInterface(const TGUID& iid, void** out) override {
    // A project is a module as well, so a caller that asks for the base interface gets it from the
    // same object.
    if (iid == IOTAModule::IID) return AnswerAs<IOTAModule>(this, iid, out);
    return AnswerAs<IOTAProject>(this, iid, out);
  }
  std::string GetFileName() override { return FFileName; }
  bool AddFile(const std::string& fileName, bool isUnitOrForm) override {
    // Logged and accepted, but Projects is not changed. Tests look for the file in Calls.
    FHost.Calls.push_back("Project.AddFile(" + fileName + "," + (isUnitOrForm ? "true" : "false") + ")");
    return true;
  }
  TIntfPtr<IOTAProjectOptions> GetProjectOptions() override {
    return TIntfPtr<IOTAProjectOptions>(new TOptions(FHost, FFileName));
  }

private:
  THostDouble& FHost;
  std::string FFileName;
};

class TGroup : public IOTAProjectGroup {
public:
  explicit TGroup(THostDouble& host) : FHost(host) {}
  bool QueryInterface(const TGUID& iid, void** out) override {
    if (iid == IOTAModule::IID) return AnswerAs<IOTAModule>(this, iid, out);
    return AnswerAs<IOTAProjectGroup>(this, iid, out);
  }
  std::string GetFileName() override { return THostDouble::GroupFileName; }
  // Goes through the range check of GetProject, so an ActiveProject outside the list, such as -1,
  // gives a null pointer: a group without an active project.
  TIntfPtr<IOTAProject> GetActiveProject() override { return GetProject(FHost.ActiveProject); }
  int GetProjectCount() override { return static_cast<int>(FHost.Projects.size()); }
  TIntfPtr<IOTAProject> GetProject(int index) override {
    if (index < 0 || index >= GetProjectCount()) return {};
    // A new object for each call, so callers should compare projects by file name and not by
    // pointer.
    return TIntfPtr<IOTAProject>(new TProject(FHost, FHost.Projects[static_cast<std::size_t>(index)]));
  }

private:
  THostDouble& FHost;
};

// An open module that is no project group.
class TModule : public IOTAModule {
public:
  explicit TModule(std::string fileName) : FFileName(std::move(fileName)) {}
  bool QueryInterface(const TGUID& iid, void** out) override { return AnswerAs<IOTAModule>(this, iid, out); }
  std::string GetFileName() override { return FFileName; }

private:
  std::string FFileName;
};

// Compares the last four characters, and case matters: "a.bpr" is a project file and "a.BPR" is
// not. A name that is nothing but the extension does not count either.
bool IsProjectFile(const std::string& fileName) {
  for (const char* extension : {".bpg", ".bpr", ".bpk"})
    if (fileName.size() > 4 && fileName.compare(fileName.size() - 4, 4, extension) == 0) return true;
  return false;
}

}  // namespace

// One object implements the five service interfaces. An expert moves from one to another with
// QueryInterface, as it would in the IDE.
class THostDouble::TRoot : public IBorlandIDEServices,
                           public INTAServices,
                           public IOTAActionServices,
                           public IOTAModuleServices,
                           public IOTAEditorServices {
public:
  explicit TRoot(THostDouble& host) : FHost(host) {}
  // One count for the object, whichever interface is asked.
  int AddRef() override { return ++FCount; }
  int Release() override {
    // Kept in a local because FCount is gone once the object has deleted itself.
    const int count = --FCount;
    if (count == 0) delete this;
    return count;
  }
  bool QueryInterface(const TGUID& iid, void** out) override {
    *out = nullptr;
    // Refused lists interfaces the host pretends not to have. The caller's pointer is already null
    // at this point, as the failure answer requires.
    if (FHost.Refused.count(std::string(iid.Text))) return false;
    // The casts matter: each interface is a different base with its own address in the object, and
    // a void pointer would lose the adjustment.
    if (iid == IBorlandIDEServices::IID) *out = static_cast<IBorlandIDEServices*>(this);
    if (iid == INTAServices::IID) *out = static_cast<INTAServices*>(this);
    if (iid == IOTAActionServices::IID) *out = static_cast<IOTAActionServices*>(this);
    if (iid == IOTAModuleServices::IID) *out = static_cast<IOTAModuleServices*>(this);
    if (iid == IOTAEditorServices::IID) *out = static_cast<IOTAEditorServices*>(this);
    // The reference belongs to the caller, who has to release it.
    if (*out) AddRef();
    return *out != nullptr;
  }
  int GetVersion() override { return 1; }

  // The flag lets a test play a host without a main menu. The menu stays owned by the host, as
  // does the action list below.
  TMainMenu* GetMainMenu() override { return FHost.NoMainMenu ? nullptr : FHost.MainMenu.get(); }
  TActionList* GetActionList() override { return FHost.NoActionList ? nullptr : &FHost.Actions; }
  int AddMasked(const QImage& bitmap, QColor transparent, const std::string& ident) override {
    FHost.Calls.push_back("NTAServices.AddMasked(" + ident + "," + transparent.name().toStdString() + ")");
    FHost.Images.push_back(bitmap);
    // The index of the image just added, which is what GetImage takes: the first one gets 0.
    return static_cast<int>(FHost.Images.size()) - 1;
  }
  QIcon GetImage(int index) override {
    if (index < 0 || index >= static_cast<int>(FHost.Images.size())) return {};
    return QIcon(QPixmap::fromImage(FHost.Images[static_cast<std::size_t>(index)]));
  }

  // A source opens in an editor: its buffer comes to the top, a new empty one when none.
  bool OpenFile(const std::string& fileName) override {
    FHost.Calls.push_back("ActionServices.OpenFile(" + fileName + ")");
    // Projects and groups have no editor, so for them the log line is the whole effect.
    if (IsProjectFile(fileName)) return true;
    auto& buffers = FHost.Buffers;
    // A closed buffer of the same name is passed over, so opening the file again gives a new
    // buffer.
    const auto open = std::find_if(buffers.begin(), buffers.end(), [&](const auto& buffer) {
      return !buffer->Closed && buffer->FileName == fileName;
    });
    // The front of the list is the top buffer. For a buffer already there, rotate brings it to the
    // front and keeps the order of the others: opening b in a, b, c gives b, a, c.
    if (open == buffers.end())
      FHost.AddBuffer(fileName, "", 0);
    else
      std::rotate(buffers.begin(), open, open + 1);
    return true;
  }
  bool OpenProject(const std::string& projectName, bool newGroup) override {
    FHost.Calls.push_back("ActionServices.OpenProject(" + projectName + "," + (newGroup ? "true" : "false") + ")");
    return true;
  }
  bool ReloadFile(const std::string& fileName) override {
    FHost.Calls.push_back("ActionServices.ReloadFile(" + fileName + ")");
    return true;
  }

  int GetModuleCount() override { return static_cast<int>(FHost.Modules.size()); }
  TIntfPtr<IOTAModule> GetModule(int index) override {
    if (index < 0 || index >= GetModuleCount()) return {};
    const std::string& name = FHost.Modules[static_cast<std::size_t>(index)];
    // An entry without a name makes GetModule return null at a valid index, a case callers have to
    // stand.
    if (name.empty()) return {};
    // The group is known by its file name. It is returned as a plain module, and the caller has to
    // query it for the project group interface.
    if (name == GroupFileName) return TIntfPtr<IOTAModule>(static_cast<IOTAModule*>(new TGroup(FHost)));
    return TIntfPtr<IOTAModule>(new TModule(name));
  }

  TIntfPtr<IOTAEditBuffer> GetTopBuffer() override {
    // The first buffer still open is the top one. With none left the result is null.
    for (const auto& buffer : FHost.Buffers)
      if (!buffer->Closed) return TIntfPtr<IOTAEditBuffer>(new TEditBufferDouble(FHost, buffer));
    return {};
  }

private:
  THostDouble& FHost;
  std::atomic<int> FCount{0};
};

// Builds the window, its toggle command and the two menus before publishing the services, so an
// expert that finds them meets a complete host.
THostDouble::THostDouble() {
  Window.setObjectName("AppBuilder");
  ViewToggleForm = new QAction("Toggle Form/Unit", &Window);
  ViewToggleForm->setObjectName("ViewToggleFormCommand");
  // Captures this, so the host must stay at its address while the action exists.
  QObject::connect(ViewToggleForm, &QAction::triggered, [this] {
    Calls.push_back("AppBuilder.ViewToggleFormCommand");
    // The toggle applies to the top open buffer and always leads to the source, even when that is
    // already shown.
    for (const auto& buffer : Buffers)
      if (!buffer->Closed) {
        buffer->FormShown = false;
        break;
      }
  });
  Actions.setObjectName("ActionList1");
  MainMenu = std::make_unique<TMainMenu>(Window.menuBar());
  const std::vector<std::pair<const char*, std::vector<const char*>>> menus{
      {"FileMenu", {"FileOpenItem", "FileClosedFilesItem", "FileSaveItem", "FileExitItem"}},
      {"HelpMenu", {"HelpContentsItem", "HelpCustomizeItem", "HelpAboutItem"}},
  };
  for (const auto& [menuName, items] : menus) {
    // The caption is the name without "Menu", so "FileMenu" reads "File".
    auto* menu = new TMenuItem(menuName, QString(menuName).remove("Menu"));
    MainMenu->Add(menu);
    for (const char* name : items) menu->Add(new TMenuItem(name, name));
  }
  FRoot = new TRoot(*this);
  // The count starts at 0, so this is the host's own reference. It keeps the root alive until the
  // destructor, however often experts take and release theirs.
  FRoot->AddRef();
  BorlandIDEServices = FRoot;
}

THostDouble::~THostDouble() {
  // Cleared before the release, so the services can no longer be found while the host goes away.
  // Interfaces taken from the root must be given back by now, as it refers to this host.
  BorlandIDEServices = nullptr;
  static_cast<IBorlandIDEServices*>(FRoot)->Release();
}

std::shared_ptr<THostDouble::TBuffer> THostDouble::AddBuffer(const std::string& fileName,
                                                             const std::string& text, int offset) {
  auto buffer = std::make_shared<TBuffer>(TBuffer{fileName, text, offset, false, false});
  // The new buffer becomes the top one, as if just opened. The returned pointer shares it, so the
  // test can move the caret or close it later.
  Buffers.insert(Buffers.begin(), buffer);
  return buffer;
}

std::vector<std::string> THostDouble::ItemNames(const QString& menuName) const {
  std::vector<std::string> names;
  TMenuItem* menu = Item(menuName);
  // An unknown menu name gives an empty list instead of a crash.
  for (int i = 0; menu && i < menu->Count(); ++i) {
    TMenuItem* item = menu->Items(i);
    names.push_back(item->IsSeparator() ? "-" : item->Name().toStdString());
  }
  return names;
}
