#include "HostServices.h"

#include "IdeHost.h"

namespace {

// Every service of the root holds the host weakly.
class THostService {
public:
  explicit THostService(TIdeHost* host) : FHost(host) {}

protected:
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
  bool OpenFile(const std::string& fileName) override {
    std::string error;
    return FHost && FHost->OpenSource(fileName, error);
  }
  // Projects are not opened by this host yet.
  bool OpenProject(const std::string&, bool) override { return false; }
  bool ReloadFile(const std::string&) override { return false; }
};

// No project group is open in this host yet: no modules.
class TModuleServicesImpl : public IOTAModuleServices, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAModuleServices>(this, iid, out);
  }
  int GetModuleCount() override { return 0; }
  TIntfPtr<IOTAModule> GetModule(int) override { return {}; }
};

// The buffer of a file opening in the external editor: its position only records where the
// editor is to start (a move and a show of this buffer place it).
class TExternalPosition : public IOTAEditPosition, public THostService {
public:
  using THostService::THostService;
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAEditPosition>(this, iid, out);
  }
  bool IsWordCharacter() override { return false; }
  bool IsWhiteSpace() override { return true; }
  int GetColumn() override { return Open() ? Open()->Column : 0; }
  int GetRow() override { return Open() ? Open()->Line : 0; }
  bool MoveCursor(int) override { return false; }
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
  TIntfPtr<IOTAEditBuffer> GetTopBuffer() override {
    if (FHost && FHost->PendingExternalOpen()) return TIntfPtr<IOTAEditBuffer>(new TExternalBuffer(FHost));
    if (!FHost || !FHost->TopBuffer()) return {};
    return TIntfPtr<IOTAEditBuffer>(new TEditBufferImpl(FHost, FHost->TopBuffer()));
  }
};

}  // namespace

TIdeServicesRoot::TIdeServicesRoot(TIdeHost* host)
    : FNTAServices(new TNTAServicesImpl(host)),
      FActionServices(new TActionServicesImpl(host)),
      FModuleServices(new TModuleServicesImpl(host)),
      FEditorServices(new TEditorServicesImpl(host)) {}

bool TIdeServicesRoot::QueryInterface(const TGUID& iid, void** out) {
  if (iid == IBorlandIDEServices::IID) return Answer<IBorlandIDEServices>(this, out);
  if (iid == INTAServices::IID) return FNTAServices->QueryInterface(iid, out);
  if (iid == IOTAActionServices::IID) return FActionServices->QueryInterface(iid, out);
  if (iid == IOTAModuleServices::IID) return FModuleServices->QueryInterface(iid, out);
  if (iid == IOTAEditorServices::IID) return FEditorServices->QueryInterface(iid, out);
  return IBorlandIDEServices::QueryInterface(iid, out);
}

TIntfPtr<IOTAEditPosition> TEditBufferImpl::GetEditPosition() {
  if (!FBuffer) return {};
  return TIntfPtr<IOTAEditPosition>(new TEditPositionImpl(FBuffer));
}

void TEditBufferImpl::Show() {
  if (FHost && FBuffer) FHost->ShowBuffer(FBuffer);
}
