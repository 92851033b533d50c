#include "FFound.h"

#include <atomic>
#include <new>

namespace {

struct TFreeBlock {
  TFreeBlock* Next;
};

// Blocks given back by any thread. Deletes push one at a time; allocations take the whole
// list at once (exchange), which keeps the stack free of the ABA problem without a lock.
std::atomic<TFreeBlock*> ReturnedBlocks{nullptr};
// Blocks held by the pool in all; above the limit, deletes free to the heap again, so a
// large result list that is emptied does not stay allocated for good.
std::atomic<std::size_t> PooledBlocks{0};
constexpr std::size_t MaxPooledBlocks = 1 << 16;

// The blocks this thread took from ReturnedBlocks; freed when the thread ends.
struct TLocalBlocks {
  TFreeBlock* Head = nullptr;
  ~TLocalBlocks() {
    while (Head) {
      TFreeBlock* next = Head->Next;
      ::operator delete(Head);
      PooledBlocks.fetch_sub(1, std::memory_order_relaxed);
      Head = next;
    }
  }
};
thread_local TLocalBlocks LocalBlocks;

}  // namespace

void* TCFFound::operator new(std::size_t size) {
  if (size != sizeof(TCFFound)) return ::operator new(size);  // a derived class
  if (!LocalBlocks.Head) LocalBlocks.Head = ReturnedBlocks.exchange(nullptr, std::memory_order_acquire);
  if (TFreeBlock* block = LocalBlocks.Head) {
    LocalBlocks.Head = block->Next;
    PooledBlocks.fetch_sub(1, std::memory_order_relaxed);
    return block;
  }
  return ::operator new(size);
}

void TCFFound::operator delete(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size != sizeof(TCFFound) ||
      PooledBlocks.fetch_add(1, std::memory_order_relaxed) >= MaxPooledBlocks) {
    if (size == sizeof(TCFFound)) PooledBlocks.fetch_sub(1, std::memory_order_relaxed);
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<TFreeBlock*>(block);
  free->Next = ReturnedBlocks.load(std::memory_order_relaxed);
  while (!ReturnedBlocks.compare_exchange_weak(free->Next, free, std::memory_order_release,
                                               std::memory_order_relaxed)) {
  }
}
