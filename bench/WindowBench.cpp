// bench_window [--runs N] FOLDER: opens the main window offscreen on FOLDER and times, in
// milliseconds, the full scan from LoadTree to the sorted and painted tree, and a kind-filter
// change ("Header files" off or on) to the rebuilt and painted tree. Prints the median of N
// runs of each (default 5), the first scan's time and the number of items the tree shows.
#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BCBTarnwickForm.h"
#include "BenchArguments.h"
#include "DialogRunner.h"
#include "PackageContext.h"

namespace {

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  // What the user waits for includes the repaint of the tree.
  QCoreApplication::processEvents();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int CountItems(QTreeWidgetItem* item) {
  int count = 1;
  for (int i = 0; i < item->childCount(); ++i) count += CountItems(item->child(i));
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  TBenchArguments arguments;
  if (!ParseBenchArguments(argc, argv, "bench_window", arguments)) return 2;
  const int runs = arguments.Runs;
  const std::string& folder = arguments.Folder;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  int boxes = 0;
  SetMessageBoxRunner([&boxes](const TMessageBox& box) {
    std::fprintf(stderr, "bench_window: message: %s\n", box.Text.toStdString().c_str());
    ++boxes;
    return int(mrOk);
  });

  TPackageContext package;
  TBCBTarnwickForm form;
  form.DirHistory.Add(folder);
  form.FillStartFolderBox();
  const double first = MillisecondsOf([&] { form.InitializeAndShow("5.0"); });
  const int items = form.TreeView1->topLevelItemCount() ? CountItems(form.TreeView1->topLevelItem(0)) : 0;

  std::vector<double> scans, filters;
  for (int i = 0; i < runs; ++i) scans.push_back(MillisecondsOf([&] { form.LoadTree(); }));
  TAction* headers = form.Action(TCommandId::IncludeHeaderAction);
  for (int i = 0; i < 2 * runs; ++i) filters.push_back(MillisecondsOf([&] { headers->Execute(); }));
  form.close();

  std::printf("items %d\nfirst_scan_ms %.1f\nscan_ms %.1f\nfilter_ms %.1f\n", items, first,
              Median(scans), Median(filters));
  return boxes == 0 ? 0 : 1;
}
