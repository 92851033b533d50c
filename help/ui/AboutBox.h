#pragma once
// "About BCB Tarnwick": the program's name and version, copyright, contributors and two mail
// addresses; a double click on an address opens the mail program for it.
#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;

inline constexpr const char* ExpertHomePage = "https://tarnwick.localhost/";
inline constexpr const char* ExpertMailAddress = "tarnwick@localhost";
inline constexpr const char* ExpertHelpMailAddress = "tarnwick-help@localhost";

class TAboutBox : public QDialog {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* owner);

  // A double click on an address label: "mailto:" and the label's caption to the desktop.
  // The copyright label shares the handler but holds no address, so it opens nothing.
  void CopyrightDblClick(QObject* sender);

  QPushButton* OKButton = nullptr;
  QFrame* Panel1 = nullptr;
  QLabel* ProgramIcon = nullptr;
  QLabel* ProgramName = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
