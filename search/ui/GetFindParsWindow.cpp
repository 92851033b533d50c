/*
 * Asks in a modal dialog for a text to find and its options, for three uses that share one set of
 * controls. GetFindParameters builds the dialog, fills it from the caller's text and flags, runs
 * it, and packs the answers back into both. The constructor restores stored options and history
 * before the caller's values go in; closing stores them again, once. Texts are held as bytes but
 * edited as display text, so FindText has to lead from what is shown back to bytes.
 */
#include "GetFindParsWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "DialogRunner.h"
#include "CodePage.h"
#include "DisplayText.h"
#include "Registry.h"
#include "RegistryHelpers.h"
#include "SysUtils.h"

namespace {

// The dialog's stored settings.
constexpr const char* SettingsKey = "Software\\KLD\\GetSearchParamtersWindow";
// Settings are stored under these exact names: respelling one makes the stored value unreachable,
// and the default is used instead.
constexpr const char* CaseSensitiveValue = "FindCaseSensitive";
constexpr const char* WholeWordsValue = "FindWholeWords";
constexpr const char* FromCursorValue = "FindFromCurr";
constexpr const char* TextHistoryValue = "FindHistory";
constexpr const char* FolderHistoryValue = "FindFodersHistory";

constexpr int DialogWidth = 360;
// The designed height of each use; a use shows fewer controls, so its dialog is lower.
constexpr int HeightOfUse[] = {128, 212, 110};

// FUse indexes HeightOfUse, so an unknown use must not get past here; it becomes a plain find.
int KnownUse(int use) { return use >= fuFind && use <= fuFindFolderOrFile ? use : fuFind; }

// Without a line break find_first_of gives npos and the whole text stays; "ab\r\ncd" gives "ab",
// and a text that begins with a break gives an empty one.
std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

// As Trim on bytes: every character up to the blank goes at both ends.
QString TrimmedText(const QString& text) {
  qsizetype start = 0;
  qsizetype end = text.size();
  while (start < end && text[start] <= u' ') ++start;
  while (end > start && text[end - 1] <= u' ') --end;
  // For "  ab " start is 2 and end is 4, so two characters are taken. In an all-blank text start
  // meets end and the result is empty.
  return text.mid(start, end - start);
}

}  // namespace

TGetFindParsWindow::TGetFindParsWindow(QWidget* owner, int use)
    : QDialog(owner), FUse(KnownUse(use)) {
  FormCreate();
}

// The order matters: controls must exist before they are hidden, and be hidden before the layout
// is measured, since a hidden control takes no room in it. The settings go into finished controls.
void TGetFindParsWindow::FormCreate() {
  setWindowTitle("Find what?");
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  CreateControls();
  ShowControlsOfUse();
  LayOutControls();
  LoadSettings();
}

void TGetFindParsWindow::CreateControls() {
  Label1 = new QLabel("Find what", this);
  Label1->setObjectName("Label1");

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  // The box keeps the history's order, and Enter confirms rather than adding an entry.
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // No inline completion: Enter must find what was typed, not a longer history entry.
  ComboBox1->setCompleter(nullptr);
  ComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Label1->setBuddy(ComboBox1);

  CheckBox1 = new QCheckBox("Case sensitivity", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox2 = new QCheckBox("Whole words only", this);
  CheckBox2->setObjectName("CheckBox2");
  CheckBox3 = new QCheckBox("From the cursor", this);
  CheckBox3->setObjectName("CheckBox3");

  RadioGroup1 = new QGroupBox("Find in files mode", this);
  RadioGroup1->setObjectName("RadioGroup1");
  auto* items = new QVBoxLayout(RadioGroup1);
  items->setContentsMargins(8, 2, 8, 4);
  items->setSpacing(0);
  // The order of the captions is part of the result: an item's index plus one is the mode put into
  // the flags.
  const char* captions[] = {"From the root folder", "In the current folder only",
                            "In the current folder and subfolders"};
  for (int i = 0; i < 3; ++i) {
    RadioGroup1Items[i] = new QRadioButton(captions[i], RadioGroup1);
    RadioGroup1Items[i]->setObjectName(QString("RadioGroup1Item%1").arg(i));
    items->addWidget(RadioGroup1Items[i]);
  }

  Button1 = new QPushButton("Find", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TGetFindParsWindow::Button1Click);

  Button2 = new QPushButton("Cancel", this);
  Button2->setObjectName("Button2");
  // Without this, Enter would press Cancel while it has the focus; now it goes to the default
  // button, Find.
  Button2->setAutoDefault(false);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too
}

// A hidden check box still holds the state loaded into it, so closing writes that stored option
// back unchanged.
void TGetFindParsWindow::ShowControlsOfUse() {
  switch (FUse) {
    case fuFindInFiles:
      setWindowTitle("Find in files...");
      CheckBox3->hide();
      break;
    case fuFindFolderOrFile:
      setWindowTitle("Find folder or file");
      for (QWidget* control : {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox2),
                               static_cast<QWidget*>(CheckBox3)})
        control->hide();
      RadioGroup1->hide();
      break;
    default:
      RadioGroup1->hide();
  }
}

