// bench_bookmarks [--runs N]: times, in milliseconds, the store of a start folder's 10,000
// bookmarks and of 1,000 source/header pairs in KLDExperts.ini (save and load), and the
// viewer's switch between two files with 100 bookmarks each (the file shown, its marks drawn).
// Prints the median of N runs of each (default 5) and the INI file's path and size.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BookMarkList.h"
#include "SourceHeaderPairs.h"
#include "SourceViewer.h"
#include "ViewerBookmarks.h"

namespace {

double MillisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes the element at size / 2 of the sorted times: the third of 5, and the upper middle one,
// again the third, of 4. RUNS must be at least 1, or the index would read an empty vector.
double MedianOf(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(MillisecondsOf(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The viewer needs a host to report to; this one ignores the reports, so no host work enters the
// times.
class TNoHost : public IViewerHost {
public:
  void SetStatusPanelText(int, const QString&) override {}
  void ShownFileChanged(const std::string&) override {}
};

std::string WriteSource(const std::string& path, int lines) {
  std::ofstream out(path);
  for (int i = 1; i <= lines; ++i) out << "  int variable" << i << " = " << i << "; // a line\n";
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  // A number below 1, or text that atoi reads as 0, becomes 1 run, which MedianOf relies on. Other
  // argument shapes leave the default of 5.
  if (argc == 3 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2]));
  const char* config = std::getenv("TARNWICK_CONFIG_HOME");
  if (!config) {
    std::fprintf(stderr, "set TARNWICK_CONFIG_HOME to a folder of its own\n");
    return 2;
  }
  const std::string folder = config;
  const std::string ini = folder + "/KLDExperts.ini";

  TCBookMarkList marks;
  marks.IniPath = ini;
  // IniPath and the folder must both be set before the timings, because SaveMarks and LoadMarks
  // return at once without them. Marks left in the file by an earlier run are loaded here and
  // found again below, not doubled.
  marks.ChangeFolder(folder + "/tree");
  for (int file = 0; file < 100; ++file)
    for (int line = 1; line <= 100; ++line)
      marks.FindOrAddMark(folder + "/tree/src/folder" + std::to_string(file % 10) + "/Unit" +
                              std::to_string(file) + ".cpp",
                          line * 7)
          .MarkText = "Label" + std::to_string(line) + "->Caption = \"some text\";";
  std::printf("bookmark_save_ms %.1f\n", MedianOf(runs, [&] { marks.SaveMarks(); }));
  // Each load clears the list before reading, so every run rebuilds it in full; the count printed
  // next shows how many marks came back.
  std::printf("bookmark_load_ms %.1f\n", MedianOf(runs, [&] { marks.LoadMarks(); }));
  std::printf("bookmarks %d\n", marks.Count());

  TSourceHeaderPairs pairs;
  for (int i = 0; i < 1000; ++i)
    pairs.AddPair(folder + "/tree/src/Unit" + std::to_string(i) + ".cpp",
                  folder + "/tree/include/Unit" + std::to_string(i) + ".h");
  std::printf("pairs_save_ms %.1f\n", MedianOf(runs, [&] { pairs.SavePairs(ini); }));
  std::printf("pairs_load_ms %.1f\n", MedianOf(runs, [&] { pairs.LoadPairs(ini); }));
  std::printf("pairs %d\n", pairs.Count());
  std::printf("ini %s %ju\n", ini.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(ini)));

  QApplication app(argc, argv);
  QWidget panel;
  new QVBoxLayout(&panel);
  panel.resize(800, 600);
  TNoHost host;
  TSourceViewer viewer(&panel, host);
  viewer.CreateViewer();
  panel.show();
  TViewerBookmarks viewerMarks(viewer);
  TCBookMarkList shown;
  shown.AttachEditor(&viewerMarks);
  const std::string files[2] = {WriteSource(folder + "/a.cpp", 2000), WriteSource(folder + "/b.cpp", 2000)};
  for (const std::string& file : files)
    for (int line = 1; line <= 100; ++line) shown.FindOrAddMark(file, line * 13);
  int next = 0;
  // The file is shown before the list hears of it, because placing the marks reads their text from
  // the viewer's lines. Flipping NEXT makes each call a real change of file; SetCurrentFile would
  // return early for the same name.
  auto show = [&] {
    viewer.ShowSourceFile(files[next]);
    shown.SetCurrentFile(files[next]);
    QCoreApplication::processEvents();
    next = 1 - next;
  };
  // This first call stays outside the timing, so the timed ones start from a shown file and
  // alternate b.cpp, a.cpp.
  show();
  std::printf("switch_ms %.2f\n", MedianOf(std::max(runs, 20), show));
  std::printf("marks_redraw_ms %.2f\n", MedianOf(std::max(runs, 20), [&] { shown.SyncEditorMarks(); }));
  // The list gives out only BookmarkNumbers marks at a time, so this is far below the 100 entries
  // of the file.
  std::printf("marks_drawn %zu\n", viewerMarks.Marks().size());
  return 0;
}
