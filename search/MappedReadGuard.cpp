#include "MappedReadGuard.h"

#include <csignal>
#include <mutex>

namespace {

// The innermost guard of this thread. Set before any guarded read, so the handler never makes
// the first access to this thread's copy.
thread_local TMappedReadGuardFrame* ActiveFrame = nullptr;

struct sigaction PreviousAction;
std::once_flag HandlerInstalled;

void ForwardToPreviousHandler(int signal, siginfo_t* info, void* context) {
  if (PreviousAction.sa_flags & SA_SIGINFO) {
    PreviousAction.sa_sigaction(signal, info, context);
    return;
  }
  if (PreviousAction.sa_handler != SIG_DFL && PreviousAction.sa_handler != SIG_IGN) {
    PreviousAction.sa_handler(signal);
    return;
  }
  // Default action. A real fault re-executes the faulting instruction on return and dies of
  // it; ignoring it would loop forever, so SIG_IGN is treated as the default too.
  std::signal(signal, SIG_DFL);
  if (info->si_code <= 0) std::raise(signal);  // sent by kill(), not a fault
}

void OnBusError(int signal, siginfo_t* info, void* context) {
  TMappedReadGuardFrame* frame = ActiveFrame;
  const char* address = static_cast<const char*>(info->si_addr);
  if (frame && info->si_code > 0 && address >= frame->Begin && address < frame->End)
    siglongjmp(frame->Env, 1);
  ForwardToPreviousHandler(signal, info, context);
}

void InstallHandler() {
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  sigaction(SIGBUS, &action, &PreviousAction);
}

}  // namespace

void PushMappedReadGuard(TMappedReadGuardFrame& frame, const void* begin, std::size_t size) {
  std::call_once(HandlerInstalled, InstallHandler);
  frame.Begin = static_cast<const char*>(begin);
  frame.End = frame.Begin + size;
  frame.Outer = ActiveFrame;
  ActiveFrame = &frame;
}

void PopMappedReadGuard(TMappedReadGuardFrame& frame) { ActiveFrame = frame.Outer; }
