// `tarnwick form`: the bindings listing, the conversions and the exit codes.
#include <QImage>
#include <cstdio>

#include "DraftTestUtil.h"
#include "FormCommand.h"

namespace {

// Runs RunFormCommand inside the test process and compares its exit status and captured output
// with what is expected. RunForm builds the argument list, captures both streams and returns them
// in a TRun. Inputs and results go through temporary folders, and conversions are checked against
// the library functions called directly. Success gives status 0, and the failures tried here give
// 2.
struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

// Takes args by value because argv points into the strings' own buffers, which have to be writable
// and outlive the call. "form" goes in before the pointers are gathered, since inserting moves the
// strings.
TRun RunForm(std::vector<std::string> args) {
  args.insert(args.begin(), "form");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = RunFormCommand(static_cast<int>(argv.size()), argv.data());
  // Pushes out what stdio still buffers while the streams are redirected, before the captures are
  // read.
  std::fflush(stdout);
  std::fflush(stderr);
  TRun run{status, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
  return run;
}

}  // namespace

TEST(FormCommand, ListsEveryEntryInReadingOrder) {
  const TRun run = RunForm({TARNWICK_EXAMPLES "/Editor/MainForm.dfm"});
  EXPECT_EQ(run.Status, 0);
  // A parent comes before its children, and a component without events still gets its line. Open1
  // repeats OpenButtonClick because bindings are listed per component, not per handler.
  EXPECT_EQ(run.Out,
            "EditorMainForm: TEditorMainForm\n  OnCreate=FormCreate\n"
            "Panel1: TPanel\n"
            "OpenButton: TButton\n  OnClick=OpenButtonClick\n"
            "SaveButton: TButton\n  OnClick=SaveButtonClick\n"
            "WrapCheckBox: TCheckBox\n  OnClick=WrapCheckBoxClick\n"
            "Memo1: TMemo\n  OnChange=Memo1Change\n"
            "StatusBar1: TStatusBar\n"
            "MainMenu1: TMainMenu\n"
            "File1: TMenuItem\n"
            "Open1: TMenuItem\n  OnClick=OpenButtonClick\n"
            "Exit1: TMenuItem\n  OnClick=Exit1Click\n");
}

TEST(FormCommand, MarksDraftsAndReportsFailures) {
  TTempFolder folder;
  const std::string form = folder.Write("Gauge.dfm", FormText(
      "  object Gauge1: TFancyGauge\n    Width = 9\n    Height = 9\n    OnProgress = GaugeProgress\n  end\n"));
  TRun run = RunForm({form});
  EXPECT_EQ(run.Status, 0);
  // TFancyGauge is no known class, so it is marked as a draft, but its OnProgress binding is
  // listed like any other.
  EXPECT_EQ(run.Out, "Form1: TForm1\nGauge1: TFancyGauge (draft)\n  OnProgress=GaugeProgress\n");

  const std::string missing = folder / "Missing.dfm";
  const std::string unknown = folder.Write("Unknown.dfm", "nothing");
  // Each mode meets a file it can't read: the plain listing, --to-text and --to-binary. The
  // message has to be the same whichever mode was asked for.
  const std::pair<std::vector<std::string>, std::string> failures[] = {
      {{missing}, "Cannot open file \"" + missing + "\". No such file or directory\n"},
      {{unknown}, "Unknown format: \"" + unknown + "\"\n"},
      {{"--to-text", unknown}, "Unknown format: \"" + unknown + "\"\n"},
      {{"--to-binary", missing, folder / "out"}, "Cannot open file \"" + missing + "\". No such file or directory\n"},
  };
  for (const auto& [args, message] : failures) {
    run = RunForm(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, message);
    // Nothing may reach the standard output on failure, so a caller redirecting it doesn't get
    // half a listing.
    EXPECT_EQ(run.Out, "");
  }
  // No arguments at all, or an option without its file, also gives 2.
  EXPECT_EQ(RunForm({}).Status, 2);
  EXPECT_EQ(RunForm({"--to-text"}).Status, 2);
}

TEST(FormCommand, ConvertsBetweenRepresentations) {
  TTempFolder folder;
  const std::string text = ReadFixtureText(TARNWICK_EXAMPLES "/Editor/MainForm.dfm");
  const std::string out = folder / "MainForm.bin";
  ASSERT_EQ(RunForm({"--to-binary", TARNWICK_EXAMPLES "/Editor/MainForm.dfm", out}).Status, 0);
  const std::string binary = ReadFixtureText(out);
  EXPECT_EQ(binary, ObjectTextToBinary(text).Value());

  const TRun fromBinary = RunForm({"--to-text", out});
  EXPECT_EQ(fromBinary.Status, 0);
  // The round trip is compared with FormToText of the source rather than the source itself, so
  // differences in the file's own layout don't count.
  EXPECT_EQ(fromBinary.Out, FormToText(text).Value());
  const TRun about = RunForm({"--to-text", TARNWICK_EXAMPLES "/Editor/AboutBox.dfm"});
  // rfind with position 0 can only match at the start, so this tests for a prefix.
  EXPECT_EQ(about.Out.rfind("object AboutForm: TAboutForm\n", 0), 0u);

  // A resource's header is dropped.
  TStreamOriginalFormat format = sofText;
  const std::string resource = folder.Write("Res.dfm", ObjectTextToResource(text, format).Value());
  ASSERT_EQ(RunForm({"--to-binary", resource, out}).Status, 0);
  // out has been overwritten by this second conversion, while binary still holds the bytes of the
  // first.
  EXPECT_EQ(ReadFixtureText(out), binary);
}

TEST(FormCommand, RendersTheClientAreaAsPng) {
  TTempFolder folder;
  const std::string form = folder.Write("Dialog.dfm", FormText(
      "  BorderStyle = bsDialog\n  ClientWidth = 120\n  ClientHeight = 80\n"
      "  object Panel1: TPanel\n    Left = 70\n    Top = 50\n    Width = 40\n    Height = 20\n"
      "    Anchors = [akRight, akBottom]\n    Color = clRed\n  end\n"));
  const std::string out = folder / "out.png";
  TRun run = RunForm({"--render", form, out});
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Out, "");
  QImage image(QString::fromStdString(out), "PNG");
  EXPECT_EQ(image.size(), QSize(120, 80));
  // Panel1 covers x 70 to 110 and y 50 to 70, so 100, 65 lies inside it.
  EXPECT_EQ(image.pixelColor(100, 65), QColor(Qt::red));

