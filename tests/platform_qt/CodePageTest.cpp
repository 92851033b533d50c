// Texts that are bytes: the UTF-8 test, Windows-1252 and the detected code pages of file
// contents, and encoding that refuses what a code page cannot hold.
#include <gtest/gtest.h>

#include <QStringDecoder>

#include "CodePage.h"
#include "DisplayText.h"

namespace {

QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

// Turns the refusal to encode into a visible text, so one string comparison covers both outcomes.
std::string InCodePage(const char* codePage, const char* utf8) {
  return EncodeCodePage(codePage, FromUtf8(utf8)).value_or("<not held>");
}

}  // namespace

TEST(IsValidUtf8, AgreesWithTheDecoderByteForByte) {
  const std::string cases[] = {
      "", "plain", "caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "a\0b",
      "caf\xE9",              // Windows-1252
      "\xC0\x80",             // overlong NUL
      "\xE0\x80\xAF",         // overlong three-byte
      "\xED\xA0\x80",         // a surrogate
      "\xF4\x90\x80\x80",     // above U+10FFFF
      "\xF8\x88\x80\x80\x80",  // five bytes
      "\xC3",                 // cut short
      "\xE2\x82",             // cut short
      "\x80",                 // a lone continuation byte
      "\xE2\x28\xA1",         // a bad continuation byte
  };
  for (const std::string& text : cases) {
    // Many of the cases are not printable text, so a failure shows their bytes in hex.
    SCOPED_TRACE(QByteArray::fromStdString(text).toHex().toStdString());
    // Stateless makes the decoder report a sequence cut short at the end as an error. Otherwise it
    // would keep the bytes and wait for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(QByteArrayView(text.data(), qsizetype(text.size())));
    EXPECT_EQ(IsValidUtf8(text.data(), text.size()), !decoder.hasError());
  }
}

TEST(CodePage, EncodingRefusesWhatTheCodePageCannotHold) {
  // In Windows-1252 the e with acute accent is the single byte E9 and the euro sign is 80.
  EXPECT_EQ(EncodeWindows1252(FromUtf8("caf\xC3\xA9 \xE2\x82\xAC")), std::string("caf\xE9 \x80"));
  // A character the code page lacks gives no result at all; nothing is replaced by a question
  // mark.
  EXPECT_EQ(EncodeWindows1252(FromUtf8("\xD0\x96")), std::nullopt);  // Cyrillic Zhe
  EXPECT_EQ(InCodePage("windows-1251", "\xD0\x9F\xD1\x80\xD0\xB8"), "\xCF\xF0\xE8");  // "При"
  EXPECT_EQ(InCodePage("windows-1250", "\xC5\xBE\xC4\x8F"), "\x9E\xEF");            // "žď"
  EXPECT_EQ(InCodePage("windows-1251", "\xC5\xBE"), "<not held>");                  // "ž"
  EXPECT_EQ(InCodePage("windows-1250", "\xD0\x9F"), "<not held>");
  EXPECT_EQ(InCodePage("windows-1252", "\xD0\x9F"), "<not held>");
}

TEST(CodePage, DetectorAnswersMapToWindowsCodePagesOrUnsure) {
  // Detector names of the ISO family are answered with a Windows code page: ISO-8859-1 and
  // ISO-8859-15 both become windows-1252. Plain ASCII, UTF-8 and names outside the mapping give no
  // answer.
  const std::pair<const char*, const char*> cases[] = {
      {"WINDOWS-1251", "windows-1251"}, {"WINDOWS-1250", "windows-1250"},
      {"ISO-8859-1", "windows-1252"},   {"ISO-8859-15", "windows-1252"},
      {"ISO-8859-2", "windows-1250"},   {"ISO-8859-5", "windows-1251"},
      {"ASCII", ""},                    {"", ""},
      {"UTF-8", ""},                    {"MAC-CENTRALEUROPE", ""},
      {"WINDOWS-99999", ""},
  };
  for (const auto& [answer, codePage] : cases) {
    SCOPED_TRACE(answer);
    // An empty array stands for "no answer", matching the empty strings in the table.
    EXPECT_EQ(CodePageOfDetectorAnswer(answer).value_or(QByteArray()), QByteArray(codePage));
  }
}

TEST(CodePage, CyrillicAndCentralEuropeanSourcesAreDetected) {
  const std::pair<const char*, const char*> cases[] = {
      {"windows-1251",
       "// Модуль главной формы: открывает файл\n"
       "ShowMessage(\"Привет, мир!\");\n"},
      {"windows-1250",
       "// Hlavní formulář: otevře soubor. Příliš žluťoučký kůň úpěl ďábelské ódy.\n"
       "ShowMessage(\"Soubor nebyl nalezen.\");\n"},
  };
  for (const auto& [codePage, utf8] : cases) {
    SCOPED_TRACE(codePage);
    const std::string bytes = InCodePage(codePage, utf8);
    // The legacy detection is meant for bytes that are not UTF-8, so the sample must first prove
    // to be such bytes.
    ASSERT_FALSE(IsValidUtf8(bytes.data(), bytes.size()));
    // The fallback passed is 1252, which is neither expected page, so a right answer can come only
    // from detection.
    EXPECT_EQ(LegacyCodePageOf(bytes.data(), bytes.size(), 1252), QByteArray(codePage));
    EXPECT_EQ(DecodeCodePage(codePage, bytes.data(), bytes.size()), FromUtf8(utf8));
  }
}

TEST(CodePage, UnsureDetectionFallsBackToTheSetting) {
  const std::string bytes = "\x80\x81\n";  // the detector names nothing for these
  EXPECT_EQ(DetectCodePage(bytes.data(), bytes.size()), std::nullopt);
  // With no detected page, the number from the setting decides.
  EXPECT_EQ(LegacyCodePageOf(bytes.data(), bytes.size(), 1251), QByteArray("windows-1251"));
  EXPECT_EQ(LegacyCodePageOf(bytes.data(), bytes.size(), 1252), QByteArray("windows-1252"));
  // A setting no decoder knows gives Windows-1252.
  EXPECT_EQ(LegacyCodePageOf(bytes.data(), bytes.size(), 12345), QByteArray("windows-1252"));
  // Byte 80 is the euro sign. Windows-1252 assigns no character to byte 81, which is decoded to
  // the control character U+0081 instead of being lost.
  EXPECT_EQ(DecodeCodePage("windows-1252", bytes.data(), bytes.size()), FromUtf8("\xE2\x82\xAC\xC2\x81\n"));
}
