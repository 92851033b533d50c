#pragma once
// Which representation a form file is in, from its first bytes.
#include <string_view>

enum TStreamOriginalFormat { sofUnknown, sofBinary, sofText };

// sofBinary for a stream that starts with the signature 'TPF0', or for one behind a form
// resource header; sofText when, after an optional UTF-8 byte order mark and blanks, the
// data starts with the keyword object, inherited or inline (any case) and a blank;
// sofUnknown for anything else.
TStreamOriginalFormat TestStreamFormat(std::string_view data);
