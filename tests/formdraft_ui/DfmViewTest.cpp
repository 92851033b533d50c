// Loading form files into draft windows: the examples, binary against text, every failure
// message, and the reader hooks' edge cases.
#include <sys/stat.h>
#include <unistd.h>

#include <QLabel>
#include <QPushButton>
#include <fstream>

#include "DraftControl.h"
#include "DraftTestUtil.h"
#include "FormFile.h"
#include "VclAction.h"
#include "VclButtons.h"
#include "VclLabels.h"

namespace {

// A readable summary of a draft: each component's class, name, geometry, caption and events.
std::vector<std::string> Summary(TDraftVForm* form) {
  // The form's own line comes first and the components follow in Components order, so two
  // summaries are equal only if the order matches as well as the contents.
  std::vector<std::string> lines{form->FormClassName + " " + form->FormName + " " +
                                 form->windowTitle().toStdString()};
  for (int i = 0; i < form->ComponentCount(); ++i) {
    TVclComponent* component = form->Components(i);
    std::string line = component->ClassName() + " " + component->Name();
    // A component that is not a control adds no geometry or caption, so its line holds just class,
    // name and events.
    if (auto* control = dynamic_cast<TVclControl*>(component))
      line += " " + std::to_string(control->Left()) + "," + std::to_string(control->Top()) + "," +
              std::to_string(control->Width()) + "," + std::to_string(control->Height()) + " " +
              control->Caption().toStdString();
    // No entry leaves the line without brackets, while an entry with no events gives " []", so the
    // two states stay distinguishable in a comparison.
    TComponentEvents* entry = form->FindEvents(component);
    if (entry) line += " [" + entry->Events.Text() + "]";
    lines.push_back(line);
  }
  return lines;
}

// One form packs several reading cases for three tests. Label1 refers to Gauge1, already read, and
// Label2 to Gauge2, which comes later. Button1 assigns OnClick twice, differing only in case.
// Database1 has a position but no size, and FancyAction1 sits between two known actions.
// HooksMakeDraftsAndRecordEveryBinding lists the resulting entries in file order, so adding or
// moving an object here means changing that list too.
const std::string GaugeForm = FormText(
    "  Caption = 'Main'\n"
    "  OnCreate = FormCreate\n"
    "  object Gauge1: TFancyGauge\n"
    "    Left = 10\n    Top = 20\n    Width = 200\n    Height = 30\n"
    "    Progress = 40\n"
    "    OnProgress = Gauge1Progress\n"
    "  end\n"
    "  object Label1: TLabel\n"
    "    Left = 1\n    Top = 1\n    Width = 30\n    Height = 13\n"
    "    Caption = '&Name'\n"
    "    FocusControl = Gauge1\n"
    "  end\n"
    "  object Label2: TLabel\n"
    "    FocusControl = Gauge2\n"
    "  end\n"
    "  object Gauge2: TFancyGauge\n"
    "    Width = 20\n    Height = 20\n"
    "  end\n"
    "  object Button1: TButton\n"
    "    Caption = 'OK'\n"
    "    OnClick = Button1Click\n"
    "    OnClick = BUTTON1CLICK\n"
    "    OnEnter = Button1Enter\n"
    "  end\n"
    "  object Database1: TFancyDatabase\n"
    "    Left = 100\n    Top = 100\n"
    "  end\n"
    "  object Edit1: TEdit\n"
    "    Left = 5\n    Top = 60\n    Width = 80\n    Height = 21\n"
    "  end\n"
    "  object ActionList1: TActionList\n"
    "    object ActionOpen: TAction\n"
    "      Caption = 'Open'\n"
    "      OnExecute = ActionOpenExecute\n"
    "    end\n"
    "    object FancyAction1: TFancyAction\n"
    "      OnExecute = FancyExecute\n"
    "    end\n"
    "    object ActionSave: TAction\n"
    "      OnExecute = ActionSaveExecute\n"
    "    end\n"
    "  end\n");

}  // namespace

