// How a draft looks: the VCL's defaults a file leaves unsaid, anchors, the form's border
// style, where the events popup opens, and the offscreen picture.
#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "DraftRender.h"
#include "DraftTestUtil.h"
#include "VclContainers.h"
#include "VclEdits.h"
#include "VclLists.h"
#include "VclValues.h"

namespace {

QColor PixelAt(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

}  // namespace

// Status bar, tool bar, cool bar and splitter align without an Align line.
TEST_F(TDraftTest, ClassesTakeTheirDefaultAlignment) {
  // The positions in the file contradict the expected places: the tool bar is stored at Top = 60
  // and the status bar at Top = 0. Only alignment can therefore bring each colour to its sample
  // point. With the stored heights the tool bar takes y 0 to 28, the cool bar 29 to 48 and the
  // status bar 131 to 149. The splitter takes the left 4 pixels between them, and the memo takes
  // what remains.
  TDraftVForm* form = LoadBytes(FormText(
      "  ClientWidth = 200\n  ClientHeight = 150\n"
      "  object Memo1: TMemo\n    Left = 0\n    Top = 0\n    Width = 10\n    Height = 10\n"
      "    Align = alClient\n    Color = clLime\n  end\n"
      "  object StatusBar1: TStatusBar\n    Left = 0\n    Top = 0\n    Width = 200\n    Height = 19\n"
      "    Color = clRed\n  end\n"
      "  object ToolBar1: TToolBar\n    Left = 0\n    Top = 60\n    Width = 200\n    Height = 29\n"
      "    Color = clBlue\n  end\n"
      "  object CoolBar1: TCoolBar\n    Left = 0\n    Top = 90\n    Width = 200\n    Height = 20\n"
      "    Color = clYellow\n  end\n"
      "  object Splitter1: TSplitter\n    Left = 100\n    Top = 30\n    Width = 4\n    Height = 20\n"
      "    Color = clFuchsia\n  end\n"
      "  object StatusBar2: TStatusBar\n    Left = 0\n    Top = 40\n    Width = 50\n    Height = 19\n"
      "    Align = alNone\n  end\n"));
  ASSERT_NE(form, nullptr);
  const QImage image = RenderDraftClient(*form);
  // The sample points assume this size, so the test stops here rather than read pixels outside the
  // image.
  ASSERT_EQ(image.size(), QSize(200, 150));
  // The colour names differ between the libraries: clLime is Qt::green, both full green, and
  // clFuchsia is Qt::magenta.
  const struct {
    const char* What;
    QPoint At;
    QColor Expected;
  } cases[] = {
      {"tool bar at the top", {100, 5}, Qt::blue},      {"cool bar below it", {100, 35}, Qt::yellow},
      {"status bar at the bottom", {100, 140}, Qt::red}, {"splitter at the left", {1, 80}, Qt::magenta},
      {"memo in the rest", {150, 80}, Qt::green},
  };
  for (const auto& c : cases) EXPECT_EQ(PixelAt(image, c.At.x(), c.At.y()), c.Expected) << c.What;
  // An explicit alNone overrides the class default, so this status bar stays exactly where the
  // file puts it.
  EXPECT_EQ(Find<TVclControl>(form, "StatusBar2")->Widget()->geometry(), QRect(0, 40, 50, 19));
}

TEST_F(TDraftTest, DefaultsTheFileLeavesUnsaid) {
  TDraftVForm* form = LoadBytes(FormText(
      "  Color = clRed\n"
      "  object Edit1: TEdit\n    Left = 8\n    Top = 8\n    Width = 80\n    Height = 21\n  end\n"
      "  object Label1: TLabel\n    Left = 8\n    Top = 40\n    Width = 80\n    Height = 13\n  end\n"
      "  object ToolBar1: TToolBar\n    Height = 29\n"
      "    object ToolButton1: TToolButton\n      Caption = 'Open'\n    end\n  end\n"
      "  object ToolBar2: TToolBar\n    Height = 29\n    ShowCaptions = True\n"
      "    object ToolButton2: TToolButton\n      Caption = 'Save'\n    end\n  end\n"
      "  object Memo1: TMemo\n    Width = 50\n    Height = 50\n    BorderStyle = bsNone\n  end\n"
      "  object Memo2: TMemo\n    Width = 50\n    Height = 50\n  end\n"));
  ASSERT_NE(form, nullptr);
  // Edit1 has no Text line, and it must come up empty instead of showing its component name.
  EXPECT_EQ(Find<TVclEdit>(form, "Edit1")->Edit()->text(), "");
  // An edit keeps the window colour; a label takes its parent's.
  EXPECT_NE(Find<TVclEdit>(form, "Edit1")->Edit()->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(Find<TVclControl>(form, "Label1")->Widget()->palette().color(QPalette::Window), QColor(Qt::red));
  // The caption is in the file, but a tool bar shows captions only when ShowCaptions is set, as
  // ToolBar2 does. The static_cast is unchecked and relies on a tool button's widget being a
  // QToolButton.
  EXPECT_EQ(static_cast<QToolButton*>(Find<TVclControl>(form, "ToolButton1")->Widget())->text(), "");
  EXPECT_EQ(static_cast<QToolButton*>(Find<TVclControl>(form, "ToolButton2")->Widget())->text(), "Save");
  // bsNone removes the frame, while Memo2, which has no BorderStyle line, must keep one.
  EXPECT_EQ(Find<TVclMemo>(form, "Memo1")->Memo()->frameShape(), QFrame::NoFrame);
  EXPECT_NE(Find<TVclMemo>(form, "Memo2")->Memo()->frameShape(), QFrame::NoFrame);
}

TEST_F(TDraftTest, AnchorsFollowTheResizedParent) {
  // Builds a 40 x 20 panel at the given place. The last argument is inserted unchanged, so it must
  // be empty or hold complete property lines with their line breaks. That is how "Limited" adds a
  // constraint beside its anchors.
  auto control = [](const char* name, int left, int top, const char* anchors) {
    return std::string("  object ") + name + ": TPanel\n    Left = " + std::to_string(left) + "\n    Top = " +
           std::to_string(top) + "\n    Width = 40\n    Height = 20\n" + anchors + "  end\n";
  };
  TDraftVForm* form = LoadBytes(FormText(
      "  ClientWidth = 200\n  ClientHeight = 100\n" + control("Plain", 10, 10, "") +
      control("Right", 150, 10, "    Anchors = [akTop, akRight]\n") +
      control("Bottom", 10, 70, "    Anchors = [akLeft, akBottom]\n") +
      control("Stretch", 60, 40, "    Anchors = [akLeft, akTop, akRight, akBottom]\n") +
      control("Limited", 60, 10, "    Anchors = [akLeft, akTop, akRight]\n    Constraints.MaxWidth = 60\n") +
      control("Centred", 80, 40, "    Anchors = []\n") +
      "  object Holder: TPanel\n    Left = 0\n    Top = 0\n    Width = 200\n    Height = 100\n"
      "    Anchors = [akLeft, akTop, akRight, akBottom]\n" +
      control("Inner", 150, 70, "    Anchors = [akRight, akBottom]\n") + "  end\n"));
  ASSERT_NE(form, nullptr);
  form->ResizeClient(QSize(300, 160));
  // The client area grows by 100 x 60. Right moves from 150 to 250 and Bottom from 70 to 130.
  // Stretch keeps its corner and grows from 40 x 20 to 140 x 80, and Limited would also reach 140
  // but stops at its MaxWidth of 60. With no anchors, Centred moves by half the growth: 80 + 50 =
  // 130 and 40 + 30 = 70. Inner follows Holder, which grew by the same amount.
  const std::pair<const char*, QRect> expected[] = {
      {"Plain", {10, 10, 40, 20}},   {"Right", {250, 10, 40, 20}},   {"Bottom", {10, 130, 40, 20}},
      {"Stretch", {60, 40, 140, 80}}, {"Limited", {60, 10, 60, 20}}, {"Centred", {130, 70, 40, 20}},
      {"Holder", {0, 0, 300, 160}},   {"Inner", {250, 130, 40, 20}},
  };
  for (const auto& [name, rect] : expected) EXPECT_EQ(Find<TVclControl>(form, name)->Widget()->geometry(), rect) << name;
  // Going back to the first size must restore the first position, so resizing leaves no drift
  // behind.
  form->ResizeClient(QSize(200, 100));
  EXPECT_EQ(Find<TVclControl>(form, "Right")->Widget()->geometry(), QRect(150, 10, 40, 20));
}

TEST_F(TDraftTest, BorderStyleDecidesWhetherTheWindowResizes) {
  // The flag says whether the window has a fixed size. bsNone is false: it loses its frame but its
  // size is not fixed.
  const std::pair<const char*, bool> cases[] = {
      {"bsDialog", true}, {"bsSingle", true}, {"bsToolWindow", true}, {"bsSizeable", false}, {"bsNone", false}};
  for (const auto& [style, fixed] : cases) {
    SCOPED_TRACE(style);
    TDraftVForm* form = LoadBytes(FormText(std::string("  ClientWidth = 120\n  ClientHeight = 80\n") +
                                           "  BorderStyle = " + style + "\n"));
    ASSERT_NE(form, nullptr);
    // Equal minimum and maximum sizes are how a Qt window is kept from being resized by the user.
    EXPECT_EQ(form->minimumSize() == form->maximumSize(), fixed);
    EXPECT_EQ(form->windowFlags().testFlag(Qt::FramelessWindowHint), std::string(style) == "bsNone");
    // This does not follow the fixed flag: bsSingle cannot be resized at the border and still has
    // its maximize button.
    const bool maximize = std::string(style) == "bsSizeable" || std::string(style) == "bsSingle";
    EXPECT_EQ(form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint), maximize);
    // For the fixed styles the size limits are already equal, so ResizeClient has to get past them
    // to reach the new client size.
    form->ResizeClient(QSize(150, 90));
    EXPECT_EQ(form->ClientWidget()->size(), QSize(150, 90));
    // The window is removed before the next style is loaded, because a new load's view does not
    // own the previous one.
    delete View->FForm.data();
  }
}

TEST_F(TDraftTest, EventsPopupOpensAtTheClick) {
  std::vector<QPoint> points;
  // The runner takes the place of showing the menu and just records the position, so the test does
  // not wait for a choice. It must be set before the clicks, and it refers to the local points, so
  // it may be called only while this test runs.
  TDraftVForm::SetPopupRunner([&](QMenu&, const QPoint& at) { points.push_back(at); });
  TDraftVForm* form = LoadBytes(FormText(
      "  ClientWidth = 200\n  ClientHeight = 100\n  OnCreate = FormCreate\n  OnShow = FormShow\n"
      "  object Panel1: TPanel\n    Left = 100\n    Top = 10\n    Width = 80\n    Height = 40\n"
      "    OnEnter = Panel1Enter\n    OnExit = Panel1Exit\n  end\n"));
  ASSERT_NE(form, nullptr);
  QWidget* client = form->ClientWidget();
  // The point is clear of Panel1, which covers x 100 to 179 and y 10 to 49, so the click lands on
  // the form's own client area.
  QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(30, 60));
  QWidget* panel = Find<TVclControl>(form, "Panel1")->Widget();
  // The position is relative to the panel: (50, 20) here is (150, 30) in the client area. The
  // expected screen point is therefore mapped from the panel, not from the client widget.
  QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(50, 20));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], client->mapToGlobal(QPoint(30, 60)));
  EXPECT_EQ(points[1], panel->mapToGlobal(QPoint(50, 20)));
  // The runner picked no menu entry, so no call may have been recorded.
  EXPECT_TRUE(Calls.empty());
}

