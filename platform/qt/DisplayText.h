#pragma once
// File names and file contents are bytes; for display they are decoded per text: valid UTF-8
// as UTF-8, anything else as Windows-1252, the legacy code page of most C++Builder trees.
#include <QString>
#include <string>

bool IsValidUtf8(const char* data, std::size_t size);
QString DecodeWindows1252(const char* data, std::size_t size);
QString DisplayText(const std::string& bytes);
QString DisplayText(const char* data, std::size_t size);
