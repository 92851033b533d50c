/*
 * Converts values read from a form into Qt types: numbers, texts, string lists, colours and
 * images. A conversion that does not fit the value's type or data gives an empty result, which
 * callers take as a refusal of the property. Colours pass through TColorOf, which yields the
 * number, and ColorOfTColor, which maps it to RGB or to the application palette. Image data goes
 * through header checks first, and the image list reader then cuts one large bitmap into cells and
 * applies the mask. The byte readers check no bounds, so each caller must have checked the length.
 */
#include "VclValues.h"

#include <QApplication>
#include <QPalette>
#include <cstring>
#include <map>

#include "DisplayText.h"

std::optional<std::int64_t> IntegerOf(const TValue& value) {
  if (!value.IsInteger()) return std::nullopt;
  return value.Int;
}

// Only the two boolean value types count; an integer 0 or 1 gives nullopt.
std::optional<bool> BooleanOf(const TValue& value) {
  if (value.Type == vaTrue) return true;
  if (value.Type == vaFalse) return false;
  return std::nullopt;
}

std::optional<QString> TextOf(const TValue& value) {
  // Four bytes at most per character: the cut leaves at least MaxDraftTextLength of them.
  constexpr size_t maxBytes = 4 * MaxDraftTextLength;
  // Limits the work before decoding. If the cut falls inside a three-byte character, it moves back
  // one or two bytes to that character's start.
  size_t length = std::min(value.Bytes.size(), maxBytes);
  // A cut UTF-8 text stays valid UTF-8: the cut goes before a character's first byte.
  if (length < value.Bytes.size())
    while (length > 0 && (static_cast<unsigned char>(value.Bytes[length]) & 0xC0) == 0x80) --length;
  const std::string_view bytes(value.Bytes.data(), length);
  QString text;
  switch (value.Type) {
    case vaString:
    case vaLString: text = DisplayText(bytes.data(), bytes.size()); break;
    case vaWString:
      text = QString::fromUtf16(value.Wide.data(),
                                static_cast<qsizetype>(std::min<size_t>(value.Wide.size(), MaxDraftTextLength)));
      break;
    case vaUTF8String: text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); break;
    default: return std::nullopt;
  }
  // The byte limit alone is not enough: plain ASCII cut at 4 * MaxDraftTextLength bytes still
  // gives four times the permitted length.
  if (text.size() > MaxDraftTextLength) text.truncate(MaxDraftTextLength);
  return text;
}

std::optional<std::string> IdentOf(const TValue& value) {
  if (value.Type != vaIdent) return std::nullopt;
  return value.Bytes;
}

// One item that is not text refuses the whole list, but items past maxItems are dropped without
// being looked at.
std::optional<QStringList> StringsOf(const TValue& value, int maxItems) {
  if (value.Type != vaList) return std::nullopt;
  QStringList lines;
  for (const TValue& item : value.List) {
    if (lines.size() >= maxItems) break;
    std::optional<QString> text = TextOf(item);
    if (!text) return std::nullopt;
    lines << *text;
  }
  return lines;
}

// Points into value, so the result must not be used after value is gone or changed. Null means
// that it is no set, while an empty set gives a pointer to an empty vector.
const std::vector<std::string>* SetOf(const TValue& value) { return value.Type == vaSet ? &value.Names : nullptr; }

