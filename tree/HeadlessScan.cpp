/*
 * Runs the folder scan on a worker thread while the calling thread turns the posted nodes into
 * tree items. ScanHeadless resets the tree and places the root, then RunWorker calls the pump
 * about every millisecond until the worker ends. A last drain and the sort complete the tree.
 */
#include "HeadlessScan.h"

#include <optional>

#include "FolderScanner.h"
#include "QueueSink.h"
#include "WorkerSlot.h"

THeadlessTree::~THeadlessTree() { Population.DeleteAllItems(Root.get()); }

namespace {

// Handles the queued messages of one run, as the window's message procedure does.
class TScanMessagePump {
public:
  TScanMessagePump(TQueueSink& sink, const TWorkerRun& run, TTreePopulation& population)
      : FSink(sink), FRun(run), FPopulation(population) {}

  void Drain() {
    for (const TWorkerMessage& message : FSink.TakeAll()) {
      if (message.Run != FRun.Number()) continue;
      if (message.Message == WM_ADDTREENODE)
        FPopulation.HandleAddTreeNode(static_cast<TFileTreeNode*>(message.LParam));
    }
  }

private:
  TQueueSink& FSink;
  const TWorkerRun& FRun;
  TTreePopulation& FPopulation;
};

}  // namespace

bool ScanHeadless(const std::string& folder, int kindFilter, const std::string& maskText,
                  THeadlessTree& tree) {
  TTreePopulation& population = tree.Population;
  population.KindFilter = kindFilter;
  population.FileMask = MaskFromBoxText(maskText);
  population.MaskApplied = !population.FileMask.empty();

  // Must come before Root->Clear(): forgetting the item links walks the old nodes.
  population.DeleteAllItems(tree.Root.get());
  tree.Root->Clear();
  tree.Root->Name = folder;
  // The root needs its item before the scan starts, because HandleAddTreeNode ignores a node whose
  // parent has none.
  population.RootTreeNode = population.PlaceNode(nullptr, tree.Root.get());

  auto sink = std::make_shared<TQueueSink>();
  auto run = std::make_shared<TWorkerRun>(sink);
  const TCLoadBranchCtx ctx{tree.Root.get(), folder, run};
  TScanMessagePump pump(*sink, *run, population);
  // A scan that runs alone owns its worker slot.
  std::optional<TWorkerSlot> ownSlot;
  if (!TWorkerSlot::Current()) ownSlot.emplace();
  const bool ran = RunWorker(
      run, [ctx](TWorkerRun&) { LoadBranchThread(ctx); },
      [&pump] {
        pump.Drain();
        // Never asks for a stop, so the wait lasts until the thread has ended.
        return false;
      });
  if (!ran) return false;
  // The worker has ended: everything it posted is queued.
  pump.Drain();
  population.SortAll();
  return true;
}