// Long lists and many components keep their first items; an item index beyond them selects
// nothing. The same from the text and from the binary representation.
TEST_F(TDraftTest, ListsAndComponentsAreBounded) {
  // Writes count quoted lines, 'i0', 'i1' and so on, for the inside of a string list.
  auto strings = [](int count) {
    std::string items;
    for (int i = 0; i < count; ++i) items += "      'i" + std::to_string(i) + "'\n";
    return items;
  };
  // The item index is MaxDraftRadioItems + 2. That is valid for the list in the file, which has
  // five items beyond the limit, but it lies past the items that are kept.
  std::string body =
      "  object RadioGroup1: TRadioGroup\n    Width = 90\n    Height = 90\n    ItemIndex = " +
      std::to_string(MaxDraftRadioItems + 2) + "\n    Items.Strings = (\n" + strings(MaxDraftRadioItems + 5) +
      "    )\n  end\n"
      "  object ListBox1: TListBox\n    Width = 90\n    Height = 90\n    Items.Strings = (\n" +
      strings(MaxDraftItems + 5) + "    )\n  end\n";
  // The timers alone reach the limit, so with the two lists the file holds two components too
  // many. The lists come first and are therefore among those kept. The timers have no name, so
  // they cannot clash with one another.
  for (int i = 0; i < MaxDraftComponents; ++i) body += "  object TTimer\n  end\n";
  const std::string text = FormText(body);
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "text");
    TDraftVForm* form = binary ? LoadAsBinary(text) : LoadBytes(text);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ComponentCount(), MaxDraftComponents);
    const QList<QRadioButton*> buttons = Find<TVclControl>(form, "RadioGroup1")->Widget()->findChildren<QRadioButton*>();
    EXPECT_EQ(buttons.size(), MaxDraftRadioItems);
    // An index past the kept items must leave all buttons unchecked, not fall back to the first or
    // last one.
    EXPECT_TRUE(std::none_of(buttons.begin(), buttons.end(), [](QRadioButton* b) { return b->isChecked(); }));
    EXPECT_EQ(Find<TVclListBox>(form, "ListBox1")->List()->count(), MaxDraftItems);
    delete View->FForm.data();
  }
}