namespace {

// The Windows system colour indexes a form may name, mapped to the palette's roles.
std::optional<QColor> SystemColor(int index) {
  // Fetched on each call, so a changed application palette shows in the next lookup.
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 0: return QColor(200, 200, 200);                          // COLOR_SCROLLBAR
    case 1: return palette.color(QPalette::Window);                // COLOR_BACKGROUND
    case 2: return palette.color(QPalette::Highlight);             // COLOR_ACTIVECAPTION
    case 3: return palette.color(QPalette::Mid);                   // COLOR_INACTIVECAPTION
    case 4: return palette.color(QPalette::Button);                // COLOR_MENU
    case 5: return palette.color(QPalette::Base);                  // COLOR_WINDOW
    case 6: return palette.color(QPalette::Shadow);                // COLOR_WINDOWFRAME
    case 7: return palette.color(QPalette::ButtonText);            // COLOR_MENUTEXT
    case 8: return palette.color(QPalette::Text);                  // COLOR_WINDOWTEXT
    case 9: return palette.color(QPalette::HighlightedText);       // COLOR_CAPTIONTEXT
    case 10: return palette.color(QPalette::Mid);                  // COLOR_ACTIVEBORDER
    case 11: return palette.color(QPalette::Mid);                  // COLOR_INACTIVEBORDER
    case 12: return palette.color(QPalette::Dark);                 // COLOR_APPWORKSPACE
    case 13: return palette.color(QPalette::Highlight);            // COLOR_HIGHLIGHT
    case 14: return palette.color(QPalette::HighlightedText);      // COLOR_HIGHLIGHTTEXT
    case 15: return palette.color(QPalette::Button);               // COLOR_BTNFACE
    case 16: return palette.color(QPalette::Dark);                 // COLOR_BTNSHADOW
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);  // COLOR_GRAYTEXT
    case 18: return palette.color(QPalette::ButtonText);           // COLOR_BTNTEXT
    case 19: return palette.color(QPalette::Mid);                  // COLOR_INACTIVECAPTIONTEXT
    case 20: return palette.color(QPalette::Light);                // COLOR_BTNHIGHLIGHT
    case 21: return palette.color(QPalette::Shadow);               // COLOR_3DDKSHADOW
    case 22: return palette.color(QPalette::Midlight);             // COLOR_3DLIGHT
    case 23: return palette.color(QPalette::ToolTipText);          // COLOR_INFOTEXT
    case 24: return palette.color(QPalette::ToolTipBase);          // COLOR_INFOBK
    // Index 25 has no entry and ends in the default, in step with the gap in ColorIdents.
    case 26: return palette.color(QPalette::Link);                 // COLOR_HOTLIGHT
    case 27: return palette.color(QPalette::Highlight);            // COLOR_GRADIENTACTIVECAPTION
    case 28: return palette.color(QPalette::Mid);                  // COLOR_GRADIENTINACTIVECAPTION
    case 29: return palette.color(QPalette::Highlight);            // COLOR_MENUHILIGHT
    case 30: return palette.color(QPalette::Button);               // COLOR_MENUBAR
    default: return std::nullopt;
  }
}

// The colour identifiers, as TColor values.
const std::map<std::string, std::int64_t, std::less<>>& ColorIdents() {
  // Built on first use and then kept. The keys are lower case, because TColorOf lowers a name
  // before it searches.
  static const std::map<std::string, std::int64_t, std::less<>> idents = [] {
    std::map<std::string, std::int64_t, std::less<>> map = {
        {"clblack", 0x000000},   {"clmaroon", 0x000080}, {"clgreen", 0x008000},  {"clolive", 0x008080},
        {"clnavy", 0x800000},    {"clpurple", 0x800080}, {"clteal", 0x808000},   {"clgray", 0x808080},
        {"clsilver", 0xC0C0C0},  {"clred", 0x0000FF},    {"cllime", 0x00FF00},   {"clyellow", 0x00FFFF},
        {"clblue", 0xFF0000},    {"clfuchsia", 0xFF00FF}, {"claqua", 0xFFFF00},  {"clwhite", 0xFFFFFF},
        {"clltgray", 0xC0C0C0},  {"cldkgray", 0x808080}, {"clmoneygreen", 0xC0DCC0},
        {"clskyblue", 0xF0CAA6}, {"clcream", 0xF0FBFF},  {"clmedgray", 0xA4A0A0},
        {"clnone", 0x1FFFFFFF},  {"cldefault", 0x20000000}};
    // The place in this array is the system colour index, so the order must stay and the null has
    // to hold place 25.
    const char* const system[] = {"clScrollBar", "clBackground", "clActiveCaption", "clInactiveCaption",
                                  "clMenu", "clWindow", "clWindowFrame", "clMenuText", "clWindowText",
                                  "clCaptionText", "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",
                                  "clHighlight", "clHighlightText", "clBtnFace", "clBtnShadow", "clGrayText",
                                  "clBtnText", "clInactiveCaptionText", "clBtnHighlight", "cl3DDkShadow",
                                  "cl3DLight", "clInfoText", "clInfoBk", nullptr, "clHotLight",
                                  "clGradientActiveCaption", "clGradientInactiveCaption", "clMenuHighlight",
                                  "clMenuBar"};
    for (int index = 0; index < static_cast<int>(std::size(system)); ++index) {
      if (!system[index]) continue;
      std::string name = system[index];
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // clBtnFace is at place 15 and so becomes 0x8000000F. The 64-bit constant keeps the number
      // positive.
      map[name] = 0x80000000LL + index;
    }
    return map;
  }();
  return idents;
}

}  // namespace