TEST_F(TDraftTest, ExampleFormsLoadWithTheirBindings) {
  // TARNWICK_EXAMPLES must expand to a string literal, because the path is built by joining
  // adjacent literals.
  TDraftVForm* editor = LoadPath(TARNWICK_EXAMPLES "/Editor/MainForm.dfm");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(editor->FormName, "EditorMainForm");
  EXPECT_EQ(editor->FormClassName, "TEditorMainForm");
  EXPECT_EQ(editor->windowTitle(), "Sample Editor - Draft View");
  // The source name ends in .cpp here and in .pas for the viewer below, so both kinds of source
  // file are covered.
  EXPECT_EQ(editor->SourceFileName, TARNWICK_EXAMPLES "/Editor/MainForm.cpp");
  auto* open = Find<TVclButton>(editor, "OpenButton");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->Button()->text(), "&Open...");
  // The form is passed as its own component here: its events are kept in an entry like those of
  // its children.
  EXPECT_EQ(EventsOf(editor, editor), std::vector<std::string>{"OnCreate=FormCreate"});
  EXPECT_EQ(EventsOf(editor, open), std::vector<std::string>{"OnClick=OpenButtonClick"});
  EXPECT_EQ(EventsOf(editor, Find(editor, "Exit1")), std::vector<std::string>{"OnClick=Exit1Click"});

  TDraftVForm* about = LoadPath(TARNWICK_EXAMPLES "/Editor/AboutBox.dfm");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->FormClassName, "TAboutForm");
  EXPECT_EQ(EventsOf(about, Find(about, "TitleLabel")), std::vector<std::string>{"OnDblClick=TitleLabelDblClick"});

  TDraftVForm* viewer = LoadPath(TARNWICK_EXAMPLES "/Viewer/ViewerMain.dfm");
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->SourceFileName, TARNWICK_EXAMPLES "/Viewer/ViewerMain.pas");
  EXPECT_EQ(EventsOf(viewer, Find(viewer, "ZoomBar")), std::vector<std::string>{"OnChange=ZoomBarChange"});
  // A later load's view does not own an earlier window, so the first two are deleted by hand. The
  // viewer was loaded last and is not deleted here.
  delete editor;
  delete about;
}

TEST_F(TDraftTest, BinaryAndTextGiveTheSameDraft) {
  // The braces hold copies of both texts until the loop ends, so the reference stays valid even
  // for the temporary that ReadFixtureText returns.
  for (const std::string& text : {GaugeForm, ReadFixtureText(TARNWICK_EXAMPLES "/Editor/MainForm.dfm")}) {
    TDraftVForm* fromText = LoadBytes(text);
    ASSERT_NE(fromText, nullptr);
    // The summary is plain strings taken before the window is deleted, so the later comparison
    // touches nothing that belonged to the first draft.
    const std::vector<std::string> expected = Summary(fromText);
    delete fromText;
    TDraftVForm* fromBinary = LoadAsBinary(text);
    ASSERT_NE(fromBinary, nullptr);
    EXPECT_EQ(Summary(fromBinary), expected);
    delete fromBinary;  // the next load's view does not own this window
  }
}

TEST_F(TDraftTest, EveryFailureShowsItsMessageAndNoWindow) {
  // Cutting a valid binary form at 120 bytes keeps its signature and first names, so it is still
  // recognised as a form and the failure comes in the middle of its contents.
  const std::string cut = ObjectTextToBinary(GaugeForm).Value().substr(0, 120);
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::string Expected;  // %s stands for the path
    // When true, just the start of the message is compared, which leaves the wording after the
    // exception class open.
    bool Prefix;
  };
  const TCase cases[] = {
      {"unknown", "just some text", "Unknown format: \"%s\"", false},
      {"parse", "object Form1: TForm1\n  Caption = 'open\nend\n", "File \"%s\": EParserError: Unterminated string (line 2)", false},
      {"names", std::string("TPF0\x06TForm1", 11), "File \"%s\" Load Error: EReadError ", true},
      {"cut", cut, "File \"%s\" Load Error!", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Messages.clear();
    const std::string path = Folder.Write(std::string(c.Name) + ".dfm", c.Bytes);
    EXPECT_EQ(LoadPath(path), nullptr);
    EXPECT_EQ(View->FForm, nullptr);
    // This must be an ASSERT, since Messages[0] is read below. The exact count also rules out a
    // second message for the same failure.
    ASSERT_EQ(Messages.size(), 1u);
    std::string expected = c.Expected;
    // The path is known only after the file is written, so it is put in here, in place of the two
    // characters of "%s".
    if (size_t at = expected.find("%s"); at != std::string::npos) expected.replace(at, 2, path);
    const std::string text = Messages[0].Text.toStdString();
    // If the message is shorter than the expected start, substr returns all of it and the
    // comparison fails normally instead of throwing.
    EXPECT_EQ(c.Prefix ? text.substr(0, expected.size()) : text, expected);
    EXPECT_EQ(Messages[0].Type, TMsgDlgType::mtError);
    EXPECT_EQ(Messages[0].Buttons, mbOK);
  }
}

