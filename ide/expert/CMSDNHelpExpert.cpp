#include "CMSDNHelpExpert.h"

#include <QWidget>

#include "Application.h"
#include "BcbTarnwickExpert.h"
#include "DialogRunner.h"
#include "ShortCut.h"
#include "ToolsApi.h"

QString MSDNHelpCaption;

void CMSDNHelpExpertUnitStart() { MSDNHelpCaption = "&MSDN Help"; }
void CMSDNHelpExpertUnitStop() { MSDNHelpCaption.clear(); }

namespace {

constexpr TShortCut AltF1 = 32880;

// From a position inside a word, at its edge, or before one (after blanks or punctuation on
// the same line), the word itself; empty where none follows. Moves the position.
std::string ReadWordFrom(IOTAEditPosition& position) {
  if (position.IsWordCharacter()) position.MoveCursor(mmSkipWord);  // back to the word's start
  if (position.IsWhiteSpace()) position.MoveCursor(mmSkipWhite | mmSkipRight);
  if (position.IsWhiteSpace()) return std::string();
  if (!position.IsWordCharacter()) position.MoveCursor(mmSkipNonWord | mmSkipRight);
  if (!position.IsWordCharacter()) return std::string();
  const int start = position.GetColumn();
  position.MoveCursor(mmSkipWord | mmSkipRight);
  const int end = position.GetColumn();
  position.Move(position.GetRow(), start);
  return position.Read(end - start);
}

// The word at the position, the position put back where the user had the caret, even when
// reading fails.
std::string ReadWordKeepingCaret(IOTAEditPosition& position) {
  const int row = position.GetRow();
  const int column = position.GetColumn();
  std::string word;
  try {
    word = ReadWordFrom(position);
  } catch (...) {
    position.Move(row, column);
    throw;
  }
  position.Move(row, column);
  return word;
}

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
    FHelpLookup.ShowKeyword(WordAtIdeEditorCursor());
  } catch (...) {
    ShowExpertError();
  }
}

std::string WordAtIdeEditorCursor() {
  QWidget* active = Application().ActiveForm();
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
  return ReadWordKeepingCaret(*position);
}

void RegisterCMSDNHelpExpert() {
  auto* expert = new TCMSDNHelpExpert;
  if (expert->HelpLookup().Available())
    RegisterLibraryExpert(expert);
  else
    delete expert;  // its action and menu item leave with it
}