std::optional<QColor> ColorOfTColor(std::int64_t color) {
  // Cutting to 32 bits makes the signed and unsigned spellings equal: -2147483633 and 0x8000000F
  // both give index 15.
  const std::uint32_t bits = static_cast<std::uint32_t>(color);
  const std::uint32_t high = bits >> 24;
  if (high == 0x80 || high == 0xFF) return SystemColor(static_cast<int>(bits & 0xFFFFFF));
  if (high != 0 && high != 0x02) return std::nullopt;  // clNone, clDefault, palette indexes
  // Red is in the lowest byte, the reverse of the usual RGB notation: 0x0080FF is red 255, green
  // 128, blue 0.
  return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

// Integers pass through unchecked, and clNone and clDefault also give a number here; it is
// ColorOfTColor that turns those two into nullopt.
std::optional<std::int64_t> TColorOf(const TValue& value) {
  if (value.IsInteger()) return value.Int;
  if (value.Type != vaIdent) return std::nullopt;
  std::string name = value.Bytes;
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto found = ColorIdents().find(name);
  if (found == ColorIdents().end()) return std::nullopt;
  return found->second;
}

std::optional<QColor> ColorOf(const TValue& value) {
  std::optional<std::int64_t> color = TColorOf(value);
  if (!color) return std::nullopt;
  return ColorOfTColor(*color);
}

// Index 15 has a case in SystemColor, so the dereference has a value; removing that case would
// break this.
QColor ButtonFaceColor() { return *SystemColor(15); }

// A single ampersand is dropped and a double one becomes one: "&Save && Exit" gives "Save & Exit".
// One at the very end is dropped too.
QString WithoutAccelerator(const QString& caption) {
  QString text;
  text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      text += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      text += '&';
      ++i;
    }
  }
  return text;
}

namespace {

// Reads the lowest byte first, so 36 04 00 00 in hex gives 0x436. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended. The caller must make sure that four bytes are
// there.
std::uint32_t ReadUInt32(const std::string& data, size_t offset) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data[offset + i]);
  return value;
}

std::int32_t ReadInt32(const std::string& data, size_t offset) {
  return static_cast<std::int32_t>(ReadUInt32(data, offset));
}

// A 32-bit length, then that many bytes: the .bmp file.
std::optional<std::string> LengthPrefixedBmp(const std::string& data) {
  if (data.size() < 4) return std::nullopt;
  const std::uint32_t length = ReadUInt32(data, 0);
  // The subtraction cannot wrap, as at least four bytes are known to exist. Twelve bytes with a
  // stated length of 10 are refused, since only 8 follow; surplus bytes after the bitmap are
  // ignored.
  if (length > data.size() - 4) return std::nullopt;
  return data.substr(4, length);
}

}  // namespace

// The header is checked before the image reader sees the data, so a bitmap that claims a
// huge size is refused without allocating anything.
std::optional<QImage> BitmapOfBmpFile(const std::string& bmp) {
  constexpr size_t FileHeader = 14;
  if (bmp.size() < FileHeader + 16 || bmp[0] != 'B' || bmp[1] != 'M') return std::nullopt;
  const std::uint32_t infoSize = ReadUInt32(bmp, FileHeader);
  std::int64_t width = 0;
  std::int64_t height = 0;
  if (infoSize == 12) {  // OS/2 core header: 16-bit sizes
    width = static_cast<unsigned char>(bmp[18]) | (static_cast<unsigned char>(bmp[19]) << 8);
    height = static_cast<unsigned char>(bmp[20]) | (static_cast<unsigned char>(bmp[21]) << 8);
  } else if (infoSize >= 40 && bmp.size() >= FileHeader + 24) {
    // The condition above guarantees 38 bytes, enough for both sizes, which end at byte 26.
    width = ReadInt32(bmp, 18);
    height = ReadInt32(bmp, 22);
    // A negative height marks rows stored from the top down. In 64 bits even the lowest 32-bit
    // value can be negated without overflow.
    if (height < 0) height = -height;
  } else {
    return std::nullopt;
  }
  // The limit applies to each side separately, not to their product.
  if (width <= 0 || height <= 0 || width > MaxPicturePixels || height > MaxPicturePixels) return std::nullopt;
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(bmp.data()), static_cast<int>(bmp.size()), "BMP"))
    return std::nullopt;
  return image;
}

