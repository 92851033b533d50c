// The palette stand-ins: colours, fonts, pictures and the properties a user sees.
#include <QBuffer>
#include <QCheckBox>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

#include "DraftTestUtil.h"
#include "VclButtons.h"
#include "VclContainers.h"
#include "VclEdits.h"
#include "VclGraphics.h"
#include "VclLabels.h"
#include "VclLists.h"
#include "VclRanges.h"
#include "VclValues.h"

namespace {

// Checks the palette from the bottom up: first the functions that turn file values into colours,
// font sizes, pictures and captions, each against a table, then one large form whose Qt widgets
// are asked for what the text gave them. Bmp, LengthPrefixed and Hex together build picture
// properties: a bitmap file, its size in front, then hex digits for the form text. Bmp's images
// are a single colour, so one pixel is enough to recognise them.
std::string Bmp(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return BmpOf(image);
}

// Puts the size in front as four bytes, least significant first: 70 bytes of data start with 46 00
// 00 00 in hex. Glyph.Data is just this; Picture.Data has a class name before it.
std::string LengthPrefixed(const std::string& data) {
  return LittleEndian(static_cast<std::uint32_t>(data.size()), 4) + data;
}

std::string Hex(const std::string& bytes) { return HexOf(bytes); }

}  // namespace

