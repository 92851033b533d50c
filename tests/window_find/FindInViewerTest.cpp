// "Find" and "Find next" in the viewed file, and the search for an event handler's definition
// that the form draft asks for.
#include "FindTestUtil.h"

namespace {

// "alpha" first inside a longer identifier, then three times on its own.
const char* const AlphaSource =
    "int alphabet = 2;\n"      // 0: alpha at 4, inside alphabet
    "int alpha = 1;\n"         // 1: at 4
    "void f() { alpha++; }\n"  // 2: at 11
    "int x = alpha;\n";        // 3: at 8

// Adds nothing to FindTest; its name gives these tests a suite of their own.
class FindInViewerTest : public FindTest {};

}  // namespace

TEST_F(FindInViewerTest, FindStartsAtTheTopAndFindNextGoesOnWithoutWrappingAround) {
  Tree.Write("f.cpp", AlphaSource);
  Open();
  Select("f.cpp");
  struct TCase {
    const char* Name;
    int CaretLine, CaretColumn;
    const char* Typed;  // "": the proposed word is kept, which must be "alpha"
    bool WholeWords;
    bool FromCursor;
    // The end column is exclusive: "alpha" at column 4 has five letters and gives {1, 4, 9}.
    std::vector<TViewerSelection> Matches;  // Find's, then each Find next's
  } cases[] = {
      {"from the start", 3, 10, "", false, false, {{0, 4, 9}, {1, 4, 9}, {2, 11, 16}, {3, 8, 13}}},
      {"whole words", 3, 10, "", true, false, {{1, 4, 9}, {2, 11, 16}, {3, 8, 13}}},
      {"from the cursor", 2, 0, "alpha", false, true, {{2, 11, 16}, {3, 8, 13}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Viewer().SetCaret(c.CaretLine, c.CaretColumn);
    Seen.clear();
    Boxes.clear();
    AnswerFind({.Text = c.Typed, .WholeWords = c.WholeWords, .FromCursor = c.FromCursor, .Mode = 0});
    ASSERT_TRUE(Execute(TCommandId::FindAction));
    ASSERT_EQ(Seen.size(), 1u);
    EXPECT_EQ(Seen[0].Title, "Find what?");
    if (!*c.Typed) {
      EXPECT_EQ(Seen[0].Text, "alpha") << "the word at the caret is proposed";
    }
    EXPECT_EQ(Form->SearchText, "alpha");
    // Step 0 checks the match that Find itself selected; each later step runs Find next once
    // before it checks.
    for (std::size_t i = 0; i < c.Matches.size(); ++i) {
      SCOPED_TRACE(i);
      if (i > 0) {
        EXPECT_TRUE(Execute(TCommandId::FindNextAction));
      }
      EXPECT_EQ(Selection(), c.Matches[i]);
    }
    ASSERT_TRUE(Boxes.empty());
    // One Find next more than there are matches, to reach the end of the text.
    EXPECT_TRUE(Execute(TCommandId::FindNextAction));
    ASSERT_EQ(Boxes.size(), 1u) << "after the last match";
    EXPECT_EQ(Boxes[0].Caption, "Find");
    EXPECT_EQ(Boxes[0].Text.toStdString(), "Search value \"alpha\" not found!");
    EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Selection(), c.Matches.back()) << "no wrap-around; the selection stays";
    // This holds even where Find was answered without "from cursor": the flag must be set by then,
    // or Find next would start at the top and return the first match again.
    EXPECT_TRUE(Form->FindFlags & ffFromCursor) << "Find next goes on from the caret";
    EXPECT_EQ(Form->FindFlags >> 4, 0) << "a plain Find keeps no mode";
  }
}

TEST_F(FindInViewerTest, FindCancelledSearchesNothing) {
  Tree.Write("f.cpp", AlphaSource);
  Open();
  Select("f.cpp");
  Viewer().SetCaret(3, 10);
  const int flags = Form->FindFlags;
  // "int" occurs in the file, so a search that ran in spite of the cancel would select it and move
  // the caret, which the checks below would show.
  AnswerFind({.Text = "int", .Mode = 0, .Accept = false});
  ASSERT_TRUE(Execute(TCommandId::FindAction));
  EXPECT_FALSE(Viewer().SelAvail());
  EXPECT_EQ(Viewer().CaretLine(), 3);
  EXPECT_EQ(Form->FindFlags, flags);
  EXPECT_TRUE(Boxes.empty());
}

// The decoys stand before each definition, so a search that is too loose stops on one of them
// first: "Button1ClickOld" unless whole words are required, and the lower-case comment in the C++
// file unless letter case counts there.
TEST_F(FindInViewerTest, EventHandlerIsFoundAtItsDefinition) {
  Tree.Write("Unit1.cpp",
             "#include \"Unit1.h\"\n"
             "// tform1::button1click, in another letter case\n"
             "void __fastcall TForm1::Button1ClickOld(TObject *Sender)\n"
             "{\n"
             "}\n"
             "void __fastcall TForm1::Button1Click(TObject *Sender)\n"
             "{\n"
             "}\n");
  // In Pascal the class and method are joined by a dot and letter case doesn't count, so
  // "tform1.BUTTON1CLICK" must match. It follows the ten characters of "procedure " and is 19
  // long, hence columns 10 to 29.
  Tree.Write("Unit1.pas",
             "unit Unit1;\n"
             "procedure TForm1.Button1ClickOld(Sender: TObject);\n"
             "procedure tform1.BUTTON1CLICK(Sender: TObject);\n");
  Open();
  struct TCase {
    const char* File;
    const char* Handler;
    bool Found;
    TViewerSelection Match;
    const char* Text;
  } cases[] = {
      {"Unit1.cpp", "Button1Click", true, {5, 16, 36}, "TForm1::Button1Click"},
      {"Unit1.pas", "Button1Click", true, {2, 10, 29}, "tform1.BUTTON1CLICK"},
      {"Unit1.cpp", "Button2Click", false, {}, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.File) + " " + c.Handler);
    Select(c.File);
    Boxes.clear();
    // A Find next from the caret at the end came before; the handler is looked for in the whole
    // text, and the find-in-files mode stays.
    Form->FindFlags = (fmCurrentFolder << ffModeShift) | ffFromCursor;
    // The caret goes below every definition, so a search that kept the from-cursor flag would find
    // nothing.
    Viewer().SetCaret(Viewer().LineCount() - 1, 0);
    EXPECT_EQ(Form->FindEventHandler(Path(c.File), "TForm1", c.Handler), c.Found);
    // The handler search may change the option bits but not the mode above them; fmCurrentFolder
    // is mode 2.
    EXPECT_EQ(Form->FindFlags >> 4, 2);
    if (c.Found) {
      EXPECT_EQ(Selection(), c.Match);
      EXPECT_EQ(Viewer().SelText(), c.Text);
      EXPECT_TRUE(Boxes.empty());
    } else {
      // A missing handler is reported under the joined name that was searched for, not the bare
      // handler name, and nothing is left selected.
      ASSERT_EQ(Boxes.size(), 1u);
      EXPECT_EQ(Boxes[0].Caption, "Find");
      EXPECT_EQ(Boxes[0].Text.toStdString(), "Search value \"TForm1::Button2Click\" not found!");
      EXPECT_FALSE(Viewer().SelAvail());
    }
  }
}