// Every sheet is laid out when the draft is prepared, not when it is first shown.
TEST_F(TDraftTest, TabSheetsAreLaidOutBeforeTheyShow) {
  TDraftVForm* form = LoadBytes(FormText(
      "  ClientWidth = 200\n  ClientHeight = 150\n"
      "  object PageControl1: TPageControl\n    Left = 0\n    Top = 0\n    Width = 200\n    Height = 150\n"
      "    ActivePage = TabSheet2\n    Align = alClient\n"
      "    object TabSheet1: TTabSheet\n      Caption = 'One'\n"
      "      object Panel1: TPanel\n        Left = 0\n        Top = 0\n        Width = 10\n        Height = 10\n"
      "        Align = alClient\n        Color = clRed\n      end\n    end\n"
      "    object TabSheet2: TTabSheet\n      Caption = 'Two'\n    end\n  end\n"));
  ASSERT_NE(form, nullptr);
  auto* pages = Find<TVclPageControl>(form, "PageControl1");
  QWidget* second = Find<TVclControl>(form, "TabSheet2")->Widget();
  // TabSheet2 is the active page, so Panel1 sits on a sheet that has not been shown when its size
  // is checked next.
  EXPECT_EQ(pages->Tabs()->currentWidget(), second);
  QWidget* panel = Find<TVclControl>(form, "Panel1")->Widget();
  // The file gives the panel 10 x 10, so a larger size can only come from its alClient alignment.
  // The limits stay below 200 x 150 because the tabs and the page frame take some of the room.
  EXPECT_GT(panel->width(), 150);
  EXPECT_GT(panel->height(), 100);
  RenderDraftClient(*form);  // lays the shown page out as Qt does
  // The hidden sheet's panel must have the same size as the visible sheet, so switching pages does
  // not reveal an outdated layout.
  EXPECT_EQ(panel->size(), second->size());
  pages->Tabs()->setCurrentIndex(0);
  // Rendering at 300 x 200 instead of the form's 200 x 150 checks that the newly shown sheet and
  // its panel also follow a change of size.
  const QImage image = RenderDraftClient(*form, QSize(300, 200));
  EXPECT_EQ(image.pixelColor(150, 120), QColor(Qt::red));
  EXPECT_EQ(panel->size(), Find<TVclControl>(form, "TabSheet1")->Widget()->size());
}

