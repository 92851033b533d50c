#include "CodePage.h"

#include <uchardet/uchardet.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <memory>

#include "DisplayText.h"

namespace {

// The detector learns from the lines that hold bytes above 127; the rest is ASCII and tells
// nothing. At most this much of those lines is fed to it.
constexpr std::size_t MaxDetectorBytes = 1 << 20;

struct TDetectorDeleter {
  void operator()(uchardet* detector) const { uchardet_delete(detector); }
};

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

QByteArray WindowsCodePageName(int codePage) { return "windows-" + QByteArray::number(codePage); }

bool IsKnownCodePage(const QByteArray& name) {
  if (name.isEmpty()) return false;
  return QStringDecoder(name.constData()).isValid() && QStringEncoder(name.constData()).isValid();
}

std::optional<QByteArray> CodePageOfDetectorAnswer(const std::string& answer) {
  const std::string name = UpperAscii(answer);
  if (name.empty() || name == "ASCII" || name == "UTF-8") return std::nullopt;
  if (name == "ISO-8859-1" || name == "ISO-8859-15") return WindowsCodePageName(1252);
  if (name == "ISO-8859-2") return WindowsCodePageName(1250);
  if (name == "ISO-8859-5") return WindowsCodePageName(1251);
  // Only the Windows code pages: short texts draw answers such as MAC-CENTRALEUROPE that no
  // C++Builder tree is written in.
  if (name.rfind("WINDOWS-", 0) != 0) return std::nullopt;
  const QByteArray known = QByteArray::fromStdString(answer).toLower();
  if (!IsKnownCodePage(known)) return std::nullopt;
  return known;
}

std::optional<QByteArray> DetectCodePage(const char* data, std::size_t size) {
  std::unique_ptr<uchardet, TDetectorDeleter> detector(uchardet_new());
  if (!detector) return std::nullopt;
  std::size_t fed = 0;
  for (std::size_t start = 0; start < size && fed < MaxDetectorBytes;) {
    const void* lineFeed = std::memchr(data + start, '\n', size - start);
    const std::size_t end = lineFeed ? static_cast<const char*>(lineFeed) - data + 1 : size;
    const bool highByte = std::any_of(data + start, data + end,
                                      [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (highByte) {
      const std::size_t length = std::min(end - start, MaxDetectorBytes - fed);
      if (uchardet_handle_data(detector.get(), data + start, length) != 0) break;
      fed += length;
    }
    start = end;
  }
  uchardet_data_end(detector.get());
  const char* answer = uchardet_get_charset(detector.get());
  return CodePageOfDetectorAnswer(answer ? answer : "");
}

QByteArray LegacyCodePageOf(const char* data, std::size_t size, int fallbackCodePage) {
  if (std::optional<QByteArray> detected = DetectCodePage(data, size)) return *detected;
  const QByteArray fallback = WindowsCodePageName(fallbackCodePage);
  return IsKnownCodePage(fallback) ? fallback : WindowsCodePageName(1252);
}

QString DecodeCodePage(const QByteArray& name, const char* data, std::size_t size) {
  // Our own table for the common case: it maps the five unassigned bytes too.
  if (name == WindowsCodePageName(1252) || !IsKnownCodePage(name)) return DecodeWindows1252(data, size);
  QStringDecoder decoder(name.constData());
  return decoder.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
}

std::optional<std::string> EncodeCodePage(const QByteArray& name, const QString& text) {
  if (name == WindowsCodePageName(1252) || !IsKnownCodePage(name)) return EncodeWindows1252(text);
  QStringEncoder encoder(name.constData());
  const QByteArray bytes = encoder.encode(text);
  // A converter may put a substitute in for what the code page lacks: only a text that comes
  // back unchanged was held whole.
  if (encoder.hasError() || DecodeCodePage(name, bytes.constData(), bytes.size()) != text)
    return std::nullopt;
  return bytes.toStdString();
}
