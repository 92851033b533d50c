// bench_find_window [--runs N] PATTERN FOLDER: opens the main window offscreen on FOLDER and
// times, in milliseconds, "Find in files" of PATTERN from the root folder, from the dialog's
// Enter to the painted list with its last row shown, then "Clear found results" to the
// painted, hidden list, and closing the window with a full list. Prints the medians of N runs
// (default 5) and the number of rows.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BCBTarnwickForm.h"
#include "DialogRunner.h"
#include "FileSystem.h"
#include "GetFindParsWindow.h"
#include "PackageContext.h"

namespace {

using TClock = std::chrono::steady_clock;

double MillisecondsSince(TClock::time_point start) {
  return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool UsePrivateConfig() {
  if (std::getenv("TARNWICK_CONFIG_HOME")) return true;
  static char folder[] = "/tmp/tarnwick-bench-XXXXXX";
  return mkdtemp(folder) && setenv("TARNWICK_CONFIG_HOME", folder, 1) == 0;
}

// The find dialog is answered with the pattern, letter case mattering, from the root folder;
// the clock starts at its Enter.
void AnswerFind(const std::string& pattern, TClock::time_point& enter) {
  SetDialogRunner([pattern, &enter](QDialog& dialog) {
    auto* window = dynamic_cast<TGetFindParsWindow*>(&dialog);
    if (!window) return int(QDialog::Rejected);
    window->ComboBox1->setEditText(QString::fromStdString(pattern));
    window->CheckBox1->setChecked(true);
    window->CheckBox2->setChecked(false);
    window->RadioGroup1Items[0]->setChecked(true);
    enter = TClock::now();
    window->Button1->click();
    return window->result();
  });
}

std::unique_ptr<TBCBTarnwickForm> OpenWindow(const std::string& folder) {
  auto form = std::make_unique<TBCBTarnwickForm>();
  form->DirHistory.Add(folder);
  form->FillStartFolderBox();
  form->InitializeAndShow("5.0");
  QCoreApplication::processEvents();
  return form;
}

// Runs the command and waits for the list painted with its last row in view.
double TimeFind(TBCBTarnwickForm& form, TClock::time_point& enter) {
  form.Action(TCommandId::FindInFilesAction)->Execute();
  form.ListView1->scrollToBottom();
  QCoreApplication::processEvents();
  return MillisecondsSince(enter);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  std::vector<std::string> positionals;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::clamp(std::atoi(argv[++i]), 1, 1000);
    else
      positionals.push_back(argv[i]);
  }
  if (positionals.size() != 2 || !DirectoryExists(positionals[1])) {
    std::fprintf(stderr, "usage: bench_find_window [--runs N] PATTERN FOLDER\n");
    return 2;
  }
  if (!UsePrivateConfig()) {
    std::fprintf(stderr, "bench_find_window: no configuration folder\n");
    return 2;
  }
  const std::string& pattern = positionals[0];
  const std::string& folder = positionals[1];
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  int boxes = 0;
  SetMessageBoxRunner([&boxes](const TMessageBox& box) {
    std::fprintf(stderr, "bench_find_window: message: %s\n", box.Text.toStdString().c_str());
    ++boxes;
    return int(mrOk);
  });
  TClock::time_point enter;
  AnswerFind(pattern, enter);

  TPackageContext package;
  std::unique_ptr<TBCBTarnwickForm> form = OpenWindow(folder);
  std::vector<double> finds, clears, closes;
  int rows = 0;
  for (int i = 0; i < runs; ++i) {
    finds.push_back(TimeFind(*form, enter));
    rows = form->FoundRowCount();
    const TClock::time_point start = TClock::now();
    form->Action(TCommandId::ClearFoundAction)->Execute();
    QCoreApplication::processEvents();
    clears.push_back(MillisecondsSince(start));
  }
  for (int i = 0; i < runs; ++i) {
    if (!form) form = OpenWindow(folder);
    TimeFind(*form, enter);
    const TClock::time_point start = TClock::now();
    form->close();
    form.reset();
    QCoreApplication::processEvents();
    closes.push_back(MillisecondsSince(start));
  }
  std::printf("rows %d\nfind_ms %.1f\nclear_ms %.1f\nclose_ms %.1f\n", rows, Median(finds),
              Median(clears), Median(closes));
  return boxes == 0 ? 0 : 1;
}