TEST(VclValues, ColorsFollowTColor) {
  const QColor face = ButtonFaceColor();
  // A TColor number holds blue, green and red from high to low, so 0x123456 is red 0x56, green
  // 0x34, blue 0x12. Names ignore case. 0x8000000F is the system colour behind clBtnFace, and the
  // entry after it is a negative number, -16777201, as a signed 32-bit value reads. clNone,
  // unknown names and unknown system indexes give no colour.
  const std::pair<TValue, std::optional<QColor>> cases[] = {
      {TValue::Integer(0x0000FF), QColor(255, 0, 0)},
      {TValue::Integer(0x123456), QColor(0x56, 0x34, 0x12)},
      {TValue::Ident("clNavy"), QColor(0, 0, 128)},
      {TValue::Ident("CLRED"), QColor(255, 0, 0)},
      {TValue::Ident("clBtnFace"), face},
      {TValue::Integer(0x8000000F), face},
      {TValue::Integer(static_cast<std::int64_t>(0xFF00000F) - (std::int64_t(1) << 32)), face},
      {TValue::Ident("clNone"), std::nullopt},
      {TValue::Ident("clNoSuchColour"), std::nullopt},
      {TValue::Integer(0x80000063), std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(ColorOf(value), expected) << value.Bytes << value.Int;
}

TEST(VclValues, FontSizeFromHeightOrSize) {
  struct TCase {
    std::optional<std::int64_t> Height, Size;
    int PixelsPerInch, Pixels;
  };
  // A negative Height is already in pixels, so -11 gives 11 at 96 pixels per inch and -15 gives 15
  // at 120. Size is in points of 1/72 inch: 12 * 96 / 72 = 16 and 9 * 120 / 72 = 15. When both are
  // given, as in the third case, Size wins.
  const TCase cases[] = {{-11, std::nullopt, 96, 11}, {std::nullopt, 12, 96, 16}, {-11, 12, 96, 16},
                         {-15, std::nullopt, 120, 15}, {std::nullopt, 9, 120, 15}};
  for (const TCase& c : cases) {
    TFontDescription font;
    font.Height = c.Height;
    font.Size = c.Size;
    EXPECT_EQ(font.Applied(QFont(), c.PixelsPerInch).pixelSize(), c.Pixels);
  }
}

TEST(VclValues, PicturesDecodeOnlyWhenTheyFit) {
  const std::string bmp = Bmp(4, 3, Qt::red);
  // Picture data starts with the class name, itself preceded by its length in one byte: 7 for
  // TBitmap.
  std::optional<QImage> picture = PictureOfData("\x07TBitmap" + LengthPrefixed(bmp));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->size(), QSize(4, 3));
  EXPECT_EQ(picture->pixelColor(1, 1), QColor(Qt::red));
  EXPECT_TRUE(GlyphOfData(LengthPrefixed(bmp)));

  std::string huge = bmp;  // a header claiming 5000 x 5000 pixels
  // A .bmp header keeps the width at offset 18 and the height at 22, low byte first. 5000 is
  // 0x1388, so 0x88 and 0x13 are written; the upper bytes are already zero because the real sides
  // are 4 and 3.
  huge[18] = static_cast<char>(5000 & 0xFF);
  huge[19] = static_cast<char>(5000 >> 8);
  huge[22] = huge[18];
  huge[23] = huge[19];
  // In turn: too many pixels claimed, a class other than TBitmap, a size larger than the 16 bytes
  // that follow it, a class name shorter than its length byte says, and no data at all.
  const std::string refused[] = {"\x07TBitmap" + LengthPrefixed(huge), "\x05TIcon" + LengthPrefixed(bmp),
                                 "\x07TBitmap" + LengthPrefixed(bmp).substr(0, 20), "\x07TBit", ""};
  for (const std::string& data : refused) EXPECT_FALSE(PictureOfData(data));
  // A doubled ampersand stands for a real one; a single one only marks the accelerator and goes.
  EXPECT_EQ(WithoutAccelerator("&Save && E&xit"), "Save & Exit");
}

TEST_F(TDraftTest, ControlsShowWhatTheFileGives) {
  const std::string bmp = Bmp(8, 8, Qt::blue);
  TDraftVForm* form = LoadBytes(FormText(
      "  ClientWidth = 500\n  ClientHeight = 400\n"
      "  Font.Height = -11\n"
      "  object Label1: TLabel\n    Caption = 'Gr'#252#223'e &Name'\n    Font.Color = clRed\n"
      "    Font.Style = [fsBold]\n  end\n"
      "  object Label2: TLabel\n    Caption = '\xE4nderung'\n  end\n"
      "  object Memo1: TMemo\n    Lines.Strings = (\n      'one'\n      'two')\n  end\n"
      "  object Check1: TCheckBox\n    Checked = True\n  end\n"
      "  object Combo1: TComboBox\n    Style = csDropDownList\n    Items.Strings = (\n      'a'\n      'b')\n"
      "    ItemIndex = 1\n  end\n"
      "  object List1: TListBox\n    Items.Strings = (\n      'x'\n      'y'\n      'z')\n  end\n"
      "  object Radio1: TRadioGroup\n    Caption = 'Mode'\n    Items.Strings = (\n      'Fast'\n      'Safe')\n"
      "    ItemIndex = 1\n  end\n"
      "  object Pages: TPageControl\n    ActivePage = Sheet2\n"
      "    object Sheet1: TTabSheet\n      Caption = 'First'\n    end\n"
      "    object Sheet2: TTabSheet\n      Caption = 'Second'\n    end\n"
      "  end\n"
      "  object Progress1: TProgressBar\n    Max = 200\n    Position = 50\n  end\n"
      "  object Track1: TTrackBar\n    Min = 10\n    Max = 400\n    Position = 100\n  end\n"
      "  object Grid1: TStringGrid\n    ColCount = 3\n    RowCount = 4\n  end\n"
      "  object Status1: TStatusBar\n    Panels = <\n      item\n        Text = 'Ready'\n        Width = 80\n"
      "      end>\n  end\n"
      "  object Image1: TImage\n    Width = 8\n    Height = 8\n    Picture.Data = {" +
      Hex("\x07TBitmap" + LengthPrefixed(bmp)) + "}\n  end\n"
      "  object BitBtn1: TBitBtn\n    Glyph.Data = {" + Hex(LengthPrefixed(bmp)) + "}\n  end\n"
      "  object Panel1: TPanel\n    Width = 30\n    Height = 30\n    Color = clNavy\n    Enabled = False\n    Tag = 7\n  end\n"));
  ASSERT_NE(form, nullptr);
  // A load error would have come up as a message box, which the fixture collects here.
  EXPECT_TRUE(Messages.empty());
  auto* label = Find<TVclLabel>(form, "Label1");
  // #252 and #223 are character codes for ü and ß, and the ampersand before Name is dropped.
  EXPECT_EQ(label->Label()->text(), QString::fromUtf8("Grüße Name"));
  EXPECT_EQ(label->Label()->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_TRUE(label->Label()->font().bold());
  EXPECT_EQ(form->font().pixelSize(), 11);
  // Here the ä is a raw byte, E4, in the file rather than a # code, so it depends on the code page
  // used for reading.
  EXPECT_EQ(Find<TVclLabel>(form, "Label2")->Label()->text(), QString::fromUtf8("änderung"));  // Windows-1252
  EXPECT_EQ(Find<TVclMemo>(form, "Memo1")->Memo()->toPlainText(), "one\ntwo");
  EXPECT_TRUE(static_cast<QCheckBox*>(Find<TVclCheckBox>(form, "Check1")->Button())->isChecked());
  auto* combo = Find<TVclComboBox>(form, "Combo1")->Combo();
  EXPECT_FALSE(combo->isEditable());
  // ItemIndex counts from zero, so 1 selects the second string.
  EXPECT_EQ(combo->currentText(), "b");
  EXPECT_EQ(Find<TVclListBox>(form, "List1")->List()->count(), 3);
  auto* radios = Find<TVclRadioGroup>(form, "Radio1");
  const QList<QRadioButton*> buttons = radios->Box()->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // ItemIndex = 1 checks 'Safe', the second button, found here in the order of the strings.
  EXPECT_TRUE(buttons[1]->isChecked());
  EXPECT_EQ(radios->Box()->title(), "Mode");
  auto* tabs = Find<TVclPageControl>(form, "Pages")->Tabs();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "First");
  // ActivePage names a sheet that comes later in the file, so it can only be applied once the
  // sheets exist.
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(Find<TVclProgressBar>(form, "Progress1")->Bar()->value(), 50);
  // A QSlider starts with a maximum of 99, so the file's Max of 400 has to be set before the
  // position, or 100 would be cut to 99.
  EXPECT_EQ(Find<TVclTrackBar>(form, "Track1")->Slider()->value(), 100);
  // ColCount = 3 includes VCL's default fixed column, which is not one of the Qt table's columns.
  EXPECT_EQ(Find<TVclStringGrid>(form, "Grid1")->Grid()->columnCount(), 2);
  ASSERT_EQ(Find<TVclStatusBar>(form, "Status1")->Panels().Items.size(), 1u);
  EXPECT_EQ(Find<TVclStatusBar>(form, "Status1")->Panels().Items[0]->Text("Text"), "Ready");
  auto* image = Find<TVclImage>(form, "Image1");
  EXPECT_EQ(image->Picture().size(), QSize(8, 8));
  // The middle of the 8 x 8 image, where the bitmap's blue must appear in the painted widget and
  // not just in Picture().
  EXPECT_EQ(image->Widget()->grab().toImage().pixelColor(4, 4), QColor(Qt::blue));
  EXPECT_FALSE(Find<TVclBitBtn>(form, "BitBtn1")->Button()->icon().isNull());
  auto* panel = Find<TVclControl>(form, "Panel1");
  // The panel is disabled, and its colour must not change for that; 10, 10 is well inside the
  // bevel.
  EXPECT_EQ(panel->Widget()->grab().toImage().pixelColor(10, 10), QColor(0, 0, 128));
  EXPECT_FALSE(panel->Widget()->isEnabled());
  EXPECT_EQ(panel->Tag(), 7);
}