void TGetFindParsWindow::LayOutControls() {
  auto* fields = new QVBoxLayout;
  fields->setSpacing(2);
  for (QWidget* control : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(ComboBox1),
                           static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(CheckBox2),
                           static_cast<QWidget*>(CheckBox3), static_cast<QWidget*>(RadioGroup1)})
    fields->addWidget(control);
  // The stretch takes the spare height, which keeps the controls together at the top.
  fields->addStretch();

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(6);
  buttons->addSpacing(Label1->sizeHint().height() + fields->spacing());  // level with the box
  for (QPushButton* button : {Button1, Button2}) {
    button->setFixedWidth(80);
    buttons->addWidget(button);
  }
  buttons->addStretch();

  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(8, 6, 8, 6);
  columns->setSpacing(10);
  columns->addLayout(fields, 1);
  columns->addLayout(buttons);

  // The designed height, unless the system's font needs more: controls are never cut off.
  const int height = std::max(HeightOfUse[FUse], columns->minimumSize().height());
  // If the layout needs 140 pixels, a use designed for 128 becomes 140 high.
  setFixedSize(DialogWidth, height);
}

// Loading and saving both ask here, so they agree on the list: the two text searches share one
// history, and folder or file names have their own.
const char* TGetFindParsWindow::HistoryValueName() const {
  return FUse == fuFindFolderOrFile ? FolderHistoryValue : TextHistoryValue;
}

void TGetFindParsWindow::LoadSettings() {
  // Letter case matters unless the settings say otherwise, also before anything is stored.
  int caseSensitive = 1;
  int wholeWords = 0;
  int fromCursor = 0;
  TRegistry registry;
  if (registry.OpenKeyReadOnly(SettingsKey)) {
    RegReadInteger(registry, CaseSensitiveValue, caseSensitive, 1);
    RegReadInteger(registry, WholeWordsValue, wholeWords, 0);
    RegReadInteger(registry, FromCursorValue, fromCursor, 0);
    RegReadStrings(registry, HistoryValueName(), FHistory);
    // A longer stored list (edited by hand) would otherwise never shrink to the capacity.
    while (FHistory.Count() > FHistory.MaxCount) FHistory.Delete(FHistory.Count() - 1);
  }
  CheckBox1->setChecked(caseSensitive != 0);
  CheckBox2->setChecked(wholeWords != 0);
  CheckBox3->setChecked(fromCursor != 0);
  for (const std::string& entry : FHistory.Items()) ComboBox1->addItem(DisplayText(entry));
  // A combo box selects the first item added to it, which would show the latest list's first entry
  // as the text; the box has to start empty.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(QString());
}

// With no item checked the result is -1, which the caller's plus one turns into mode 0.
int TGetFindParsWindow::ItemIndex() const {
  for (int i = 0; i < static_cast<int>(RadioGroup1Items.size()); ++i)
    if (RadioGroup1Items[i]->isChecked()) return i;
  return -1;
}

// Every item is set in turn, so an index outside the group, such as -1, leaves none checked.
void TGetFindParsWindow::SetItemIndex(int index) {
  for (int i = 0; i < static_cast<int>(RadioGroup1Items.size()); ++i) {
    QRadioButton* item = RadioGroup1Items[i];
    // An exclusive radio cannot be unchecked by itself: for "none" the rule is lifted a moment.
    item->setAutoExclusive(false);
    item->setChecked(i == index);
    item->setAutoExclusive(true);
  }
}

void TGetFindParsWindow::SetFindText(const std::string& text, const QByteArray& codePage) {
  FGivenText = FirstLine(text);
  // An empty code page means the text is shown by DisplayText. It must be settled before the next
  // line, because GivenTextShown reads it.
  FGivenCodePage = IsValidUtf8(FGivenText.data(), FGivenText.size()) ? QByteArray() : codePage;
  ComboBox1->setEditText(GivenTextShown(FGivenText));
}

