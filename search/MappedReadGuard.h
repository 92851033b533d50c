#pragma once
// Reading a mapped file that another program truncates meanwhile faults with SIGBUS. Reads of
// mapped bytes therefore run under a guard: a process-wide SIGBUS handler, installed on first
// use, jumps back to the faulting thread's innermost guard when the fault address lies in that
// guard's range, and the guarded call reports failure instead of the process dying. Any other
// SIGBUS goes to the handler that was installed before ours, or ends the process as usual.
//
// The guarded body must not own objects with destructors while it reads (a jump skips them);
// the byte scans that run under it hold plain values only.
#include <csetjmp>
#include <cstddef>

struct TMappedReadGuardFrame {
  sigjmp_buf Env;
  const char* Begin = nullptr;
  const char* End = nullptr;
  TMappedReadGuardFrame* Outer = nullptr;
};

void PushMappedReadGuard(TMappedReadGuardFrame& frame, const void* begin, std::size_t size);
void PopMappedReadGuard(TMappedReadGuardFrame& frame);

// Runs body(); false when a read of [begin, begin + size) faulted, and body was abandoned.
template <class Body>
bool RunWithMappedReadGuard(const void* begin, std::size_t size, Body&& body) {
  TMappedReadGuardFrame frame;
  // The handler runs with SA_NODEFER, so the signal mask is never changed and need not be
  // saved here: that keeps the guard cheap enough to wrap every SearchNext.
  if (sigsetjmp(frame.Env, 0) != 0) {
    PopMappedReadGuard(frame);
    return false;
  }
  PushMappedReadGuard(frame, begin, size);
  body();
  PopMappedReadGuard(frame);
  return true;
}