// MS Sans Serif has no free twin: a sans-serif font sized to the form's TextHeight stands in,
// and an auto-sized label's caption is narrowed to the width it had on Windows.
TEST_F(TDraftTest, CaptionsFitAtTheFormsTextHeight) {
  TDraftVForm* form = LoadBytes(FormText(
      "  Font.Height = -11\n  Font.Name = 'MS Sans Serif'\n  PixelsPerInch = 96\n  TextHeight = 13\n"
      "  object Label1: TLabel\n    Left = 8\n    Top = 8\n    Width = 46\n    Height = 13\n"
      "    Caption = 'Version 1.0'\n  end\n"
      "  object Label2: TLabel\n    Left = 8\n    Top = 30\n    Width = 20\n    Height = 13\n"
      "    AutoSize = False\n    Caption = 'Version 1.0'\n  end\n"
      "  object Label3: TLabel\n    Left = 8\n    Top = 50\n    Width = 200\n    Height = 16\n"
      "    Caption = 'Arial'\n    Font.Name = 'Arial'\n    ParentFont = False\n  end\n"));
  ASSERT_NE(form, nullptr);
  const QFont fitted = Find<TVclControl>(form, "Label1")->Widget()->font();
  // One pixel of tolerance is allowed, because the height of a real font cannot always be matched
  // exactly.
  EXPECT_LE(std::abs(QFontMetrics(fitted).height() - 13), 1);
  // 46 is Label1's width in the file, so the caption must fit in it even though the substitute
  // font has different letter widths.
  EXPECT_LE(QFontMetrics(fitted).horizontalAdvance("Version 1.0"), 46);
  // Not auto-sized: clipped at its own edge, the font as it is.
  QWidget* clipped = Find<TVclControl>(form, "Label2")->Widget();
  // The same caption is far too long for 20 pixels, yet the stretch must equal the form's:
  // narrowing applies to auto-sized labels only.
  EXPECT_EQ(clipped->font().stretch(), form->font().stretch());
  EXPECT_EQ(clipped->geometry(), QRect(8, 30, 20, 13));
  // Whether this font is installed depends on the machine, so the replacement for Arial is checked
  // only where it is present.
  if (QFontDatabase::families().contains("Liberation Sans")) {
    EXPECT_EQ(QFontInfo(Find<TVclControl>(form, "Label3")->Widget()->font()).family(), "Liberation Sans");
  }
}