// Used both to fill the box and to compare with it later, so an unedited text is recognised.
QString TGetFindParsWindow::GivenTextShown(const std::string& bytes) const {
  if (FGivenCodePage.isEmpty()) return DisplayText(bytes);
  return DecodeCodePage(FGivenCodePage, bytes.data(), bytes.size());
}

// Looks for the original bytes first, since converting the shown text back need not reproduce
// them. The trimmed form is tried too because Button1Click trims the box: a given " ab " is shown
// as "ab" by then and matches only Trim(FGivenText).
std::string TGetFindParsWindow::FindText() const {
  const QString shown = ComboBox1->currentText();
  for (const std::string& given : {FGivenText, Trim(FGivenText)})
    if (!given.empty() && GivenTextShown(given) == shown) return given;
  for (const std::string& entry : FHistory.Items())
    if (!entry.empty() && DisplayText(entry) == shown) return entry;
  // An edited text returns to the code page of the given one; if it cannot be encoded there, it
  // goes out as UTF-8.
  if (!FGivenCodePage.isEmpty())
    if (std::optional<std::string> bytes = EncodeCodePage(FGivenCodePage, shown)) return *bytes;
  return shown.toStdString();
}

void TGetFindParsWindow::Button1Click() {
  const QString text = TrimmedText(ComboBox1->currentText());
  ComboBox1->setEditText(text);
  if (text.isEmpty()) return;  // nothing to find: the dialog stays open
  // Must come before accept, which saves the history through done.
  FHistory.Add(FindText());
  accept();
}

// Both accept and reject end here, so Cancel stores the options too; only the typed text stays out
// of the history.
void TGetFindParsWindow::done(int result) {
  FormClose();
  QDialog::done(result);
}

void TGetFindParsWindow::FormClose() {
  // GetFindParameters calls this again after the dialog has closed, and the second call must not
  // save twice.
  if (FClosed) return;
  FClosed = true;
  // One registry object: the whole save reaches the store as one atomic update.
  TRegistry registry;
  if (!registry.OpenKey(SettingsKey, true)) return;
  RegWriteInteger(registry, CaseSensitiveValue, CheckBox1->isChecked() ? 1 : 0);
  RegWriteInteger(registry, WholeWordsValue, CheckBox2->isChecked() ? 1 : 0);
  RegWriteInteger(registry, FromCursorValue, CheckBox3->isChecked() ? 1 : 0);
  RegWriteStrings(registry, HistoryValueName(), FHistory);
  try {
    registry.CloseKey();
  } catch (const ERegistryException&) {
    // A store that cannot be written loses this dialog's settings, without a message.
  }
}

// Returns false and leaves text and flags untouched unless the dialog was confirmed.
bool GetFindParameters(QWidget* window, std::string& text, int& flags, int use,
                       const QByteArray& textCodePage) {
  TGetFindParsWindow dialog(window, use);
  if (dialog.FUse == fuFindInFiles) {
    const int mode = FindModeOf(flags);
    // Modes start one above the items' indexes; a mode outside the range selects the first item.
    dialog.SetItemIndex(mode >= fmFromRoot && mode <= fmCurrentFolderAndBelow ? mode - 1 : 0);
  }
  // A blank first line leaves the box empty, as LoadSettings left it.
  if (!Trim(FirstLine(text)).empty()) dialog.SetFindText(text, textCodePage);
  const bool confirmed = RunModalDialog(dialog) == QDialog::Accepted;
  dialog.FormClose();  // a runner may give its answer without closing the dialog
  if (!confirmed) return false;
  text = dialog.FindText();
  // The flags are built anew, so bits the caller passed in do not survive a confirmed dialog.
  flags = 0;
  // The box and the flag have opposite senses: checked means case matters, so the flag is set when
  // it is unchecked.
  if (!dialog.CheckBox1->isChecked()) flags |= ffIgnoreCase;
  if (dialog.CheckBox2->isChecked()) flags |= ffWholeWords;
  if (dialog.CheckBox3->isChecked()) flags |= ffFromCursor;
  // The third item has index 2 and is stored as 3 above ffModeShift, which the next call turns
  // back into index 2.
  if (dialog.FUse == fuFindInFiles) flags |= (dialog.ItemIndex() + 1) << ffModeShift;
  return true;
}
