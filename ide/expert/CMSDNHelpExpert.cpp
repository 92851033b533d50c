/*
 * Installs the help command and, when it runs, passes the word at the editor's cursor to the
 * keyword lookup. The unit start must run before an expert is constructed, because the constructor
 * reads the shared caption and may replace it. Registration builds the expert first, since its own
 * lookup tells whether a collection is available.
 */
#include "CMSDNHelpExpert.h"

#include <QWidget>

#include "Application.h"
#include "BcbTarnwickExpert.h"
#include "DialogRunner.h"
#include "ShortCut.h"
#include "ToolsApi.h"
#include "WordAtPosition.h"

QString MSDNHelpCaption;

void CMSDNHelpExpertUnitStart() { MSDNHelpCaption = "&MSDN Help"; }
void CMSDNHelpExpertUnitStop() { MSDNHelpCaption.clear(); }

namespace {
// The Alt flag 32768 plus 112, the key code of F1.
constexpr TShortCut AltF1 = 32880;
}  // namespace

TCMSDNHelpExpert::TCMSDNHelpExpert() {
  if (!FHelpLookup.FTitle.empty()) MSDNHelpCaption = "&" + QString::fromStdString(FHelpLookup.FTitle);
  ChangeIdeShortCut(AltF1);
  ChangeRegKeyName(GetIDString());  // a shortcut is set, so no stored one is loaded
  InstallIdeCommand({"KLD_MSDN_Help_Action", MSDNHelpCaption, MSDNHelpCaption + "|Call MSDN Collection Help",
                     "KLD_MSDN_Help", "KLD_MSDN_Help", "HelpCustomizeItem", 1, 1});
}

void TCMSDNHelpExpert::Execute() {
  try {
    // An empty word is passed on as well, so the lookup is called even when no code editor is
    // active.
    FHelpLookup.ShowKeyword(WordAtIdeEditorCursor());
  } catch (...) {
    ShowExpertError();
  }
}

std::string WordAtIdeEditorCursor() {
  QWidget* active = Application().ActiveForm();
  // The editor is recognised by the start of its object name, so a name with a suffix, such as
  // "EditWindow_0", matches too.
  if (!active || !active->objectName().startsWith("EditWindow", Qt::CaseSensitive)) return std::string();
  TIntfPtr<IOTAEditorServices> editor = IdeService<IOTAEditorServices>();
  if (!editor) {
    MessageDlg("Editor services not found", TMsgDlgType::mtError, mbOK);
    return std::string();
  }
  TIntfPtr<IOTAEditBuffer> buffer = editor->GetTopBuffer();
  if (!buffer) return std::string();
  TIntfPtr<IOTAEditPosition> position = buffer->GetEditPosition();
  if (!position) return std::string();
  return WordAtPosition(*position);
}

void RegisterCMSDNHelpExpert() {
  auto* expert = new TCMSDNHelpExpert;
  if (expert->HelpLookup().Available())
    RegisterLibraryExpert(expert);
  else
    delete expert;  // its action and menu item leave with it
}