namespace {

// An image-list stream of count 8 x 8 images, four a row, each filled with its colour; the
// mask makes the left half of image 0 transparent. The file header's size is left wrong, as
// the common controls write it.
std::string ImageListStream(const std::vector<QColor>& colours, int count) {
  // Four images of 8 pixels make the strip 32 wide, and adding 3 before dividing rounds the row
  // count up: three colours need one row, five need two, 16 pixels high.
  QImage strip(32, 8 * ((static_cast<int>(colours.size()) + 3) / 4), QImage::Format_RGB32);
  QImage mask(strip.size(), QImage::Format_Mono);
  // Index 0 is black and index 1 white. A white mask pixel means transparent, so filling with 0
  // first leaves the images opaque until the left half of image 0 is set below.
  mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  mask.fill(0);
  // Image i goes to column i % 4 and row i / 4, so image 5 would start at (8, 8).
  for (int i = 0; i < static_cast<int>(colours.size()); ++i) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) strip.setPixelColor((i % 4) * 8 + x, (i / 4) * 8 + y, colours[static_cast<size_t>(i)]);
  }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) mask.setPixel(x, y, 1);
  std::string image = BmpOf(strip);
  // Bytes 2 to 5 of a BMP file hold the file size. 54 covers just the 14-byte file header and the
  // 40-byte info header, without the pixels, so a reader cannot find the mask by trusting this
  // field.
  image.replace(2, 4, LittleEndian(54, 4));
  // The count comes from the caller and is not compared with the number of colours, so a test can
  // announce more images than the strip holds. The cell size is fixed at 8 x 8 to match the strip.
  const std::string header = "IL" + LittleEndian(0x101, 2) + LittleEndian(static_cast<std::uint32_t>(count), 2) +
                             LittleEndian(4, 2) + LittleEndian(4, 2) + LittleEndian(8, 2) + LittleEndian(8, 2) +
                             LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0x00FF | 0x0001, 2) +
                             LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0xFFFFFFFF, 4);
  return header + image + BmpOf(mask);
}

