/*
 * Conversions that change the representation go through a TFormObject tree: one reader builds it
 * and the other representation's writer turns it into bytes or text. Text sent through FormToText
 * takes the same path, so it comes back in the writer's layout. Binary input to
 * ObjectTextToResource skips the tree and keeps its bytes. A failed step ends the conversion and
 * its error is handed on as a TFormResult; the low-level reads that throw run inside
 * CatchFormErrors.
 */
#include "FormConvert.h"

#include <limits>

#include "BinaryInput.h"
#include "FormBinary.h"
#include "FormText.h"
#include "ResHeader.h"

TFormResult<std::string> ObjectTextToBinary(std::string_view text) {
  TFormResult<TFormObject> root = ReadFormText(text);
  if (!root) return root.Error();
  return WriteFormBinary(root.Value());
}

static TFormError InvalidFormat() {
  return TFormError{TFormErrorKind::ReadError, "Invalid stream format: neither a binary nor a text form"};
}

// The root's class name, read from the start of a plain binary stream.
static std::string RootClassName(std::string_view stream) {
  // Reading starts behind the signature, which the caller has already compared. The optional
  // prefix must be consumed first, since the class name follows it.
  TBinaryInput input(stream, FilerSignature.size());
  TFilerFlags flags;
  std::int32_t childPos;
  ReadFilerPrefix(input, flags, childPos);
  return input.ReadShortString();
}

static TFormResult<std::string> ResourceOfBinary(std::string_view binary) {
  return CatchFormErrors<std::string>([&] {
    if (binary.substr(0, FilerSignature.size()) != FilerSignature) {
      TFormResult<TResHeader> header = ReadResHeader(binary);
      if (!header) ThrowFormError(header.Error().Kind, header.Error().Message);
      // Drops whatever follows the form's data: a header of 40 bytes with a data size of 100 keeps
      // the first 140 bytes.
      return std::string(binary.substr(0, header.Value().HeaderSize + header.Value().DataSize));
    }
    const std::string className = RootClassName(binary);
    // The header's name ends at a zero byte, so a class name holding one cannot be stored.
    if (className.find('\0') != std::string::npos) ThrowReadError("The root's class name holds a zero byte");
    // The header takes a 32-bit size, and the cast below would silently cut a larger one.
    if (binary.size() > std::numeric_limits<std::uint32_t>::max()) ThrowReadError("Form stream too large");
    return WriteResHeader(className, static_cast<std::uint32_t>(binary.size())) + std::string(binary);
  });
}

TFormResult<std::string> ObjectTextToResource(std::string_view input, TStreamOriginalFormat& format,
                                              TFormTextBounds bounds) {
  // Set before any step that can fail, so the caller learns the input's kind along with an error.
  format = TestStreamFormat(input);
  switch (format) {
    case sofBinary:
      return ResourceOfBinary(input);
    case sofText: {
      TFormResult<TFormObject> root = ReadFormText(input, bounds);
      if (!root) return root.Error();
      TFormResult<std::string> binary = WriteFormBinary(root.Value());
      if (!binary) return binary;
      // The stream just written begins with the signature, so this call takes the branch that puts
      // a header in front.
      return ResourceOfBinary(binary.Value());
    }
    case sofUnknown:
      break;
  }
  return InvalidFormat();
}

TFormResult<std::string> ObjectBinaryToText(std::string_view binary) {
  TFormResult<TFormObject> root = ReadFormBinary(binary);
  if (!root) return root.Error();
  return WriteFormText(root.Value());
}

TFormResult<std::string> FormToText(std::string_view bytes) {
  switch (TestStreamFormat(bytes)) {
    case sofBinary:
      return ObjectBinaryToText(bytes);
    case sofText: {
      TFormResult<TFormObject> root = ReadFormText(bytes);
      if (!root) return root.Error();
      return WriteFormText(root.Value());
    }
    case sofUnknown:
      break;
  }
  return InvalidFormat();
}
