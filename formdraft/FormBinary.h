#pragma once
// The binary representation of a form: 'TPF0', then the root object. Readers throw EFormError
// (EReadError) on any fault of the stream; the TFormResult functions catch it.
#include <string>
#include <string_view>

#include "BinaryInput.h"
#include "FormError.h"
#include "FormObject.h"
#include "Value.h"

inline constexpr std::string_view FilerSignature = "TPF0";

// One value: its type byte and its data, nested values included.
// A list or a collection keeps its first maxListItems items (nested ones too); the others
// are read, so the stream is checked all the same, and dropped.
TValue ReadFormValue(TBinaryInput& input, size_t maxListItems = SIZE_MAX);
// The prefix byte of an object, when there is one, and its child position.
void ReadFilerPrefix(TBinaryInput& input, TFilerFlags& flags, std::int32_t& childPos);
// An integer value of type vaInt8, vaInt16 or vaInt32 (a child position or an order index).
std::int32_t ReadSmallInteger(TBinaryInput& input);
// One object with its properties and children; no signature.
TFormObject ReadFormObject(TBinaryInput& input);

// Writers throw EFormError for what the format cannot hold (a name over 255 bytes, an empty
// property name, a value of type vaNull).
void WriteFormValue(std::string& out, const TValue& value);
void WriteFormObject(std::string& out, const TFormObject& object);

// A whole binary form: the plain stream or the stream behind a resource header.
TFormResult<TFormObject> ReadFormBinary(std::string_view data);
// The plain stream of a form, signature first.
TFormResult<std::string> WriteFormBinary(const TFormObject& root);
