/*
 * Turns the outcome of a size-limited read of a regular file into either its bytes or an error
 * text for the viewer.
 */
#include "ReadFileBytes.h"

#include <cerrno>
#include <system_error>

#include "FileSystem.h"

TFileReadResult ReadFileBytes(const std::string& path, std::size_t maxBytes) {
  TRegularFileRead read = ReadRegularFile(path, maxBytes);
  TFileReadResult result;
  switch (read.Fault) {
    case TReadFault::rfNone:
      result.Ok = true;
      result.Bytes = std::move(read.Bytes);
      break;
    case TReadFault::rfNotRegular:
      result.Error = "Not a regular file";
      break;
    case TReadFault::rfTooLarge:
      // Uses the system's text for EFBIG, so the message reads like those for open and read
      // errors.
      result.Error = std::error_code(EFBIG, std::generic_category()).message();
      break;
    case TReadFault::rfOpen:
    case TReadFault::rfRead:
      result.Error = std::error_code(read.Error, std::generic_category()).message();
      break;
  }
  return result;
}