namespace {

std::uint16_t ReadUInt16(const std::string& data, size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(data[offset]) |
                                    (static_cast<unsigned char>(data[offset + 1]) << 8));
}

// The bytes of the .bmp file at offset, by its own headers (the image list's writer leaves
// the file header's size field wrong): the bits' offset, then rows of the stated width,
// height and depth. Zero when the headers do not fit the data or are no plain bitmap.
size_t BmpFileSize(const std::string& data, size_t offset) {
  constexpr size_t Headers = 14 + 40;
  if (data.size() < offset + Headers || data[offset] != 'B' || data[offset + 1] != 'M') return 0;
  const std::uint32_t bitsOffset = ReadUInt32(data, offset + 10);
  const std::int32_t width = ReadInt32(data, offset + 18);
  const std::int32_t height = ReadInt32(data, offset + 22);
  const std::uint16_t depth = ReadUInt16(data, offset + 28);
  const std::uint32_t compression = ReadUInt32(data, offset + 30);
  if (width <= 0 || height == 0 || width > MaxPicturePixels || std::abs(height) > MaxPicturePixels) return 0;
  if (compression != 0 || (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32))
    return 0;
  // Rows are padded to whole 32-bit units: 10 pixels at 24 bits are 240 bits, so (240 + 31) / 32 *
  // 4 gives 32 bytes rather than 30.
  const size_t stride = (static_cast<size_t>(width) * depth + 31) / 32 * 4;
  const size_t size = static_cast<size_t>(bitsOffset) + stride * static_cast<size_t>(std::abs(height));
  // Pixel data that would start inside the headers, or end beyond the data, does not count as a
  // bitmap.
  if (bitsOffset < Headers || size > data.size() - offset) return 0;
  return size;
}

// A 32-bit bitmap whose fourth bytes hold alpha (as 32-bit image lists store them; Qt's reader
// drops that byte); null when every alpha byte is 0, which is a plain RGB bitmap.
std::optional<QImage> AlphaBitmapAt(const std::string& data, size_t offset) {
  // Relies on BmpFileSize having accepted the same offset, since nothing below checks the length
  // again.
  if (ReadUInt16(data, offset + 28) != 32) return std::nullopt;
  const std::uint32_t bitsOffset = ReadUInt32(data, offset + 10);
  const int width = ReadInt32(data, offset + 18);
  const int height = ReadInt32(data, offset + 22);
  const int rows = std::abs(height);
  QImage image(width, rows, QImage::Format_ARGB32);
  bool alpha = false;
  for (int row = 0; row < rows; ++row) {
    // At 32 bits a pixel fills a whole unit, so rows have no padding and width * 4 is the full
    // stride.
    const char* bits = data.data() + offset + bitsOffset + static_cast<size_t>(row) * width * 4;
    const int y = height > 0 ? rows - 1 - row : row;  // bottom-up unless the height is negative
    for (int x = 0; x < width; ++x) {
      const auto byte = [&](int i) { return static_cast<unsigned char>(bits[4 * x + i]); };
      // The file stores blue, green, red, alpha, while qRgba takes red first.
      image.setPixel(x, y, qRgba(byte(2), byte(1), byte(0), byte(3)));
      alpha = alpha || byte(3) != 0;
    }
  }
  // Keeping the image here would make a plain RGB bitmap fully transparent, so BmpAt decodes it
  // with Qt's reader instead.
  if (!alpha) return std::nullopt;
  return image;
}

