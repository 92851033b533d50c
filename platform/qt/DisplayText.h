#pragma once
// File names and short texts are bytes; for display they are decoded per text: valid UTF-8 as
// UTF-8, anything else as Windows-1252, the legacy code page of most C++Builder trees. (File
// contents are shown in their own code page: CodePage.h.)
#include <QString>
#include <optional>
#include <string>

bool IsValidUtf8(const char* data, std::size_t size);
QString DecodeWindows1252(const char* data, std::size_t size);
QString DisplayText(const std::string& bytes);
// The Windows-1252 bytes of a text; nothing when the code page lacks one of its characters.
std::optional<std::string> EncodeWindows1252(const QString& text);
QString DisplayText(const char* data, std::size_t size);
