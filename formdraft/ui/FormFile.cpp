/*
 * Turns a size-limited read of a regular file into a form-file result and words its failures for
 * the user. ReadFormFileThroughSeam chooses between an installed replacement reader and
 * ReadFormFile. The result then goes, with the same path, to FormFileFaultMessage, which returns
 * an empty string when there was no fault.
 */
#include "FormFile.h"

#include <cstring>

#include "FileSystem.h"
#include "FormError.h"

namespace {

// Static inside a function, so the reader exists at first use whatever the initialization order.
// While it is empty, the real reader runs.
std::function<TFormFileRead(const std::string&)>& Seam() {
  static std::function<TFormFileRead(const std::string&)> reader;
  return reader;
}

}  // namespace

TFormFileRead ReadFormFile(const std::string& path) {
  TRegularFileRead read = ReadRegularFile(path, MaxFormFileSize);
  TFormFileRead result;
  switch (read.Fault) {
    case TReadFault::rfNone: result.Data = std::move(read.Bytes); break;
    case TReadFault::rfOpen: result.Fault = TFormFileFault::ffOpen; break;
    case TReadFault::rfNotRegular: result.Fault = TFormFileFault::ffNotRegular; break;
    case TReadFault::rfTooLarge: result.Fault = TFormFileFault::ffTooLarge; break;
    case TReadFault::rfRead: result.Fault = TFormFileFault::ffRead; break;
  }
  // Tied to the error number rather than to the fault: a fault without a number leaves
  // SystemMessage empty.
  if (read.Error) result.SystemMessage = std::strerror(read.Error);
  return result;
}

void SetFormFileReaderForTesting(std::function<TFormFileRead(const std::string&)> reader) {
  Seam() = std::move(reader);
}

TFormFileRead ReadFormFileThroughSeam(const std::string& path) { return Seam() ? Seam()(path) : ReadFormFile(path); }

std::string FormConversionErrorText(const std::string& path, const TFormError& error) {
  std::string text = StringPrintf("File \"%s\": %s: %s", path.c_str(), error.ClassName(), error.Message.c_str());
  if (error.Line > 0) text += StringPrintf(" (line %d)", error.Line);
  return text;
}

std::string FormLoadErrorText(const std::string& path) { return StringPrintf("File \"%s\" Load Error", path.c_str()); }

std::string FormFileFaultMessage(const TFormFileRead& read, const std::string& path) {
  switch (read.Fault) {
    case TFormFileFault::ffOpen:
      return StringPrintf("Cannot open file \"%s\". %s", path.c_str(), read.SystemMessage.c_str());
    case TFormFileFault::ffNotRegular:
      return StringPrintf("Cannot open file \"%s\". Not a regular file", path.c_str());
    case TFormFileFault::ffTooLarge:
      return FormLoadErrorText(path) + ": EReadError The file is larger than 64 MiB";
    case TFormFileFault::ffRead:
      return FormLoadErrorText(path) + ": EReadError " + read.SystemMessage;
    case TFormFileFault::ffNone: break;
  }
  return std::string();
}