  // A fixed-size form renders at the size asked, its anchors applied.
  EXPECT_EQ(RunForm({"--render", form, out, "--size", "200x100"}).Status, 0);
  image = QImage(QString::fromStdString(out), "PNG");
  EXPECT_EQ(image.size(), QSize(200, 100));
  // The form grew by 80 and 20, and the right and bottom anchors move Panel1 by as much, to 150,
  // 70. It now covers 180, 85 and no longer 100, 65, which the next check confirms.
  EXPECT_EQ(image.pixelColor(180, 85), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(100, 65), QColor(Qt::red));

  const std::string missing = folder / "Missing.dfm";
  const std::string unwritable = folder / "no/out.png";
  // The folder "no" was never made, so the image can't be written there. A size with a zero side,
  // or with no "x" in it, is answered with the usage line.
  const std::pair<std::vector<std::string>, std::string> failures[] = {
      {{"--render", missing, out}, "Cannot open file \"" + missing + "\". No such file or directory\n"},
      {{"--render", form, unwritable}, "Cannot write file \"" + unwritable + "\"\n"},
      {{"--render", form, out, "--size", "0x10"}, std::string("usage: ") + FormCommandUsage + "\n"},
      {{"--render", form, out, "--size", "20"}, std::string("usage: ") + FormCommandUsage + "\n"},
  };
  for (const auto& [args, message] : failures) {
    run = RunForm(args);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Err, message);
  }
}