TEST_F(TDraftTest, FilesThatCannotBeReadAreRefused) {
  const std::string missing = Folder / "Missing.dfm";
  const std::string folder = Folder.MakeDir("Folder.dfm");
  const std::string large = Folder.Write("Large.dfm");
  // Truncating upwards sets the size without writing the contents. One byte over the limit is the
  // smallest size past it, and the cast comes first so that the addition is done in off_t.
  ASSERT_EQ(truncate(large.c_str(), static_cast<off_t>(MaxFormFileSize) + 1), 0);
  const std::string fifo = Folder / "Fifo.dfm";
  // Opening a FIFO for reading normally blocks until a writer appears. No writer exists here, so a
  // loader that simply opened the path would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {missing, "Cannot open file \"" + missing + "\". No such file or directory"},
      {folder, "Cannot open file \"" + folder + "\". Not a regular file"},
      {fifo, "Cannot open file \"" + fifo + "\". Not a regular file"},
      {large, "File \"" + large + "\" Load Error: EReadError The file is larger than 64 MiB"},
  };
  // Messages is cleared for each path, so the count of one belongs to that load alone.
  for (const auto& [path, message] : cases) {
    Messages.clear();
    EXPECT_EQ(LoadPath(path), nullptr);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text.toStdString(), message);
  }
}

TEST_F(TDraftTest, HooksMakeDraftsAndRecordEveryBinding) {
  TDraftVForm* form = LoadBytes(GaugeForm);
  ASSERT_NE(form, nullptr);
  // GaugeForm sets Progress on a class that ends up as a draft control, and the load must still
  // finish without a message.
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(form->windowTitle(), "Main - Draft View");

  // The unknown class becomes a TCDraftControl that keeps the file's class name and builds its
  // caption from class and component name, as the file gives it no Caption.
  auto* gauge = Find<TCDraftControl>(form, "Gauge1");
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->FDraftClassName, "TFancyGauge");
  EXPECT_EQ(gauge->Caption(), "TFancyGauge* Gauge1");
  EXPECT_EQ(QRect(gauge->Left(), gauge->Top(), gauge->Width(), gauge->Height()), QRect(10, 20, 200, 30));
  EXPECT_EQ(EventsOf(form, gauge), std::vector<std::string>{"OnProgress=Gauge1Progress"});

  // References to draft controls stay unset, read before or after the label.
  EXPECT_EQ(Find<TVclLabel>(form, "Label1")->FocusControl(), nullptr);
  EXPECT_EQ(Find<TVclLabel>(form, "Label2")->FocusControl(), nullptr);
  // OnClick appears twice in the file, the second time with its handler in capitals. One line is
  // expected, in the first spelling.
  EXPECT_EQ(EventsOf(form, Find(form, "Button1")),
            (std::vector<std::string>{"OnClick=Button1Click", "OnEnter=Button1Enter"}));

  // The unknown action is skipped; the other actions of the list are read.
  EXPECT_EQ(Find(form, "FancyAction1"), nullptr);
  EXPECT_NE(Find<TVclAction>(form, "ActionOpen"), nullptr);
  // ActionSave follows the skipped action, so finding it shows that reading resumed at the right
  // place after FancyAction1's end.
  EXPECT_NE(Find<TVclAction>(form, "ActionSave"), nullptr);

  // The size-less draft of a non-visual component is gone; its entry stays, cleared.
  EXPECT_EQ(Find(form, "Database1"), nullptr);
  // Entries are expected in reading order, the form first and a parent before its children.
  // FancyAction1 was skipped and has no entry, while Database1 keeps one whose Component is null.
  std::vector<std::string> names;
  for (int i = 0; i < form->Events->Count(); ++i) {
    const TComponentEvents& entry = form->Events->Items(i);
    names.push_back(entry.ComponentName + ":" + entry.FileClassName + (entry.Component ? "" : " gone"));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Form1:TForm1", "Gauge1:TFancyGauge", "Label1:TLabel", "Label2:TLabel",
                                             "Gauge2:TFancyGauge", "Button1:TButton",
                                             "Database1:TFancyDatabase gone", "Edit1:TEdit",
                                             "ActionList1:TActionList", "ActionOpen:TAction", "ActionSave:TAction"}));
}

