#pragma once
// UTF-8, UTF-16 and Windows-1252 conversions used by the form's string values.
#include <optional>
#include <string>

void AppendUtf8(std::string& out, char32_t code);
// The code points of strict UTF-8 (no overlong forms, no surrogates), or nothing.
std::optional<std::u32string> DecodeUtf8(const std::string& bytes);
// UTF-16 code units of a code point (a surrogate pair above U+FFFF).
void AppendUtf16(std::u16string& out, char32_t code);
// The Unicode code of a Windows-1252 byte; the five bytes it leaves undefined map to themselves.
char32_t Windows1252ToCode(unsigned char byte);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& units);