// The .bmp file at offset (size bytes, checked by BmpFileSize), decoded from a copy whose size
// field is set right.
std::optional<QImage> BmpAt(const std::string& data, size_t offset, size_t size) {
  // Tried first because the reader used below would lose the alpha values.
  if (std::optional<QImage> withAlpha = AlphaBitmapAt(data, offset)) return withAlpha;
  std::string bmp = data.substr(offset, size);
  // The size goes into bytes 2 to 5, lowest byte first: 3126 is 0xC36 and is written as 36 0C 00
  // 00.
  for (int i = 0; i < 4; ++i) bmp[2 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  return BitmapOfBmpFile(bmp);
}

}  // namespace

// The data is a 28-byte header, one bitmap holding the images side by side in rows, and, if the
// flag says so, a mask bitmap of the same size. A count of 0 gives an empty list, not a refusal.
std::optional<std::vector<QImage>> ImagesOfImageList(const std::string& data, int maxImages) {
  constexpr size_t Header = 28;
  constexpr std::uint16_t ILC_MASK = 0x0001;
  if (data.size() < Header || data[0] != 'I' || data[1] != 'L') return std::nullopt;
  const int count = ReadUInt16(data, 4);
  const int width = ReadUInt16(data, 10);
  const int height = ReadUInt16(data, 12);
  const std::uint16_t flags = ReadUInt16(data, 18);
  if (width <= 0 || height <= 0 || width > 256 || height > 256) return std::nullopt;
  // This size also tells where the mask begins, so a wrong value would make the mask unreadable.
  const size_t imageSize = BmpFileSize(data, Header);
  if (!imageSize) return std::nullopt;
  std::optional<QImage> strip = BmpAt(data, Header, imageSize);
  if (!strip) return std::nullopt;
  std::optional<QImage> mask;
  if (flags & ILC_MASK) {
    const size_t maskSize = BmpFileSize(data, Header + imageSize);
    // Equal sizes let the same cell rectangle be used on both bitmaps.
    if (!maskSize || !(mask = BmpAt(data, Header + imageSize, maskSize)) || mask->size() != strip->size())
      return std::nullopt;
  }
  // Whole cells only: a strip 70 pixels wide holds four images of 16, and the last 6 pixels are
  // unused.
  const int perRow = strip->width() / width;
  const int rows = strip->height() / height;
  // A strip narrower than one cell is refused before perRow is used as a divisor below. The count
  // check keeps each cell within the strip.
  if (perRow <= 0 || count > perRow * rows) return std::nullopt;
  std::vector<QImage> images;
  for (int i = 0; i < std::min(count, maxImages); ++i) {
    // With four 16 by 16 images in a row, image 5 is in column 1 of row 1, so its cell starts at
    // (16, 16).
    const QRect cell((i % perRow) * width, (i / perRow) * height, width, height);
    // The format must have an alpha channel, or the transparent pixels set below would be lost.
    QImage image = strip->copy(cell).convertToFormat(QImage::Format_ARGB32);
    if (mask) {
      // White in the mask means transparent and black means keep; the grey threshold of 127
      // separates them once the mask is in RGB.
      const QImage cellMask = mask->copy(cell).convertToFormat(QImage::Format_RGB32);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (qGray(cellMask.pixel(x, y)) > 127) image.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    images.push_back(std::move(image));
  }
  return images;
}

// The data has no class name in front, unlike that of PictureOfData, which strips the name and
// then calls this.
std::optional<QImage> GlyphOfData(const std::string& data) {
  std::optional<std::string> bmp = LengthPrefixedBmp(data);
  if (!bmp) return std::nullopt;
  return BitmapOfBmpFile(*bmp);
}

std::optional<QImage> PictureOfData(const std::string& data) {
  if (data.empty()) return std::nullopt;
  // The first byte is the length of the class name: for TBitmap it is 7, the name fills bytes 1 to
  // 7, and the length-prefixed bitmap starts at byte 8.
  const size_t nameLength = static_cast<unsigned char>(data[0]);
  if (nameLength + 1 > data.size()) return std::nullopt;
  const std::string className = data.substr(1, nameLength);
  // Other picture classes are refused, as only the bitmap layout is decoded here.
  if (className != "TBitmap") return std::nullopt;
  return GlyphOfData(data.substr(1 + nameLength));
}