TEST_F(TDraftTest, RefusedNameClearsItsEntry) {
  TDraftVForm* form = LoadBytes(FormText(
      "  object Button1: TButton\n    OnClick = FirstClick\n  end\n"
      "  object Button1: TButton\n    OnClick = SecondClick\n  end\n"));
  ASSERT_NE(form, nullptr);
  // Entry 0 is the form, and each of the two objects named Button1 has its own entry, even though
  // the second component is refused.
  ASSERT_EQ(form->Events->Count(), 3);
  EXPECT_NE(form->Events->Items(1).Component, nullptr);
  EXPECT_EQ(form->Events->Items(2).Component, nullptr);
  // The refused button's SecondClick must not be merged into the entry of the button that kept the
  // name.
  EXPECT_EQ(EventsOf(form, Find(form, "Button1")), std::vector<std::string>{"OnClick=FirstClick"});
}

TEST_F(TDraftTest, FormStylesBecomeNormalWindows) {
  TDraftVForm* topmost = LoadBytes(FormText("  FormStyle = fsStayOnTop\n  Caption = ''\n"));
  ASSERT_NE(topmost, nullptr);
  EXPECT_EQ(topmost->FormStyle(), TFormStyle::fsNormal);
  EXPECT_FALSE(topmost->windowFlags() & Qt::WindowStaysOnTopHint);
  // An explicitly empty caption stays empty before the suffix, so the title starts with the space.
  EXPECT_EQ(topmost->windowTitle(), " - Draft View");
  delete topmost;

  TDraftVForm* child = LoadBytes(FormText("  FormStyle = fsMDIChild\n  ClientWidth = 300\n  ClientHeight = 200\n"));
  ASSERT_NE(child, nullptr);
  // The MDI child style is still set after loading and changes when Show runs, whereas fsStayOnTop
  // above is already gone when the load returns.
  EXPECT_EQ(child->FormStyle(), TFormStyle::fsMDIChild);
  child->Show();
  EXPECT_EQ(child->FormStyle(), TFormStyle::fsNormal);
  EXPECT_TRUE(child->isWindow());
  EXPECT_TRUE(child->isVisible());
}

TEST_F(TDraftTest, ClosingFreesTheWindow) {
  TDraftVForm* form = LoadBytes(FormText("  Caption = 'X'\n"));
  ASSERT_NE(form, nullptr);
  // QPointer becomes null when the object is destroyed, so the deletion can be checked without
  // touching freed memory.
  QPointer<TDraftVForm> watched(form);
  form->close();
  // The view must drop the form by the time close() returns, without waiting for the deferred
  // deletions sent next.
  EXPECT_EQ(View->FForm, nullptr);
  // The test body runs no event loop, so pending deferred deletions are delivered by hand. The
  // null receiver means those of all objects.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

TEST_F(TDraftTest, WindowOutlivingItsViewStillCloses) {
  TDraftVForm* form = LoadBytes(FormText("  Caption = 'X'\n"));
  ASSERT_NE(form, nullptr);
  QPointer<TDraftVForm> watched(form);
  // The form is used after its view is gone, so destroying the view must leave the window alive,
  // and closing it must work without the view.
  View.reset();
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
}

TEST_F(TDraftTest, LargeGeneratedFormLoads) {
  std::string body;
  for (int panel = 0; panel < 100; ++panel) {
    body += "  object Panel" + std::to_string(panel) + ": TPanel\n    Left = 0\n    Top = " +
            std::to_string(panel * 10) + "\n    Width = 800\n    Height = 10\n";
    // Forty children of width 20 fill the panel's 800 exactly: the last one starts at 39 * 20 =
    // 780.
    for (int i = 0; i < 40; ++i) {
      // With fewer than 100 children to a panel, panel * 100 + i is unique. Odd numbers are
      // buttons, so panel 99 with i = 39 gives Button9939, the last object in the file.
      const std::string name = (i % 2 ? "Button" : "Gauge") + std::to_string(panel * 100 + i);
      body += "    object " + name + (i % 2 ? ": TButton\n" : ": TFancyGauge\n") + "      Left = " +
              std::to_string(i * 20) + "\n      Width = 20\n      Height = 10\n      OnClick = " + name + "Click\n" +
              "    end\n";
    }
    body += "  end\n";
  }
  TDraftVForm* form = LoadAsBinary(FormText(body));
  ASSERT_NE(form, nullptr);
  // Each panel counts with its 40 children, which belong to the form's component list although
  // they are nested: 100 * 41 = 4100. The events list holds one entry more, for the form itself.
  EXPECT_EQ(form->ComponentCount(), 100 * 41);
  EXPECT_EQ(form->Events->Count(), 1 + 100 * 41);
  EXPECT_EQ(EventsOf(form, Find(form, "Button9939")), std::vector<std::string>{"OnClick=Button9939Click"});
}
