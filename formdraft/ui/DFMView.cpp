/*
 * Loads a form file into a draft window. The file is converted to a resource in memory, the root's
 * names are read ahead, and the reader then streams the components while the hooks choose classes
 * and record bindings. FUnknownClass carries a class name from the class lookup to ReaderSetName,
 * and FCurEvents carries the current entry from there to ReaderFindMethod. The view owns the
 * entries during the load and hands them to the window on success, which is why a view loads only
 * once.
 */
#include "DFMView.h"

#include "DfmReader.h"
#include "DialogRunner.h"
#include "DraftControl.h"
#include "FileSystem.h"
#include "FormConvert.h"
#include "FormFile.h"
#include "StreamFormat.h"
#include "SysUtils.h"
#include "VclClasses.h"
#include "VclValues.h"


std::string SourceFileOfForm(const std::string& formPath) {
  const std::string folder = ExtractFilePath(formPath);
  for (const char* ext : {".cpp", ".pas"}) {
    const std::string name = ExtractFileName(ChangeFileExt(formPath, ext));
    // A path without a folder is looked up in the current directory.
    std::string found = FindFileIgnoringCase(folder.empty() ? "." : folder, name);
    if (!found.empty()) return folder.empty() ? name : found;
  }
  return std::string();
}

TCDFMView::TCDFMView(QObject* owner) : QObject(owner), FEvents(std::make_unique<TComponentEventsCollection>()) {
  VclClasses().RegisterClass(DraftControlClass());
}

TCDFMView::~TCDFMView() {
  if (!FForm) return;
  // An open window outlives its view: its close handler must no longer reach the view.
  FForm->OnClose = [](TDraftVForm&, TCloseAction& action) { action = TCloseAction::caFree; };
  // The view still holds the entries only if the window never took them over; the window must then
  // drop its raw pointer before they are freed with the view.
  if (FEvents) FForm->SetLoadingEvents(nullptr);
}

void TCDFMView::SetOnGotoHandler(TGotoHandlerEvent handler) {
  FOnGotoHandler = std::move(handler);
  if (FForm) FForm->OnGotoHandler = FOnGotoHandler;
}

void TCDFMView::DraftClose(TDraftVForm&, TCloseAction& action) {
  action = TCloseAction::caFree;
  // Cleared at once, so the view stops treating the window as open without waiting for it to be
  // freed.
  FForm = nullptr;
}

// Also serves failures that come before the window exists, since deleting a null pointer does
// nothing. The null result lets LoadDFM return the call directly.
TDraftVForm* TCDFMView::Fail(const std::string& message) {
  DestroyForm();
  MessageDlg(QString::fromStdString(message), TMsgDlgType::mtError, mbOK);
  return nullptr;
}

void TCDFMView::DestroyForm() {
  delete FForm.data();
  FForm = nullptr;
  // Pointed to the entry being filled; with the load abandoned, no hook may add to it.
  FCurEvents = nullptr;
}

// The hooks capture this, which holds because the reader is local to LoadDFM and is gone before
// the view is.
void TCDFMView::InstallHooks(TReader& reader) {
  reader.OnFindComponentClass = [this](TReader& r, const std::string& name, TComponentClass*& componentClass) {
    ReaderFindComponentClass(r, name, componentClass);
  };
  reader.OnCreateComponent = [this](TReader& r, TComponentClass& componentClass, TComponentLike*& component) {
    ReaderCreateComponent(r, componentClass, component);
  };
  reader.OnSetName = [this](TReader& r, TComponentLike& component, std::string& name) {
    ReaderSetName(r, component, name);
  };
  reader.OnFindMethod = [this](TReader& r, const std::string& name, void*& address, bool& error) {
    ReaderFindMethod(r, name, address, error);
  };
  reader.OnError = [this](TReader& r, const std::string& message, bool& handled) { ReaderError(r, message, handled); };
  reader.OnReferenceName = [this](TReader& r, std::string& name) { ReaderReferenceName(r, name); };
}

// The root's class and name, read ahead; the reader is set back to read the whole form.
bool TCDFMView::ReadRootNames(TReader& reader, const std::string& loadError) {
  try {
    reader.ReadResHeader();
    // Taken after the resource header, so that going back lands on the signature, which is then
    // read again with the whole form.
    const size_t start = reader.Position();
    reader.ReadSignature();
    TFilerFlags flags = 0;
    std::int32_t childPos = 0;
    // The flags and child position are read only to get past them to the two names.
    reader.ReadPrefix(flags, childPos);
    FForm->FormClassName = reader.ReadStr();
    FForm->FormName = reader.ReadStr();
    reader.SetPosition(start);
    return true;
  } catch (...) {
    // The reader reports errors by throwing; here they become a message with the error's class and
    // text, and the window is destroyed.
    const TFormError error = FormErrorOfCurrentException();
    Fail(loadError + ": " + error.ClassName() + " " + error.Message);
    return false;
  }
}

