#include "MappedViewGuard.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <mutex>

#include <sys/mman.h>
#include <unistd.h>

// A watched view. Slots are claimed with Used, then filled, then published with Live; the
// handler reads only live slots, with plain atomic loads (async-signal-safe).
struct TWatchSlot {
  std::atomic<bool> Used{false};
  std::atomic<bool> Live{false};
  std::atomic<std::uintptr_t> Begin{0};
  std::atomic<std::uintptr_t> End{0};  // page-rounded: the view's last page included
  std::atomic<int> Protection{0};
  std::atomic<bool> Faulted{false};
};

struct TViewRegistryState {
  TWatchSlot Slots[TMappedViewGuard::MaxWatchedViews];
  struct sigaction PreviousAction {};
  std::uintptr_t PageSize = 4096;
};

namespace {

// The signal handler can only reach the registry through a static: it points at the owners'
// state while an owner lives, and is null otherwise.
std::atomic<TViewRegistryState*> Registry{nullptr};
std::mutex OwnersMutex;  // guards Owners and the change of Registry
int Owners = 0;

void ForwardToPreviousHandler(const struct sigaction& previous, int signal, siginfo_t* info,
                              void* context) {
  if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(signal, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
    return;
  }
  // The default action. A real fault re-executes the faulting instruction on return and dies
  // of it; ignoring it would loop forever, so SIG_IGN counts as the default here.
  std::signal(signal, SIG_DFL);
  if (info->si_code <= 0) std::raise(signal);  // sent by kill(), not a fault
}

// Replaces the pages of the view from the faulting one on by zero-filled memory.
bool PatchWatchedView(TViewRegistryState& state, std::uintptr_t address) {
  for (TWatchSlot& slot : state.Slots) {
    if (!slot.Live.load(std::memory_order_acquire)) continue;
    const std::uintptr_t begin = slot.Begin.load(std::memory_order_relaxed);
    const std::uintptr_t end = slot.End.load(std::memory_order_relaxed);
    if (address < begin || address >= end) continue;
    const std::uintptr_t page = address & ~(state.PageSize - 1);
    // mmap is a plain system call on Linux, safe to make here.
    void* patch = ::mmap(reinterpret_cast<void*>(page), end - page,
                         slot.Protection.load(std::memory_order_relaxed),
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (patch == MAP_FAILED) return false;
    slot.Faulted.store(true, std::memory_order_relaxed);
    return true;
  }
  return false;
}

void OnBusError(int signal, siginfo_t* info, void* context) {
  TViewRegistryState* state = Registry.load(std::memory_order_acquire);
  if (!state) {
    std::signal(signal, SIG_DFL);  // the owner has gone: nothing of ours is watched
    return;
  }
  if (info->si_code > 0 && PatchWatchedView(*state, reinterpret_cast<std::uintptr_t>(info->si_addr)))
    return;
  ForwardToPreviousHandler(state->PreviousAction, signal, info, context);
}

}  // namespace

TMappedViewRegistry::TMappedViewRegistry() {
  std::lock_guard<std::mutex> lock(OwnersMutex);
  if (Owners++ > 0) return;
  auto* state = new TViewRegistryState;
  state->PageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  // The state is published before the handler can run.
  Registry.store(state, std::memory_order_release);
  sigaction(SIGBUS, &action, &state->PreviousAction);
}

TMappedViewRegistry::~TMappedViewRegistry() {
  std::lock_guard<std::mutex> lock(OwnersMutex);
  if (--Owners > 0) return;
  TViewRegistryState* state = Registry.load(std::memory_order_acquire);
  for (const TWatchSlot& slot : state->Slots)
    if (slot.Used.load(std::memory_order_acquire)) return;  // a reader outlived its owner: keep all
  sigaction(SIGBUS, &state->PreviousAction, nullptr);
  Registry.store(nullptr, std::memory_order_release);
  delete state;
}

bool TMappedViewRegistry::Exists() {
  std::lock_guard<std::mutex> lock(OwnersMutex);
  return Owners > 0;
}

int TMappedViewRegistry::WatchedViews() {
  std::lock_guard<std::mutex> lock(OwnersMutex);
  const TViewRegistryState* state = Registry.load(std::memory_order_acquire);
  int count = 0;
  if (state)
    for (const TWatchSlot& slot : state->Slots) count += slot.Live.load(std::memory_order_acquire);
  return count;
}

bool TMappedViewGuard::Watch(const void* view, std::size_t size, int protection) {
  Unwatch();
  TViewRegistryState* state = Registry.load(std::memory_order_acquire);
  if (!state) return false;
  for (int i = 0; i < MaxWatchedViews; ++i) {
    TWatchSlot& slot = state->Slots[i];
    bool expected = false;
    if (!slot.Used.compare_exchange_strong(expected, true, std::memory_order_acquire)) continue;
    const auto begin = reinterpret_cast<std::uintptr_t>(view);
    slot.Begin.store(begin, std::memory_order_relaxed);
    slot.End.store((begin + size + state->PageSize - 1) & ~(state->PageSize - 1),
                   std::memory_order_relaxed);
    slot.Protection.store(protection, std::memory_order_relaxed);
    slot.Faulted.store(false, std::memory_order_relaxed);
    slot.Live.store(true, std::memory_order_release);
    FState = state;
    FSlot = i;
    return true;
  }
  return false;
}

void TMappedViewGuard::Unwatch() {
  if (FSlot < 0) return;
  FState->Slots[FSlot].Live.store(false, std::memory_order_release);
  FState->Slots[FSlot].Used.store(false, std::memory_order_release);
  FState = nullptr;
  FSlot = -1;
}

bool TMappedViewGuard::Faulted() const {
  return FSlot >= 0 && FState->Slots[FSlot].Faulted.load(std::memory_order_relaxed);
}
