#pragma once
// Errors of form streaming. They carry the names of the VCL exception classes they stand for,
// so a caller can show "EReadError ..." as the IDE would; the wording of the messages is ours.
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

enum class TFormErrorKind { ReadError, ParserError, ClassNotFound };

struct TFormError {
  TFormErrorKind Kind = TFormErrorKind::ReadError;
  std::string Message;
  int Line = 0;  // the text line (from 1) of a parser error; 0 for the other kinds

  // "EReadError", "EParserError" or "EClassNotFound".
  const char* ClassName() const;
};

// The exception form of a TFormError. Only the low-level reads of TReader throw it (their
// headers say so); every other public function returns a TFormResult instead.
class EFormError : public std::runtime_error {
public:
  explicit EFormError(TFormError error);
  const TFormError& Error() const { return FError; }

private:
  TFormError FError;
};

// A value or the error that prevented it.
template <class T>
class TFormResult {
public:
  TFormResult(T value) : FContent(std::move(value)) {}
  TFormResult(TFormError error) : FContent(std::move(error)) {}

  bool Ok() const { return FContent.index() == 0; }
  explicit operator bool() const { return Ok(); }
  const T& Value() const { return std::get<0>(FContent); }
  T& Value() { return std::get<0>(FContent); }
  const TFormError& Error() const { return std::get<1>(FContent); }

private:
  std::variant<T, TFormError> FContent;
};

// snprintf into a std::string.
std::string StringPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

[[noreturn]] void ThrowFormError(TFormErrorKind kind, const std::string& message, int line = 0);
[[noreturn]] void ThrowReadError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The error value of the exception being handled (an EFormError keeps its kind; any other
// becomes an EReadError with its text).
TFormError FormErrorOfCurrentException();

// Runs body, turning every exception into the error value.
template <class T, class Body>
TFormResult<T> CatchFormErrors(Body&& body) {
  try {
    return TFormResult<T>(body());
  } catch (...) {
    return TFormResult<T>(FormErrorOfCurrentException());
  }
}