TDraftVForm* TCDFMView::LoadDFM(const std::string& path) {
  FForm = nullptr;
  const std::string loadError = FormLoadErrorText(path);
  std::string resource;
  {
    // The block frees the file's bytes and the conversion result before the window is built; only
    // resource lives on, as the reader's input.
    TFormFileRead file = ReadFormFileThroughSeam(path);
    if (file.Fault != TFormFileFault::ffNone) return Fail(FormFileFaultMessage(file, path));
    TStreamOriginalFormat format = TestStreamFormat(file.Data);
    if (format == sofUnknown) return Fail("Unknown format: \"" + path + "\"");
    format = sofBinary;
    // The reader gets the same item and property limits below, and ReaderFindComponentClass
    // applies the component limit again.
    const TFormTextBounds bounds{MaxDraftItems, MaxDraftComponents, MaxDraftProperties};
    TFormResult<std::string> converted = ObjectTextToResource(file.Data, format, bounds);
    if (!converted) return Fail(FormConversionErrorText(path, converted.Error()));
    resource = std::move(converted.Value());
  }

  FForm = new TDraftVForm;
  FForm->SetLoadingEvents(FEvents.get());
  FForm->SourceFileName = SourceFileOfForm(path);
  TCDfmReader reader(resource);
  reader.MaxListItems = MaxDraftItems;
  reader.MaxProperties = MaxDraftProperties;
  InstallHooks(reader);
  // The root's entry is made here, before reading, so that its own events have a place to go.
  FCurEvents = &FEvents->Add(FForm);

  if (!ReadRootNames(reader, loadError)) return nullptr;
  // Filled in by hand because ReaderSetName returns early for a component whose entry is already
  // current.
  FCurEvents->ComponentName = FForm->FormName;
  FCurEvents->FileClassName = FForm->FormClassName;
  TFormResult<TComponentLike*> root = reader.ReadRootComponent(*FForm);
  if (!root) return Fail(loadError + "!");

  FForm->SetCaption(FForm->Caption() + " - Draft View");
  FForm->SetPosition(TPosition::poDesktopCenter);
  // From here Events() gives null. The entries themselves do not move in memory, only their owner
  // changes, so the loading pointer is no longer needed and is cleared next.
  FForm->Events = std::move(FEvents);
  FForm->SetLoadingEvents(nullptr);
  FForm->OnGotoHandler = FOnGotoHandler;
  FForm->PrepareDraft();
  // Set only once the load has succeeded. It captures this, so the destructor has to replace it
  // when the window is still open.
  FForm->OnClose = [this](TDraftVForm& sender, TCloseAction& action) { DraftClose(sender, action); };
  FCurEvents = nullptr;

  FForm->SetDesign(false, false);
  // A form designed to stay on top would otherwise cover the other windows as a draft.
  if (FForm->FormStyle() == TFormStyle::fsStayOnTop) FForm->SetFormStyle(TFormStyle::fsNormal);
  if (ShowWindow) FForm->Show();
  return FForm;
}

// ---- hooks

void TCDFMView::ReaderFindComponentClass(TReader& reader, const std::string& className,
                                         TComponentClass*& componentClass) {
  // Past the limit, components of known classes are skipped too, as is whatever lies under a
  // skipped parent, so the load goes on with a truncated form instead of failing.
  if (FForm->ComponentCount() >= MaxDraftComponents || IsSkippedComponent(reader.Parent())) {
    componentClass = &SkippedComponentClass();
    return;
  }
  componentClass = VclClasses().FindClass(className);
  if (componentClass) return;
  // Under an action list an unknown class stays unknown: the reader skips that action.
  if (reader.Parent() && reader.Parent()->ClassName() == "TActionList") return;
  // Holds one name only: ReaderSetName must run for this component before the next unknown class
  // is looked up.
  FUnknownClass = className;
  componentClass = &DraftControlClass();
}

// Between creation and naming no entry is current, so a binding met there is not credited to the
// previous component.
void TCDFMView::ReaderCreateComponent(TReader&, TComponentClass&, TComponentLike*&) { FCurEvents = nullptr; }

void TCDFMView::ReaderSetName(TReader&, TComponentLike& component, std::string& name) {
  // Naming the current component again, or the root that LoadDFM entered, must not add a second
  // entry.
  if (FCurEvents && FCurEvents->Component == &component) return;
  // FCurEvents stays null as ReaderCreateComponent left it, so the bindings of skipped components
  // are dropped.
  if (IsSkippedComponent(&component)) return;
  std::string fileClassName = component.ClassName();
  auto* draft = dynamic_cast<TCDraftControl*>(&component);
  if (draft) {
    draft->FDraftClassName = FUnknownClass;
    fileClassName = FUnknownClass;
  }
  FCurEvents = &FEvents->Add(&component);
  FCurEvents->ComponentName = name;
  FCurEvents->FileClassName = fileClassName;
  FCurEvents->Draft = draft != nullptr;
}

void TCDFMView::ReaderFindMethod(TReader& reader, const std::string& methodName, void*& address, bool& error) {
  // The property name comes from the reader's current state, so the binding has to be recorded
  // during this call.
  if (FCurEvents) FCurEvents->Events.Add(reader.PropName() + "=" + methodName);
  // A null address without an error leaves the event unbound and does not make the missing method
  // a failure.
  address = nullptr;
  error = false;
}

// Every error offered here is accepted and its message dropped; LoadDFM sees only the failures
// that ReadRootComponent returns.
void TCDFMView::ReaderError(TReader&, const std::string&, bool& handled) { handled = true; }

void TCDFMView::ReaderReferenceName(TReader&, std::string& name) {
  if (!FForm) return;
  TComponentLike* component = FForm->FindComponent(name);
  // A draft control is not of the class a referring property expects, so the reference is blanked.
  // Names that match no component pass unchanged.
  if (component && component->ClassName() == "TCDraftControl") name.clear();
}
