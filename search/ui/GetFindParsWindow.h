#pragma once
// The find parameters dialog: asks for a text and its options for Find in the viewer, Find in
// files and Find folder or file. Its check boxes and text histories live in the registry; they
// are read when the dialog is made and written whenever it closes, confirmed or not.
#include <QByteArray>
#include <QDialog>
#include <array>
#include <string>

#include "FindFlags.h"
#include "HistStringList.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TGetFindParsWindow : public QDialog {
  Q_OBJECT

public:
  static constexpr int HistoryCapacity = 20;

  // A use outside 0 to 2 counts as Find (0).
  TGetFindParsWindow(QWidget* owner, int use);

  // The radio group's checked item: 0 to 2, or -1 when none is.
  int ItemIndex() const;
  void SetItemIndex(int index);

  // Shows text (its first line: the box holds one) in the box. A text in a legacy code page
  // (taken from a file shown in it) is shown decoded from that code page.
  void SetFindText(const std::string& text, const QByteArray& codePage = QByteArray());
  // The box's text as bytes: the original bytes of the text given or of a history entry it
  // shows unchanged, else what was typed: in the given text's code page when it holds it
  // (the files searched are in it), else UTF-8.
  std::string FindText() const;

  // Stores the check boxes and the history; runs once, at the first close.
  void FormClose();

  void done(int result) override;

  QLabel* Label1;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;  // letter case matters
  QCheckBox* CheckBox2;  // whole words only
  QCheckBox* CheckBox3;  // from the cursor
  QGroupBox* RadioGroup1;
  std::array<QRadioButton*, 3> RadioGroup1Items;
  QPushButton* Button1;
  QPushButton* Button2;

  const int FUse;
  TCHistStringList FHistory{HistoryCapacity};

private:
  void FormCreate();
  void CreateControls();
  void LayOutControls();
  void ShowControlsOfUse();
  void LoadSettings();
  void Button1Click();
  const char* HistoryValueName() const;
  QString GivenTextShown(const std::string& bytes) const;

  std::string FGivenText;
  QByteArray FGivenCodePage;  // empty: the given text is UTF-8 (or Windows-1252)
  bool FClosed = false;
};

// Asks for a find's text and options. On confirm gives true and replaces text and flags: the
// flags are rebuilt from the check boxes, with mode bits for Find in files only. The mode radio
// comes from flags' bits 4 to 7; none (or one out of range) selects "From the root folder".
// textCodePage: the code page of a text taken from a file shown in one (empty for UTF-8).
bool GetFindParameters(QWidget* window, std::string& text, int& flags, int use,
                       const QByteArray& textCodePage = QByteArray());
