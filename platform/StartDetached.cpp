#include "StartDetached.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "FileDescriptor.h"

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// What the started process reports back when it cannot run the program.
struct TStartFailure {
  int Step;  // 0: entering the folder, 1: running the program
  int Error;
};

void ReportAndExit(int fd, int step) {
  const TStartFailure failure{step, errno};
  ssize_t wrote;
  do wrote = write(fd, &failure, sizeof failure);
  while (wrote < 0 && errno == EINTR);
  _exit(127);
}

// Runs in the grandchild, after fork in a process with threads: only async-signal-safe calls.
[[noreturn]] void RunProgram(int reportFd, const char* program, char* const* argv, const char* folder) {
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  for (int signal : {SIGPIPE, SIGCHLD, SIGBUS, SIGINT, SIGTERM}) sigaction(signal, &standard, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (chdir(folder) != 0) ReportAndExit(reportFd, 0);
  execve(program, argv, environ);
  ReportAndExit(reportFd, 1);
  _exit(127);
}

// Waits for the first child, which has forked the program's process and ended at once.
bool WaitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string FindProgram(const std::string& program) {
  if (program.empty()) return "";
  if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : "";
  const char* path = std::getenv("PATH");
  const std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::string::size_type from = 0;
  while (from <= folders.size()) {
    std::string::size_type colon = folders.find(':', from);
    if (colon == std::string::npos) colon = folders.size();
    const std::string folder = folders.substr(from, colon - from);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (IsExecutableFile(candidate)) return candidate;
    from = colon + 1;
  }
  return "";
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, std::string& error) {
  const std::string resolved = FindProgram(program);
  if (resolved.empty()) {
    error = std::strerror(program.find('/') == std::string::npos || access(program.c_str(), F_OK) != 0
                              ? ENOENT
                              : EACCES);
    return false;
  }
  // Everything the child needs is made before the fork: it may not allocate.
  std::vector<std::string> args{program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    return false;
  }
  TFileDescriptor reportRead(fds[0]);
  TFileDescriptor reportWrite(fds[1]);
  const pid_t child = fork();
  if (child < 0) {
    error = std::strerror(errno);
    return false;
  }
  if (child == 0) {
    // The first child leaves our session and ends at once; its child runs the program,
    // which init then adopts.
    setsid();
    const pid_t grandchild = fork();
    if (grandchild == 0) RunProgram(reportWrite.Get(), resolved.c_str(), argv.data(), workingFolder.c_str());
    _exit(grandchild < 0 ? 1 : 0);
  }
  reportWrite.Close();
  if (!WaitForChild(child)) {
    error = std::strerror(EAGAIN);
    return false;
  }
  // The write end closes on a successful exec: then the read sees the end of the pipe.
  TStartFailure failure{};
  ssize_t got;
  do got = read(reportRead.Get(), &failure, sizeof failure);
  while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof failure)) return true;
  error = failure.Step == 0 ? "Cannot enter the folder \"" + workingFolder + "\": " + std::strerror(failure.Error)
                            : std::string(std::strerror(failure.Error));
  return false;
}
