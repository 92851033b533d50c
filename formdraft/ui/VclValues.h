#pragma once
// Reading the values of a streamed form as the draft's controls need them.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "Value.h"

// What a draft turns into widgets is bounded, so that any form file the loader accepts
// (64 MiB) shows in moments: the first items of a longer list are kept, the rest dropped.
inline constexpr int MaxDraftComponents = 10000;  // components made; the rest is read and dropped
inline constexpr int MaxDraftItems = 10000;
inline constexpr int MaxDraftProperties = 10000;  // properties of one component applied       // list and combo items, tree and list view items
inline constexpr int MaxDraftRadioItems = 1000;   // a radio group's buttons, a widget each
inline constexpr int MaxDraftMenuItems = 10000;   // menu items shown in a menu
inline constexpr int MaxDraftTextLength = 65536;  // characters of one text (a caption, an item)
inline constexpr int MaxDraftMemoText = 1 << 20;  // characters of a memo's lines together

// An integer value.
std::optional<std::int64_t> IntegerOf(const TValue& value);
std::optional<bool> BooleanOf(const TValue& value);
// A string value for display: byte strings as UTF-8 when valid, else Windows-1252; at most
// MaxDraftTextLength characters.
std::optional<QString> TextOf(const TValue& value);
// An identifier (an enumeration value such as alClient).
std::optional<std::string> IdentOf(const TValue& value);
// A list of strings (Lines.Strings, Items.Strings): its first maxItems.
std::optional<QStringList> StringsOf(const TValue& value, int maxItems);
// A set's elements, or null when the value is not a set.
const std::vector<std::string>* SetOf(const TValue& value);

// TColor values: $00BBGGRR, a colour identifier (clBtnFace, clNavy, ...) or a system colour
// ($80000000 or $FF000000 plus the system colour index). Null for clNone, clDefault and
// values that are no colour.
std::optional<QColor> ColorOfTColor(std::int64_t color);
std::optional<QColor> ColorOf(const TValue& value);
// The TColor a value names (an integer or a colour identifier), or null.
std::optional<std::int64_t> TColorOf(const TValue& value);
// The colour the VCL uses where no colour is set (clNone, 0x1FFFFFFF).
inline constexpr std::int64_t clNone = 0x1FFFFFFF;
// clBtnFace.
QColor ButtonFaceColor();

// A caption without its accelerator marks: a lone '&' is dropped, "&&" gives one '&'.
QString WithoutAccelerator(const QString& caption);

// Pictures from a form: Picture.Data (a short string naming the graphic class, then the
// class's stream: for TBitmap a 32-bit length and a .bmp file) and Glyph.Data (a 32-bit length
// and a .bmp file). Null when the data is not such a bitmap, when its stated size does not
// fit the data, or when the bitmap is larger than MaxPicturePixels on a side.
inline constexpr int MaxPicturePixels = 4096;
std::optional<QImage> PictureOfData(const std::string& data);
std::optional<QImage> GlyphOfData(const std::string& data);
std::optional<QImage> BitmapOfBmpFile(const std::string& bmp);

// A TImageList's Bitmap: the common controls' image-list stream, a 28-byte header ("IL",
// version, image count, maximum, growth, the width and height of one image, background
// colour, flags, overlays), a bitmap holding the images side by side in rows and, when the
// flags hold ILC_MASK, a monochrome mask whose set bits are transparent. Null when a stated
// size or count does not fit the data; at most maxImages images.
std::optional<std::vector<QImage>> ImagesOfImageList(const std::string& data, int maxImages);
