// The viewer's numbered bookmarks: marks on one-based lines, their events, the keys that set
// and follow them on any layout, and the text they take in the file's own encoding.
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "DialogRunner.h"
#include "SourceViewer.h"
#include "TempConfig.h"
#include "ViewerBookmarks.h"

namespace {

class TQuietHost : public IViewerHost {
public:
  void SetStatusPanelText(int, const QString&) override {}
  void ShownFileChanged(const std::string&) override {}
  void ShownTextReloaded() override { ++Reloads; }
  int Reloads = 0;
};

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
  return text;
}

// The view has to exist before TViewerBookmarks is built on the viewer, and Marks is declared
// after Viewer so that it is destroyed first. Both events are written into one list, which lets a
// test check their order across placing and clearing.
class ViewerBookmarksTest : public ::testing::Test {
protected:
  void SetUp() override {
    new QVBoxLayout(&Panel2);
    Panel2.resize(500, 300);
    Viewer.CreateViewer();
    Panel2.show();
    Marks = std::make_unique<TViewerBookmarks>(Viewer);
    Marks->OnPlaceBookmark = [this](const TBookmarkMark& m) { Events.push_back("place " + Text(m)); };
    Marks->OnClearBookmark = [this](const TBookmarkMark& m) { Events.push_back("clear " + Text(m)); };
    Show(Lines(40));
  }
  static std::string Text(const TBookmarkMark& mark) {
    return std::to_string(mark.Number) + "@" + std::to_string(mark.Line);
  }
  // A new name on each call makes this a different file for the viewer. SetUp uses up file1.txt,
  // so the first call in a test writes file2.txt.
  void Show(const std::string& content) {
    Viewer.ShowFile(Dir.Write("file" + std::to_string(++Files) + ".txt", content), fkOtherFile);
  }
  std::vector<std::string> MarkTexts() const {
    std::vector<std::string> texts;
    for (const TBookmarkMark& mark : Marks->Marks()) texts.push_back(Text(mark));
    return texts;
  }
  // sendEvent handles the key before it returns, so the event can live on the stack and results
  // can be checked at once. The scan code names the physical key where the layout yields another
  // symbol: here 10 is the key of 1 and 11 that of 2.
  void Key(int key, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
    QApplication::sendEvent(Viewer.Viewer, &press);
  }

  TTempConfig Config;
  TTempFolder Dir;
  QWidget Panel2;
  TQuietHost Host;
  TSourceViewer Viewer{&Panel2, Host};
  std::unique_ptr<TViewerBookmarks> Marks;
  std::vector<std::string> Events;
  int Files = 0;
};

}  // namespace

TEST_F(ViewerBookmarksTest, MarksSitOnOneBasedLines) {
  EXPECT_TRUE(Marks->SetBookMark(2, 1));
  // markersAtLine returns a bit mask, and the bookmark's number is its marker number: bookmark 2
  // sets bit 2.
  EXPECT_EQ(Viewer.Viewer->markersAtLine(0), 1u << 2) << "line 1 is QScintilla's line 0";
  EXPECT_TRUE(Marks->SetBookMark(3, 41)) << "the line after the last line end";
  EXPECT_FALSE(Marks->SetBookMark(4, 42));
  EXPECT_FALSE(Marks->SetBookMark(4, 0));
  EXPECT_FALSE(Marks->SetBookMark(10, 5));
  EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"2@1", "3@41"}));
  // The three refused calls leave no event behind.
  EXPECT_EQ(Events, (std::vector<std::string>{"place 2@1", "place 3@41"}));
}

TEST_F(ViewerBookmarksTest, EventsOfMovingReplacingAndClearing) {
  Marks->SetBookMark(1, 5);
  Marks->SetBookMark(1, 5);  // already there
  Marks->SetBookMark(1, 8);  // moves: cleared on its old line
  Marks->SetBookMark(2, 8);  // takes the line of 1, which goes silently
  Marks->ClearBookMark(2);
  Marks->ClearBookMark(2);
  Marks->SetBookMark(3, 9);
  // Removes bookmark 3 without an event, unlike ClearBookMark: the list below ends with "place
  // 3@9".
  Marks->ClearAllBookMarks();
  EXPECT_EQ(Events, (std::vector<std::string>{"place 1@5", "clear 1@5", "place 1@8", "place 2@8",
                                              "clear 2@8", "place 3@9"}));
  EXPECT_TRUE(Marks->Marks().empty());
}

TEST_F(ViewerBookmarksTest, MarksGoWithTheText) {
  Marks->SetBookMark(0, 3);
  Show(Lines(10));
  EXPECT_TRUE(Marks->Marks().empty());
  EXPECT_TRUE(Marks->SetBookMark(0, 4));
  EXPECT_EQ(MarkTexts(), std::vector<std::string>{"0@4"});
  // SetUp showed file1.txt and Show wrote file2.txt, so this path is already in view. Only this
  // show counts as a reload; the two before it brought in other files.
  Viewer.ShowFile(Dir.Path() + "/file2.txt", fkOtherFile);  // the same file again
  EXPECT_EQ(Host.Reloads, 1);
}

TEST_F(ViewerBookmarksTest, KeysSetMoveClearAndFollow) {
  // SetCaret counts lines from zero while the bookmarks and CaretLine count from one.
  Viewer.SetCaret(4, 0);  // line 5
  Key(Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);  // Shift+1 on a US keyboard
  Viewer.SetCaret(9, 0);
  Key(Qt::Key_QuoteDbl, Qt::ControlModifier | Qt::ShiftModifier, 11);  // Shift+2, German
  Viewer.SetCaret(19, 0);
  Key(Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);  // moves 2 to line 20
  EXPECT_EQ(MarkTexts(), (std::vector<std::string>{"1@5", "2@20"}));
  Key(Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(Marks->CaretLine(), 5);
  Viewer.SetCaret(19, 0);
  Key(Qt::Key_Ampersand, Qt::ControlModifier, 10);  // 1 on a French keyboard, without Shift
  EXPECT_EQ(Marks->CaretLine(), 5);
  Key(Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);  // on its own line: cleared
  EXPECT_EQ(MarkTexts(), std::vector<std::string>{"2@20"});
  Key(Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);  // not a bookmark key
  Key(Qt::Key_1, Qt::ControlModifier);  // not set: nothing
  EXPECT_EQ(Marks->CaretLine(), 5);
  Key(Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(Marks->CaretLine(), 20);
  EXPECT_EQ(Events, (std::vector<std::string>{"place 1@5", "place 2@10", "clear 2@10", "place 2@20",
                                              "clear 1@5"}));
}

TEST_F(ViewerBookmarksTest, LineTextInTheFilesOwnEncoding) {
  Show("x\n  caf\xe9 au lait\n");  // Windows-1252
  EXPECT_EQ(Marks->LineTextStart(2, 6), "  caf\xe9");
  Show("x\n  caf\xc3\xa9 au lait\n");  // UTF-8
  // The length counts characters, not bytes: two spaces and "café" make 6, which are 6 bytes in
  // Windows-1252 but 7 in UTF-8.
  EXPECT_EQ(Marks->LineTextStart(2, 6), "  caf\xc3\xa9");
  EXPECT_EQ(Marks->LineTextStart(9, 6), "");
}

TEST_F(ViewerBookmarksTest, TopAndCaretLines) {
  Marks->SetCaretLine(30);
  EXPECT_EQ(Marks->CaretLine(), 30);
  Marks->SetTopLine(10);
  EXPECT_EQ(Viewer.TopLine(), 9);
  EXPECT_GT(Marks->LinesInWindow(), 0);
}
