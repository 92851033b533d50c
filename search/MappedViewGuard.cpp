#include "MappedViewGuard.h"

#include <atomic>
#include <csignal>
#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace {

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

TWatchSlot Slots[TMappedViewGuard::MaxWatchedViews];
struct sigaction PreviousAction;
std::atomic<bool> HandlerInstalled{false};
std::uintptr_t PageSize = 4096;

void ForwardToPreviousHandler(int signal, siginfo_t* info, void* context) {
  if (PreviousAction.sa_flags & SA_SIGINFO) {
    PreviousAction.sa_sigaction(signal, info, context);
    return;
  }
  if (PreviousAction.sa_handler != SIG_DFL && PreviousAction.sa_handler != SIG_IGN) {
    PreviousAction.sa_handler(signal);
    return;
  }
  // The default action. A real fault re-executes the faulting instruction on return and dies
  // of it; ignoring it would loop forever, so SIG_IGN counts as the default here.
  std::signal(signal, SIG_DFL);
  if (info->si_code <= 0) std::raise(signal);  // sent by kill(), not a fault
}

// Replaces the pages of the view from the faulting one on by zero-filled memory.
bool PatchWatchedView(std::uintptr_t address) {
  for (TWatchSlot& slot : Slots) {
    if (!slot.Live.load(std::memory_order_acquire)) continue;
    const std::uintptr_t begin = slot.Begin.load(std::memory_order_relaxed);
    const std::uintptr_t end = slot.End.load(std::memory_order_relaxed);
    if (address < begin || address >= end) continue;
    const std::uintptr_t page = address & ~(PageSize - 1);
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
  if (info->si_code > 0 && PatchWatchedView(reinterpret_cast<std::uintptr_t>(info->si_addr)))
    return;
  ForwardToPreviousHandler(signal, info, context);
}

void InstallHandlerOnce() {
  if (HandlerInstalled.load(std::memory_order_acquire)) return;
  static const bool installed = [] {
    PageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &PreviousAction);
    return true;
  }();
  HandlerInstalled.store(installed, std::memory_order_release);
}

}  // namespace

bool TMappedViewGuard::Watch(const void* view, std::size_t size, int protection) {
  Unwatch();
  InstallHandlerOnce();
  for (int i = 0; i < MaxWatchedViews; ++i) {
    bool expected = false;
    if (!Slots[i].Used.compare_exchange_strong(expected, true, std::memory_order_acquire)) continue;
    const auto begin = reinterpret_cast<std::uintptr_t>(view);
    Slots[i].Begin.store(begin, std::memory_order_relaxed);
    Slots[i].End.store((begin + size + PageSize - 1) & ~(PageSize - 1), std::memory_order_relaxed);
    Slots[i].Protection.store(protection, std::memory_order_relaxed);
    Slots[i].Faulted.store(false, std::memory_order_relaxed);
    Slots[i].Live.store(true, std::memory_order_release);
    FSlot = i;
    return true;
  }
  return false;
}

void TMappedViewGuard::Unwatch() {
  if (FSlot < 0) return;
  Slots[FSlot].Live.store(false, std::memory_order_release);
  Slots[FSlot].Used.store(false, std::memory_order_release);
  FSlot = -1;
}

bool TMappedViewGuard::Faulted() const {
  return FSlot >= 0 && Slots[FSlot].Faulted.load(std::memory_order_relaxed);
}
