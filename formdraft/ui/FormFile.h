#pragma once
// Reading a form file into memory: only a regular file, opened without blocking (a FIFO or a
// device never stalls the window), and at most MaxFormFileSize bytes.
#include <cstddef>
#include <functional>
#include <string>

inline constexpr std::size_t MaxFormFileSize = 64u << 20;  // 64 MiB

enum class TFormFileFault { ffNone, ffOpen, ffNotRegular, ffTooLarge, ffRead };

struct TFormFileRead {
  TFormFileFault Fault = TFormFileFault::ffNone;
  std::string Data;
  std::string SystemMessage;  // strerror's text of an open or read failure
};

TFormFileRead ReadFormFile(const std::string& path);
// Test seam: replaces the reader (an empty function restores the real one).
void SetFormFileReaderForTesting(std::function<TFormFileRead(const std::string&)> reader);
TFormFileRead ReadFormFileThroughSeam(const std::string& path);

// The message of a failed read: an open failure as "Cannot open file ...", the others as the
// form's load error.
std::string FormFileFaultMessage(const TFormFileRead& read, const std::string& path);
struct TFormError;
// A conversion from the text representation that failed: File "PATH": CLASS: MESSAGE, with
// " (line N)" for a parser error.
std::string FormConversionErrorText(const std::string& path, const TFormError& error);
// "File \"path\" Load Error".
std::string FormLoadErrorText(const std::string& path);
