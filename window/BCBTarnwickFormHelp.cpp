// The Help menu's commands: the IDE's help, help on the current word, the developer help
// collection, our own guide, the home page and the about box; and the caret's place in the
// status bar.
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QUrl>

#include "AboutBox.h"
#include "Application.h"
#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "ExpertsHelpFile.h"
#include "ExternalUrl.h"

// Sends help requests on their way and keeps the caret's place in the status bar. A request goes
// to the application's help handler when one is installed, else to FIdeHelp; contents and keyword
// help both take this path, while the MSDNHelp commands bypass it.
bool TBCBTarnwickForm::HelpCommand(int command, const std::string& data) {
  if (Application().HasHelpHandler()) return Application().HelpCommand(command, data);
  return FIdeHelp.HelpCommand(command, data);
}

// A selection wins over the word at the caret. Without a viewer the result is empty, and
// KeywordHelp1Click then asks for no help.
std::string TBCBTarnwickForm::CurrentWord() const {
  if (!Viewer) return std::string();
  return Viewer->SelAvail() ? Viewer->SelText() : Viewer->WordAtCaret();
}

void TBCBTarnwickForm::BCBHelpActionExecute() { HelpCommand(HELP_CONTENTS, std::string()); }

void TBCBTarnwickForm::KeywordHelp1Click() {
  const std::string word = CurrentWord();
  if (!word.empty()) HelpCommand(HELP_KEY, word);
}

bool TBCBTarnwickForm::CurrWordHelpActionUpdate() {
  const bool enabled = Viewer && Viewer->HasText();
  QString text;
  if (enabled) {
    int line = 0, column = 0;
    Viewer->Viewer->getCursorPosition(&line, &column);
    text = QString(" %1: %2").arg(line + 1).arg(column + 1);
  }
  // Without text in the viewer the string is still empty here, which clears the old position.
  if (StatusPanels[0]->text() != text) StatusPanels[0]->setText(text);
  return enabled;
}

bool TBCBTarnwickForm::MSDNHelpActionUpdate() { return MSDNHelp.Available(); }

void TBCBTarnwickForm::MSDNHelpActionExecute() {
  std::string word;
  if (Viewer && CurrentTreeNode) {
    const TFileKind kind = KindOf(CurrentTreeNode);
    // For other kinds the word stays empty, and ShowKeyword is called all the same.
    if (kind == fkCppSource || kind == fkHeader || kind == fkPascalSource) word = Viewer->WordAtCaret();
  }
  MSDNHelp.ShowKeyword(word);
}

void TBCBTarnwickForm::ExpertsHelp1Click() { MSDNHelp.ShowHelpFile(ExpertsHelpFile(OwnModuleFileName())); }

void TBCBTarnwickForm::ExpertWEBpage1Click() { OpenExternalUrl(QUrl(ExpertHomePage)); }

void TBCBTarnwickForm::AboutBCBTarnwick1Click() {
  TAboutBox about(this);
  RunModalDialog(about);
}
