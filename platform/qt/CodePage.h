#pragma once
// Legacy code pages of file contents. A file that is no valid UTF-8 is in a Windows code page
// that differs from tree to tree and file to file (Western 1252, Cyrillic 1251, Central
// European 1250, ...): it is detected per file, falling back to the "LegacyCodePage" setting
// when detection is unsure. Code pages are named as Qt's decoders know them ("windows-1251").
#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

// "windows-N" for a Windows code page number.
QByteArray WindowsCodePageName(int codePage);

// True when Qt can decode (and encode) the code page.
bool IsKnownCodePage(const QByteArray& name);

// The code page that the detector names for a text, mapped to its Windows superset where it
// names an ISO one (ISO-8859-1 and -15 to windows-1252, -2 to windows-1250, -5 to
// windows-1251); nothing when it is unsure (ASCII, no answer, a code page other than the
// Windows ones, or one Qt cannot decode).
std::optional<QByteArray> CodePageOfDetectorAnswer(const std::string& answer);
std::optional<QByteArray> DetectCodePage(const char* data, std::size_t size);

// The code page to show a text that is no valid UTF-8 in: the detected one, else the
// fallback code page (a Windows code page number), else windows-1252.
QByteArray LegacyCodePageOf(const char* data, std::size_t size, int fallbackCodePage);

QString DecodeCodePage(const QByteArray& name, const char* data, std::size_t size);
// The bytes of text in the code page; nothing when the code page cannot hold all of it (a
// caller that writes a file refuses then, never replaces a character).
std::optional<std::string> EncodeCodePage(const QByteArray& name, const QString& text);
