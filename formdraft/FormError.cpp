/*
 * Errors are raised here as exceptions and turned back into plain values. The throwing helpers
 * wrap a message in an EFormError, and FormErrorOfCurrentException gives CatchFormErrors a
 * TFormError for whatever was thrown.
 */
#include "FormError.h"

#include <cstdarg>
#include <cstdio>
#include <new>

const char* TFormError::ClassName() const {
  switch (Kind) {
    case TFormErrorKind::ParserError:
      return "EParserError";
    case TFormErrorKind::ClassNotFound:
      return "EClassNotFound";
    case TFormErrorKind::ReadError:
      break;
  }
  return "EReadError";
}

// The base class is initialized first, so it copies the message before the error is moved into
// FError.
EFormError::EFormError(TFormError error)
    : std::runtime_error(error.Message), FError(std::move(error)) {}

static std::string VStringPrintf(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // The measuring pass uses up its va_list, so it gets a copy and args stays usable for the second
  // pass.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length <= 0) return std::string();
  // One byte more for the terminating zero that vsnprintf writes; the resize below removes it.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<size_t>(length));
  return text;
}

std::string StringPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = VStringPrintf(format, args);
  va_end(args);
  return text;
}

void ThrowFormError(TFormErrorKind kind, const std::string& message, int line) {
  throw EFormError(TFormError{kind, message, line});
}

void ThrowReadError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string message = VStringPrintf(format, args);
  va_end(args);
  ThrowFormError(TFormErrorKind::ReadError, message);
}

TFormError FormErrorOfCurrentException() {
  try {
    // Throws the current exception again to sort it by type. Call this only inside a handler: with
    // no exception in flight, a bare throw ends the program.
    throw;
  } catch (const EFormError& error) {
    return error.Error();
  } catch (const std::bad_alloc&) {
    return TFormError{TFormErrorKind::ReadError, "Out of memory"};
  } catch (const std::exception& error) {
    return TFormError{TFormErrorKind::ReadError, error.what()};
  } catch (...) {
    return TFormError{TFormErrorKind::ReadError, "Unknown error"};
  }
}
