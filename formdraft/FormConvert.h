#pragma once
// Conversions between the representations of a form file, in the roles of the VCL's
// ObjectTextToBinary, ObjectTextToResource and ObjectBinaryToText.
#include <cstdint>
#include <string>
#include <string_view>

#include "FormError.h"
#include "FormText.h"
#include "StreamFormat.h"

// Text to the plain binary stream ('TPF0' ...).
TFormResult<std::string> ObjectTextToBinary(std::string_view text);

// Text or binary input to a binary stream behind a resource header (type RT_RCDATA, named
// after the root's class in upper case). Binary input is taken as it is: a plain stream gets
// the header put in front, a resource is kept (up to the end of its stream). format is set to
// the input's representation (sofUnknown when it is neither, which is an error). Text input
// is read within bounds (for a display that shows no more; FormText.h).
TFormResult<std::string> ObjectTextToResource(std::string_view input, TStreamOriginalFormat& format,
                                              TFormTextBounds bounds = {});

// A binary stream, plain or behind a resource header, to text.
TFormResult<std::string> ObjectBinaryToText(std::string_view binary);

// Any form file (binary, resource or text) as text, for `tarnwick form --to-text`. Text input
// is parsed and written again in this layout.
TFormResult<std::string> FormToText(std::string_view bytes);
