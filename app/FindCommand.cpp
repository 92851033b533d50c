#include "FindCommand.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "CommandLineOptions.h"
#include "FileSystem.h"
#include "FolderFind.h"
#include "FFound.h"
#include "FindFlags.h"
#include "TreePopulation.h"
#include "MappedViewGuard.h"
#include "QueueSink.h"
#include "WorkerSlot.h"

const char* const FindCommandUsage =
    "tarnwick find [-i] [-w] [--filter BITS] [--mask TEXT] PATTERN FOLDER";

namespace {

// Hits go to standard output through one large buffer rather than a write per line.
class THitPrinter {
public:
  ~THitPrinter() { Flush(); }

  void Print(const TCFFound& found) {
    FBuffer.append(found.FoundPath);
    FBuffer.push_back(':');
    AppendNumber(found.FoundLine + 1);
    FBuffer.push_back(':');
    FBuffer.append(found.FoundText);
    FBuffer.push_back('\n');
    ++FCount;
    if (FBuffer.size() >= FlushSize) Flush();
  }

  bool Flush() {
    if (!FBuffer.empty() && std::fwrite(FBuffer.data(), 1, FBuffer.size(), stdout) != FBuffer.size())
      FFailed = true;
    FBuffer.clear();
    return std::fflush(stdout) == 0 && !FFailed;
  }

  long long Count() const { return FCount; }

private:
  static constexpr std::size_t FlushSize = 1 << 20;

  void AppendNumber(long long number) {
    char digits[24];
    char* end = digits + sizeof digits;
    char* at = end;
    do {
      *--at = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0);
    FBuffer.append(at, static_cast<std::size_t>(end - at));
  }

  std::string FBuffer;
  long long FCount = 0;
  bool FFailed = false;
};

// Handles the queued messages: the run's hits are printed, anything of another run dropped.
void DrainHits(TQueueSink& sink, unsigned runNumber, THitPrinter& printer) {
  for (const TWorkerMessage& message : sink.TakeAll()) {
    const TFoundBatch* batch = FoundBatchOf(message);
    if (message.Run != runNumber || !batch) continue;
    for (const TCFFound& found : batch->Hits) printer.Print(found);
  }
}

int Refuse(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return 2;
}

}  // namespace

int RunFindCommand(int argc, char** argv) {
  const std::optional<TScanOptions> options = ParseScanOptions(argc, argv, 1, "iw");
  if (!options || options->Positionals.size() != 2)
    return Refuse(std::string("usage: ") + FindCommandUsage);
  const std::string& pattern = options->Positionals[0];
  const std::string& folder = options->Positionals[1];
  if (pattern.empty()) return Refuse("tarnwick: empty pattern");
  if (pattern.find_first_of("\r\n") != std::string::npos)
    return Refuse("tarnwick: the pattern holds a line end");
  if (!DirectoryExists(folder)) return Refuse("tarnwick: not a folder: " + folder);

  int flags = 0;
  if (options->Flags.count('i')) flags |= ffIgnoreCase;
  if (options->Flags.count('w')) flags |= ffWholeWords;
  // The folder is scanned and searched in one run, without a tree model: the same hits, in the
  // order the window's tree would give them.
  const TFolderFindCtx ctx{folder, options->KindFilter, MaskFromBoxText(options->MaskText), pattern, flags};

  const TMappedViewRegistry mappedViews;  // outlives the search's threads
  auto sink = std::make_shared<TQueueSink>();
  auto run = std::make_shared<TWorkerRun>(sink);
  THitPrinter printer;
  const unsigned runNumber = run->Number();
  // A find that runs alone owns its worker slot.
  std::optional<TWorkerSlot> ownSlot;
  if (!TWorkerSlot::Current()) ownSlot.emplace();
  const bool ran = RunWorker(
      run, [ctx](TWorkerRun& workerRun) { FindInFolderThread(workerRun, ctx); },
      [&] {
        DrainHits(*sink, runNumber, printer);
        return false;
      });
  if (!ran) return Refuse("tarnwick: could not start the search of " + folder);
  // The worker has ended: every hit it posted is queued.
  DrainHits(*sink, runNumber, printer);
  if (!printer.Flush()) return 2;
  return printer.Count() > 0 ? 0 : 1;
}