// Builds one tree node: six 4-byte fields, a length byte and the text, all preceded by the
// record's size, which does not count itself. "Root" gives 24 + 1 + 4 = 29. The same image number
// is written twice. The children value says how many of the records that follow belong under this
// node, and the single length byte limits the text to 255 characters.
std::string TreeNodeRecord(const std::string& text, int children, int image) {
  std::string record = LittleEndian(static_cast<std::uint32_t>(image), 4) + LittleEndian(static_cast<std::uint32_t>(image), 4) +
                       LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0, 4) +
                       LittleEndian(static_cast<std::uint32_t>(children), 4) + static_cast<char>(text.size()) + text;
  return LittleEndian(static_cast<std::uint32_t>(record.size()), 4) + record;
}

// Builds one list row: five 4-byte fields, then caption and sub-item text, each with its own
// length byte. "Alpha" with "1" takes 20 + 6 + 2 = 28 bytes. The fourth field is fixed at 1
// because a row always carries exactly one sub-item. Unlike a tree node, the record has no size in
// front.
std::string ListItemRecord(const std::string& caption, const std::string& sub, int image) {
  return LittleEndian(static_cast<std::uint32_t>(image), 4) + LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0xFFFFFFFF, 4) +
         LittleEndian(1, 4) + LittleEndian(0, 4) + static_cast<char>(caption.size()) + caption +
         static_cast<char>(sub.size()) + sub;
}

// Asking for 8 x 8, the size of the list's images, avoids scaling, so x and y are the coordinates
// in the source image.
QColor IconPixel(const QIcon& icon, int x, int y) { return icon.pixmap(8, 8).toImage().pixelColor(x, y); }

// An image-list stream of 32-bit images with alpha and no mask: 16 x 8, two images; the
// second is transparent on its right half.
std::string AlphaImageListStream() {
  std::string pixels;
  // Each pixel is four bytes in the order blue, green, red, alpha: columns 0 to 7 are opaque red,
  // 8 to 11 opaque blue and 12 to 15 fully transparent. The length 4 is passed explicitly because
  // the literals contain zero bytes, at which a plain string conversion would stop.
  for (int y = 7; y >= 0; --y)  // bottom-up
    for (int x = 0; x < 16; ++x) pixels += x < 8 ? std::string("\x00\x00\xFF\xFF", 4)
                                         : x < 12 ? std::string("\xFF\x00\x00\xFF", 4)
                                                  : std::string(4, '\0');
  // The fields add up to the 40 bytes announced first, with 16 zero bytes standing for the last
  // four. The pixel size is 16 * 8 * 4 = 512.
  const std::string info = LittleEndian(40, 4) + LittleEndian(16, 4) + LittleEndian(8, 4) + LittleEndian(1, 2) +
                           LittleEndian(32, 2) + LittleEndian(0, 4) + LittleEndian(static_cast<std::uint32_t>(pixels.size()), 4) +
                           std::string(16, '\0');
  // Pixel data starts at 54, after 14 bytes of file header and 40 of info header. The file size
  // field also says 54, as in ImageListStream, although the pixels come after it.
  const std::string bmp = "BM" + LittleEndian(54, 4) + LittleEndian(0, 4) + LittleEndian(54, 4) + info + pixels;
  // The stream ends with the bitmap, as no mask follows. The lowest flag bit is clear here, while
  // ImageListStream sets it and appends a mask.
  return "IL" + LittleEndian(0x101, 2) + LittleEndian(2, 2) + LittleEndian(4, 2) + LittleEndian(4, 2) +
         LittleEndian(8, 2) + LittleEndian(8, 2) + LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0x0020, 2) +
         LittleEndian(0xFFFFFFFF, 4) + LittleEndian(0xFFFFFFFF, 4) + bmp;
}

}  // namespace

