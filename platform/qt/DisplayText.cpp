#include "DisplayText.h"

#include <QStringDecoder>

bool IsValidUtf8(const char* data, std::size_t size) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder.decode(QByteArrayView(data, static_cast<qsizetype>(size)));
  return !decoder.hasError();
}

QString DecodeWindows1252(const char* data, std::size_t size) {
  // Bytes 0x80-0x9F differ from Latin-1; the five unassigned ones map to themselves.
  static const char16_t high[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
      0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
      0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  QString text(static_cast<qsizetype>(size), Qt::Uninitialized);
  QChar* out = text.data();
  for (std::size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(data[i]);
    out[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(high[byte - 0x80]) : QChar(byte);
  }
  return text;
}

std::string EncodeWindows1252(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar c : text) {
    const char16_t code = c.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      bytes.push_back(static_cast<char>(code));
      continue;
    }
    char byte = '?';
    for (int i = 0; i < 32; ++i)
      if (DecodeWindows1252(std::string(1, static_cast<char>(0x80 + i)).data(), 1)[0] == c)
        byte = static_cast<char>(0x80 + i);
    bytes.push_back(byte);
  }
  return bytes;
}

QString DisplayText(const char* data, std::size_t size) {
  if (IsValidUtf8(data, size)) return QString::fromUtf8(data, static_cast<qsizetype>(size));
  return DecodeWindows1252(data, size);
}

QString DisplayText(const std::string& bytes) { return DisplayText(bytes.data(), bytes.size()); }
