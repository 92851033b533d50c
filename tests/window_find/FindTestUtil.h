#pragma once
// The find tests' fixture: the main window's fixture, plus the find dialog answered by the test
// (its real controls filled, then "Find" or "Cancel" clicked), the results list's rows and the
// viewer's selection, and a hook that acts while a find's worker runs.
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "FFound.h"
#include "FoundModel.h"
#include "GetFindParsWindow.h"
#include "WindowTestUtil.h"

// How the test answers the find dialog.
struct TFindAnswer {
  std::string Text;  // typed into the box; empty: keep what the dialog proposes
  bool CaseSensitive = true;
  bool WholeWords = false;
  bool FromCursor = false;
  int Mode = 1;  // the find-in-files mode to check (1 to 3); 0: as the dialog opened
  bool Accept = true;
};

// What the dialog showed when it came up.
struct TDialogSeen {
  QString Title;
  QString Text;
  bool CaseSensitive = false;
  bool WholeWords = false;
  bool FromCursor = false;
  int ItemIndex = -1;
  QStringList History;
};

// The viewer's selection, 0-based line and columns.
struct TViewerSelection {
  int Line = -1;
  int From = -1;
  int To = -1;
  bool operator==(const TViewerSelection&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const TViewerSelection& s) {
  return out << "line " << s.Line << " columns " << s.From << ".." << s.To;
}

class FindTest : public WindowTest {
protected:
  // Every following dialog is answered so.
  void AnswerFind(const TFindAnswer& answer) {
    SetDialogRunner([this, answer](QDialog& dialog) {
      auto* window = dynamic_cast<TGetFindParsWindow*>(&dialog);
      if (!window) {
        ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
        return int(QDialog::Rejected);
      }
      QStringList history;
      for (int i = 0; i < window->ComboBox1->count(); ++i) history << window->ComboBox1->itemText(i);
      Seen.push_back({window->windowTitle(), window->ComboBox1->currentText(),
                      window->CheckBox1->isChecked(), window->CheckBox2->isChecked(),
                      window->CheckBox3->isChecked(), window->ItemIndex(), history});
      if (!answer.Text.empty()) window->ComboBox1->setEditText(QString::fromStdString(answer.Text));
      window->CheckBox1->setChecked(answer.CaseSensitive);
      window->CheckBox2->setChecked(answer.WholeWords);
      window->CheckBox3->setChecked(answer.FromCursor);
      if (answer.Mode >= 1 && answer.Mode <= 3) window->RadioGroup1Items[answer.Mode - 1]->setChecked(true);
      (answer.Accept ? window->Button1 : window->Button2)->click();
      return window->result();
    });
  }
  // "Find in files" answered with answer; false when the command was disabled.
  bool FindInFiles(const TFindAnswer& answer) {
    AnswerFind(answer);
    return Execute(TCommandId::FindInFilesAction);
  }

  int RowCount() const { return Form->FoundRowCount(); }
  const TCFFound& Hit(int index) const { return Form->FoundModel->Hit(index); }
  int CurrentRow() const { return Form->CurrentFoundRow(); }
  // The hits' files relative to the start folder, sorted (the walk's order is the folders').
  std::vector<std::string> HitFiles() const {
    std::vector<std::string> files;
    for (int i = 0; i < RowCount(); ++i) files.push_back(Relative(Hit(i).FoundPath));
    std::sort(files.begin(), files.end());
    return files;
  }
  // The index of the row of a file's hit on a 0-based line; -1 when none.
  int RowOf(const std::string& rel, int line) const {
    for (int i = 0; i < RowCount(); ++i)
      if (Hit(i).FoundPath == Path(rel) && Hit(i).FoundLine == line) return i;
    return -1;
  }
  std::string Relative(const std::string& path) const {
    const std::string prefix = Path() + "/";
    return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
  }

  TSourceViewer& Viewer() const { return *Form->Viewer; }
  TViewerSelection Selection() const {
    int lineFrom = -1, indexFrom = -1, lineTo = -1, indexTo = -1;
    Viewer().Viewer->getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
    if (lineFrom != lineTo) return {};
    return {lineFrom, indexFrom, indexTo};
  }

  // Runs action once, from the window's message handling while a find's worker is in the slot,
  // as soon as ready() holds.
  void WhileSearching(std::function<bool()> ready, std::function<void()> action) {
    auto* timer = new QTimer(Form.get());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [this, timer, ready, action] {
      if (!CurrentWorkerRun() || !Form->FindRunning || !ready()) return;
      timer->stop();
      timer->deleteLater();
      RanDuringSearch = true;
      action();
    });
    timer->start();
  }

  std::vector<TDialogSeen> Seen;
  bool RanDuringSearch = false;
};

// n lines "line <i>", each ended with a line feed.
inline std::string NumberedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// Modes of the find-in-files radio group, as the flags hold them.
inline constexpr int FromRootFlags = fmFromRoot << ffModeShift;