TEST_F(TDraftTest, ImageListsTreeAndListViewItemsFromTheirBytes) {
  const std::string images = ImageListStream({Qt::red, Qt::green, Qt::blue}, 3);
  // The leading 2 counts top-level nodes, not records. Root announces one child, so Leaf, the next
  // record, goes under it and Other becomes the second top-level node.
  const std::string tree = LittleEndian(2, 4) + TreeNodeRecord("Root", 1, 1) + TreeNodeRecord("Leaf", 0, 2) +
                           TreeNodeRecord("Other", 0, 0);
  const std::string rows = ListItemRecord("Alpha", "1", 2) + ListItemRecord("Beta", "2", 1);
  // The size in front counts itself, the row count and the rows: 8 + 28 + 27 = 63 for these two.
  const std::string list = LittleEndian(static_cast<std::uint32_t>(8 + rows.size()), 4) + LittleEndian(2, 4) + rows;
  // Two inputs are damaged. Broken announces nine images while its strip has room for four, and
  // TreeView2 gets the tree data without its last byte, which cuts off the final letter of
  // "Other". Neither may stop the rest of the form from loading.
  TDraftVForm* form = LoadBytes(FormText(
      "  object ImageList1: TImageList\n    Height = 8\n    Width = 8\n    Bitmap = {" + HexOf(images) + "}\n  end\n"
      "  object Broken: TImageList\n    Bitmap = {" + HexOf(ImageListStream({Qt::red}, 9)) + "}\n  end\n"
      "  object ToolBar1: TToolBar\n    Height = 29\n    Images = ImageList1\n"
      "    object ToolButton1: TToolButton\n      ImageIndex = 1\n    end\n"
      "    object ToolButton2: TToolButton\n      Left = 23\n      ImageIndex = 0\n    end\n  end\n"
      "  object ToolBar2: TToolBar\n    Top = 30\n    Height = 29\n    Images = Broken\n"
      "    object ToolButton3: TToolButton\n      ImageIndex = 0\n    end\n  end\n"
      "  object Alpha: TImageList\n    Height = 8\n    Width = 8\n    Bitmap = {" + HexOf(AlphaImageListStream()) + "}\n  end\n"
      "  object ToolBar3: TToolBar\n    Top = 30\n    Height = 29\n    Images = Alpha\n"
      "    object ToolButton4: TToolButton\n      ImageIndex = 1\n    end\n  end\n"
      "  object TreeView1: TTreeView\n    Top = 60\n    Width = 100\n    Height = 100\n    Images = ImageList1\n"
      "    Items.Data = {" + HexOf(tree) + "}\n  end\n"
      "  object TreeView2: TTreeView\n    Top = 60\n    Left = 100\n    Width = 100\n    Height = 100\n"
      "    Items.Data = {" + HexOf(tree.substr(0, tree.size() - 1)) + "}\n  end\n"
      "  object ListView1: TListView\n    Top = 160\n    Width = 100\n    Height = 100\n    SmallImages = ImageList1\n"
      "    ViewStyle = vsReport\n    Columns = <\n      item\n        Caption = 'Name'\n      end\n"
      "      item\n        Caption = 'Size'\n      end>\n    Items.Data = {" + HexOf(list) + "}\n  end\n"));
  ASSERT_NE(form, nullptr);
  auto iconOf = [&](const char* name) { return static_cast<QToolButton*>(Find<TVclControl>(form, name)->Widget())->icon(); };
  // Column 6 lies in the right half of an image, which the mask leaves opaque even in image 0, so
  // it shows the plain colour. Column 1 of image 0 lies in the masked half.
  EXPECT_EQ(IconPixel(iconOf("ToolButton1"), 6, 4), QColor(Qt::green));
  EXPECT_EQ(IconPixel(iconOf("ToolButton2"), 6, 4), QColor(Qt::red));
  EXPECT_EQ(IconPixel(iconOf("ToolButton2"), 1, 4).alpha(), 0);  // masked
  // The strip cannot hold the announced nine images, so the whole list is dropped: even index 0,
  // which the strip does contain, gives no icon.
  EXPECT_TRUE(iconOf("ToolButton3").isNull());
  // Index 1 starts at column 8 of the strip, so column 2 of the icon is strip column 10, blue, and
  // column 6 is strip column 14, transparent.
  EXPECT_EQ(IconPixel(iconOf("ToolButton4"), 2, 4), QColor(Qt::blue));
  EXPECT_EQ(IconPixel(iconOf("ToolButton4"), 6, 4).alpha(), 0);

  QTreeWidget* treeWidget = Find<TVclTreeView>(form, "TreeView1")->Tree();
  // The count has to be checked with ASSERT, since the items are dereferenced right after it. The
  // same goes for the child count below.
  ASSERT_EQ(treeWidget->topLevelItemCount(), 2);
  EXPECT_EQ(treeWidget->topLevelItem(0)->text(0), "Root");
  ASSERT_EQ(treeWidget->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(treeWidget->topLevelItem(0)->child(0)->text(0), "Leaf");
  EXPECT_EQ(IconPixel(treeWidget->topLevelItem(0)->child(0)->icon(0), 6, 4), QColor(Qt::blue));
  EXPECT_EQ(treeWidget->topLevelItem(1)->text(0), "Other");
  // Root and Leaf are complete in the shortened data, yet nothing is kept: a damaged tree gives no
  // nodes rather than some of them.
  EXPECT_EQ(Find<TVclTreeView>(form, "TreeView2")->Tree()->topLevelItemCount(), 0);

  QTreeWidget* listWidget = Find<TVclListView>(form, "ListView1")->View();
  EXPECT_EQ(listWidget->headerItem()->text(1), "Size");
  ASSERT_EQ(listWidget->topLevelItemCount(), 2);
  EXPECT_EQ(listWidget->topLevelItem(0)->text(0), "Alpha");
  // The row's sub-item text belongs in the column after the caption, the one headed "Size".
  EXPECT_EQ(listWidget->topLevelItem(0)->text(1), "1");
  // Beta's record names image 1, the green one, and reaches it through SmallImages.
  EXPECT_EQ(IconPixel(listWidget->topLevelItem(1)->icon(0), 6, 4), QColor(Qt::green));
}

// NumGlyphs splits a glyph into images side by side; the first shows.
TEST_F(TDraftTest, NumGlyphsSplitsTheGlyph) {
  // Two 8 x 8 halves with different colours, red on the left and blue on the right, so the colour
  // of the icon tells which one was used.
  QImage glyph(16, 8, QImage::Format_RGB32);
  glyph.fill(Qt::blue);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) glyph.setPixelColor(x, y, Qt::red);
  // The bottom-left pixel selects the transparent colour. White occurs nowhere else, so the red
  // around it must stay opaque.
  glyph.setPixelColor(0, 7, Qt::white);  // the transparent colour
  const std::string bmp = BmpOf(glyph);
  // The glyph data is the bitmap file preceded by its length in 4 bytes, which does not count
  // those 4 bytes.
  const std::string data = LittleEndian(static_cast<std::uint32_t>(bmp.size()), 4) + bmp;
  TDraftVForm* form = LoadBytes(FormText(
      "  object SpeedButton1: TSpeedButton\n    Width = 40\n    Height = 20\n    NumGlyphs = 2\n"
      "    Glyph.Data = {" + HexOf(data) + "}\n  end\n"));
  ASSERT_NE(form, nullptr);
  auto* button = static_cast<QAbstractButton*>(Find<TVclControl>(form, "SpeedButton1")->Widget());
  // NumGlyphs = 2 divides the width of 16, so the icon must be 8 wide and not show both halves.
  EXPECT_EQ(button->iconSize(), QSize(8, 8));
  const QImage first = button->icon().pixmap(8, 8).toImage();
  EXPECT_EQ(first.pixelColor(4, 2), QColor(Qt::red));
  EXPECT_EQ(first.pixelColor(0, 7).alpha(), 0);
}
