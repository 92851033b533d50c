// bench_find_next [--runs N] FOLDER: opens the main window offscreen on FOLDER and times, in
// milliseconds, a "Find next" of "Find folder or file" that finds nothing, from the root over
// every item of the tree to the miss message. Prints the median of N runs (default 5) and the
// number of items searched.
#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BCBTarnwickForm.h"
#include "BenchArguments.h"
#include "DialogRunner.h"
#include "PackageContext.h"

int main(int argc, char** argv) {
  TBenchArguments arguments;
  if (!ParseBenchArguments(argc, argv, "bench_find_next", arguments)) return 2;
  const int runs = arguments.Runs;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  int misses = 0;
  SetMessageBoxRunner([&misses](const TMessageBox&) {
    ++misses;
    return int(mrOk);
  });

  TPackageContext package;
  TBCBTarnwickForm form;
  form.DirHistory.Add(arguments.Folder);
  form.FillStartFolderBox();
  form.InitializeAndShow("5.0");
  QCoreApplication::processEvents();
  int items = 0;
  for (QTreeWidgetItemIterator it(form.TreeView1); *it; ++it) ++items;

  form.FolderFindText = "no item is named like this";
  form.FindNextInTree = true;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    form.TreeView1->setCurrentItem(form.TreeView1->topLevelItem(0));
    const auto start = std::chrono::steady_clock::now();
    form.Action(TCommandId::FindNextAction)->Execute();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  form.close();
  std::sort(times.begin(), times.end());
  std::printf("items %d\nfind_next_ms %.1f\n", items, times[times.size() / 2]);
  return misses == runs ? 0 : 1;
}
