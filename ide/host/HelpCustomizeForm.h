#pragma once
// Help > Customize...: the help files (.qch) of the IDE's help, as listed under
// HKEY_CURRENT_USER "\SOFTWARE\Borland\C++Builder\5.0\Help" "Collections" (none listed: the
// default collection), with Add... and Remove; OK stores the list.
#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

class THelpCustomizeForm : public QDialog {
  Q_OBJECT
public:
  explicit THelpCustomizeForm(QWidget* owner = nullptr);

  // Lists a file (once); a file that is no readable help file is refused with a message.
  bool AddCollection(const QString& file);
  std::vector<std::string> ListedFiles() const;

  QListWidget* Collections = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* RemoveButton = nullptr;

private:
  void AddButtonClick();
  void RemoveButtonClick();
};

// Runs the dialog through the dialog runner; with OK stores a changed list. False when the
// store could not be written (the user was told).
bool RunHelpCustomize(QWidget* owner);
