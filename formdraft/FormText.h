#pragma once
// The text representation of a form (object ... end), as the IDE shows a form file as text.
// docs/FORMTEXT.md describes the syntax read and the layout written.
#include <cstdint>
#include <string>
#include <string_view>

#include "FormError.h"
#include "FormObject.h"

// Parses the root object of a text form; syntax errors are EParserError with their line.
// Bounds for a reader that shows a form rather than converts it: lists and collections keep
// their first MaxListItems items, objects and collection items their first MaxProperties properties, and
// the first MaxObjects objects below the root (in reading order) are kept. What is dropped is
// parsed all the same, so a syntax error still shows.
struct TFormTextBounds {
  size_t MaxListItems = SIZE_MAX;
  size_t MaxObjects = SIZE_MAX;
  size_t MaxProperties = SIZE_MAX;
};

// A UTF-8 byte order mark is skipped; what follows the root's final end is ignored.
TFormResult<TFormObject> ReadFormText(std::string_view text, TFormTextBounds bounds = {});

// Writes the form as text: LF line ends, two blanks per level. Fails (EReadError) on what the
// text cannot hold: names that are not identifiers, infinite or NaN floats, empty identifiers.
TFormResult<std::string> WriteFormText(const TFormObject& root);
