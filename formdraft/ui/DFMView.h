#pragma once
// Loads a module's form file into a draft window: every component of a known class is made
// as that class, every other one becomes a draft control, no event is bound, and each
// component's event bindings are recorded.
#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "ComponentEvents.h"
#include "DraftVForm.h"

class TReader;
class TComponentClass;

class TCDFMView : public QObject {
  Q_OBJECT

public:
  explicit TCDFMView(QObject* owner);
  ~TCDFMView() override;

  // Reads the form file and shows its draft window (unless ShowWindow is false); gives the
  // window, or null after a failure, which is reported through MessageDlg. Once per view.
  TDraftVForm* LoadDFM(const std::string& path);

  // The draft window of the last load while it is open; null otherwise.
  QPointer<TDraftVForm> FForm;
  // `tarnwick form` loads as the command does, without showing the window.
  bool ShowWindow = true;

  const TGotoHandlerEvent& OnGotoHandler() const { return FOnGotoHandler; }
  // Also passed to the open window.
  void SetOnGotoHandler(TGotoHandlerEvent handler);
  // The window's close handler: frees the window.
  void DraftClose(TDraftVForm& sender, TCloseAction& action);

  // The entries of the current load until the window takes them (null after a success).
  TComponentEventsCollection* Events() const { return FEvents.get(); }

  // The reader's hooks.
  void ReaderFindComponentClass(TReader& reader, const std::string& className, TComponentClass*& componentClass);
  void ReaderCreateComponent(TReader& reader, TComponentClass& componentClass, TComponentLike*& component);
  void ReaderSetName(TReader& reader, TComponentLike& component, std::string& name);
  void ReaderFindMethod(TReader& reader, const std::string& methodName, void*& address, bool& error);
  void ReaderError(TReader& reader, const std::string& message, bool& handled);
  void ReaderReferenceName(TReader& reader, std::string& name);

private:
  TDraftVForm* Fail(const std::string& message);
  bool ReadRootNames(TReader& reader, const std::string& loadError);
  void DestroyForm();
  void InstallHooks(TReader& reader);

  std::string FUnknownClass;
  TComponentEvents* FCurEvents = nullptr;
  std::unique_ptr<TComponentEventsCollection> FEvents;
  TGotoHandlerEvent FOnGotoHandler;
};

// The module's source beside a form file: the .cpp, else the .pas (letter case as found on
// disk); empty when neither exists.
std::string SourceFileOfForm(const std::string& formPath);
