/*
 * Each run goes through popen, with standard output read from the pipe and standard error sent to
 * a temporary file, so the child cannot block on one stream while the other is being read.
 * Arguments are quoted for the shell before they join the command line.
 */
#pragma once
// Runs the built tarnwick executable and captures what it prints.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

struct TCommandResult {
  // Stays -1 when popen fails or the shell does not exit normally.
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Quotes one argument for /bin/sh.
inline std::string ShellQuote(const std::string& arg) {
  std::string quoted = "'";
  // A quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : arg) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline TCommandResult RunTarnwick(const std::vector<std::string>& args,
                                  const std::string& workDir = ".") {
  std::string errFile = "/tmp/tarnwick-stderr-XXXXXX";
  const int errFd = mkstemp(errFile.data());
  if (errFd >= 0) close(errFd);
  std::string command = "cd " + ShellQuote(workDir) + " && " + ShellQuote(TARNWICK_BINARY);
  for (const std::string& arg : args) command += " " + ShellQuote(arg);
  command += " 2>" + ShellQuote(errFile);
  TCommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 65536> buffer{};
  std::size_t n;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.Out.append(buffer.data(), n);
  const int status = pclose(pipe);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (FILE* err = std::fopen(errFile.c_str(), "r")) {
    while ((n = std::fread(buffer.data(), 1, buffer.size(), err)) > 0) result.Err.append(buffer.data(), n);
    std::fclose(err);
  }
  std::remove(errFile.c_str());
  return result;
}
