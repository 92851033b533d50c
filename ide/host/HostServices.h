#pragma once
// The host's answers to the package: the service root and the services behind it. Each
// service holds the host weakly, and each edit buffer or position its editor weakly, so a
// service or object the package still holds after the host (or the editor) is gone answers
// empty instead of reaching a freed object.
#include <QPointer>

#include "EditBuffer.h"
#include "ToolsApi.h"

class TIdeHost;

class TIdeServicesRoot : public IBorlandIDEServices {
public:
  explicit TIdeServicesRoot(TIdeHost* host);
  bool QueryInterface(const TGUID& iid, void** out) override;

private:
  TIntfPtr<INTAServices> FNTAServices;
  TIntfPtr<IOTAActionServices> FActionServices;
  TIntfPtr<IOTAModuleServices> FModuleServices;
  TIntfPtr<IOTAEditorServices> FEditorServices;
};

class TEditPositionImpl : public IOTAEditPosition {
public:
  explicit TEditPositionImpl(TEditBuffer* buffer) : FBuffer(buffer) {}
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAEditPosition>(this, iid, out);
  }
  bool IsWordCharacter() override { return FBuffer && FBuffer->AtWordCharacter(); }
  bool IsWhiteSpace() override { return FBuffer && FBuffer->AtWhiteSpace(); }
  int GetColumn() override { return FBuffer ? FBuffer->Column() : 0; }
  int GetRow() override { return FBuffer ? FBuffer->Row() : 0; }
  bool MoveCursor(int mask) override { return FBuffer && FBuffer->MoveCursor(mask); }
  bool Move(int row, int column) override { return FBuffer && FBuffer->MoveTo(row, column); }
  std::string Read(int count) override { return FBuffer ? FBuffer->Read(count) : std::string(); }

private:
  QPointer<TEditBuffer> FBuffer;
};

class TEditBufferImpl : public IOTAEditBuffer {
public:
  TEditBufferImpl(TIdeHost* host, TEditBuffer* buffer) : FHost(host), FBuffer(buffer) {}
  bool QueryInterface(const TGUID& iid, void** out) override {
    return AnswerAs<IOTAEditBuffer>(this, iid, out);
  }
  std::string GetFileName() override { return FBuffer ? FBuffer->FileName() : std::string(); }
  TIntfPtr<IOTAEditPosition> GetEditPosition() override;
  void Show() override;

private:
  QPointer<TIdeHost> FHost;
  QPointer<TEditBuffer> FBuffer;
};
