// "Togle source/header " in the window: partners beside a file through the tree, the
// open-file dialog for a missing one, pairs remembered across a restart, stale pairs, partners
// outside the tree, and the rule while a scan runs.
#include <QFileDialog>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WindowTestUtil.h"

namespace {

// Checks how the toggle command finds a file's partner: beside the file, from a remembered pair,
// or by asking through a file dialog. Answer replaces the dialog runner with a scripted one,
// Toggle runs the command, and Asked keeps what each dialog proposed. A chosen pair lives in the
// form, is written to the ini file on close and is read back by the next window. Asked is not
// cleared between Answer calls, so its size counts the recorded dialogs of the whole test.
struct TAsked {
  std::string Title;
  std::string Initial;
  QStringList Filters;
  QString DefaultSuffix;
};

// Until Answer is called the base fixture's runner stays in place and fails the test on any
// dialog, so a test without Answer also proves that nothing was asked.
class WindowPairingTest : public WindowTest {
protected:
  // The partner dialogs answer with these paths in turn ("" cancels), recording what they asked.
  void Answer(std::vector<std::string> answers) {
    // The lambda owns its list of answers and uses it up, hence mutable. A further call of Answer
    // drops whatever is left of the earlier list.
    SetDialogRunner([this, answers = std::move(answers)](QDialog& dialog) mutable {
      auto* files = dynamic_cast<QFileDialog*>(&dialog);
      EXPECT_NE(files, nullptr);
      // A dialog past the last answer is cancelled and not recorded in Asked.
      if (!files || answers.empty()) return int(QDialog::Rejected);
      // Recorded before selectFile below, so Initial is the name the window proposed and not the
      // answer.
      Asked.push_back({files->windowTitle().toStdString(),
                       files->selectedFiles().value(0).toStdString(), files->nameFilters(),
                       files->defaultSuffix()});
      const std::string answer = answers.front();
      answers.erase(answers.begin());
      if (answer.empty()) return int(QDialog::Rejected);
      files->selectFile(QString::fromStdString(answer));
      return int(QDialog::Accepted);
    });
  }
  void Toggle() {
    // Enabled refreshes the action states first, so the check sees the present selection.
    ASSERT_TRUE(Enabled(TCommandId::TogleCppHAction));
    Execute(TCommandId::TogleCppHAction);
    QCoreApplication::processEvents();
  }
  // Gives an empty string when the file does not exist. Binary mode keeps line ends as they were
  // written.
  std::string Ini() const {
    std::ifstream in(Config.Path() + "/KLDExperts.ini", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<TAsked> Asked;
};

}  // namespace

TEST_F(WindowPairingTest, PartnersBesideTheFile) {
  for (const char* file : {"both/unit1.cpp", "both/unit1.h", "both/unit1.hpp", "pas/Unit2.hpp",
                           "pas/Unit2.pas", "mixed/Unit3.cpp", "mixed/UNIT3.H", "p.bpr"})
    Tree.Write(file);
  Open();
  // With both headers present .h goes before .hpp, so two toggles from unit1.hpp lead to unit1.cpp
  // and then to unit1.h, not back. The mixed rows show that names match regardless of letter case.
  struct TCase {
    const char* From;
    const char* To;
  } cases[] = {{"both/unit1.cpp", "both/unit1.h"},  {"both/unit1.h", "both/unit1.cpp"},
               {"both/unit1.hpp", "both/unit1.cpp"}, {"pas/Unit2.hpp", "pas/Unit2.pas"},
               {"pas/Unit2.pas", "pas/Unit2.hpp"},   {"mixed/Unit3.cpp", "mixed/UNIT3.H"},
               {"mixed/UNIT3.H", "mixed/Unit3.cpp"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.From);
    Select(c.From);
    Toggle();
    EXPECT_EQ(SelectedPath(), Path(c.To));
    // The viewer has to follow the selection, so both are compared.
    EXPECT_EQ(Form->Viewer->ShownFileName, Path(c.To));
  }
  Select("p.bpr");
  EXPECT_FALSE(Enabled(TCommandId::TogleCppHAction)) << "a project has no partner";
  EXPECT_TRUE(Asked.empty());
}

TEST_F(WindowPairingTest, AskedOnceAndRememberedAcrossARestart) {
  Tree.Write("src/Lone.cpp");
  Tree.Write("inc/LONE.H");
  Tree.Write("inc/other.h");
  Open();
  Select("src/Lone.cpp");
  // A cancel must leave no pair behind: the next toggle asks again, which brings Asked to 2.
  Answer({""});
  Toggle();  // cancelled: nothing
  EXPECT_EQ(SelectedPath(), Path("src/Lone.cpp"));
  ASSERT_EQ(Asked.size(), 1u);
  EXPECT_EQ(Asked[0].Title, "Select for \"Lone.cpp\" header file");
  // The proposal is the source's own folder and base name with the header's extension.
  EXPECT_EQ(Asked[0].Initial, Path("src/Lone.h"));
  EXPECT_EQ(Asked[0].Filters.join('|').toStdString(), "Header Files (*.[hH] *.[hH][pP][pP])");
  EXPECT_EQ(Asked[0].DefaultSuffix, "H");

  Answer({Path("inc/LONE.H")});
  Toggle();
  EXPECT_EQ(SelectedPath(), Path("inc/LONE.H"));
  Toggle();  // back by the pair's value
  EXPECT_EQ(SelectedPath(), Path("src/Lone.cpp"));
  EXPECT_EQ(Asked.size(), 2u);
  Form->close();
  // The pair is stored in lower case as source=header, so the real spelling is lost in the file.
  // After the restart LONE.H has to be found again by a search on disk that ignores case.
  EXPECT_NE(Ini().find("[CPP_H_ACCORDANCES]\n" + LowerCase(Path("src/Lone.cpp") + "=" + Path("inc/LONE.H"))),
            std::string::npos)
      << Ini();

  Form.reset();
  // Create and Show, not Open, so the window starts from what the close has just stored.
  Create();
  Show();
  Select("src/Lone.cpp");
  Toggle();
  EXPECT_EQ(SelectedPath(), Path("inc/LONE.H")) << "remembered, found on disk as spelled there";
  EXPECT_EQ(Asked.size(), 2u);

  // A header without a source asks for one, with the source dialog's settings.
  Select("inc/other.h");
  Answer({""});
  Toggle();
  ASSERT_EQ(Asked.size(), 3u);
  EXPECT_EQ(Asked[2].Title, "Select for \"other.h\" source file");
  // The dialog drops the blank that leads the second filter's name.
  EXPECT_EQ(Asked[2].Filters.join('|').toStdString(),
            "C++ Source Files (*.[cC] *.[cC][pP][pP])|Delphi Source Files (*.[pP][aA][sS])");
  EXPECT_EQ(Asked[2].DefaultSuffix, "cpp");
}

TEST_F(WindowPairingTest, StalePairIsAskedAgain) {
  Tree.Write("a.cpp");
  Tree.Write("h/old.h");
  Tree.Write("h/new.h");
  Open();
  Select("a.cpp");
  Answer({Path("h/old.h"), Path("h/new.h")});
  Toggle();
  EXPECT_EQ(SelectedPath(), Path("h/old.h"));
  // Removed from the disk only; the tree is not refreshed, so the remembered pair still names the
  // file.
  std::filesystem::remove(Path("h/old.h"));
  // The first toggle moved the selection to the header, so the source is selected again before
  // each further one.
  Select("a.cpp");
  Toggle();
  EXPECT_EQ(Asked.size(), 2u) << "a remembered partner that went is asked for again";
  EXPECT_EQ(SelectedPath(), Path("h/new.h"));
  EXPECT_TRUE(Boxes.empty());
  Select("a.cpp");
  Toggle();
  EXPECT_EQ(Asked.size(), 2u) << "the choice replaced the stale pair";
}

TEST_F(WindowPairingTest, PartnerOutsideTheTreeIsShownDirectly) {
  Tree.Write("in/unit.cpp");
  Tree.Write("out/unit.h");
  // The tree starts in "in", so out/unit.h has no item that could be selected.
  OpenAt(Path("in"));
  Select("unit.cpp");
  Answer({Path("out/unit.h")});
  Toggle();
  // With no item to select, the selection is cleared and PartnerFileName carries the shown file
  // instead.
  EXPECT_EQ(Form->SelectedItem(), nullptr);
  EXPECT_EQ(Form->Viewer->ShownFileName, Path("out/unit.h"));
  EXPECT_EQ(Form->PartnerFileName, Path("out/unit.h"));
  Select("");  // a folder leaves the partner
  EXPECT_EQ(Form->PartnerFileName, Path("out/unit.h"));
  // The root folder is selected, yet the toggle starts from PartnerFileName. Once the partner is
  // an item of the tree again, that name is emptied.
  Toggle();  // from the partner, back through the tree
  EXPECT_EQ(SelectedPath(), Path("in/unit.cpp"));
  EXPECT_EQ(Form->PartnerFileName, "");
}

TEST_F(WindowPairingTest, DisabledWhileAScanRuns) {
  Tree.Write("a.cpp");
  Tree.Write("a.h");
  Open();
  Select("a.cpp");
  // Starts as true, so the last check fails if the action never ran. a.h lies beside a.cpp, so
  // only the running scan can disable the command.
  bool enabledWhileBusy = true;
  DuringNextScan([&] { enabledWhileBusy = Enabled(TCommandId::TogleCppHAction); });
  Execute(TCommandId::RefresAction);
  EXPECT_TRUE(RanDuringScan);
  EXPECT_FALSE(enabledWhileBusy);
}

TEST_F(WindowPairingTest, FailedWriteIsReportedAndTheCloseGoesOn) {
  Tree.Write("a.cpp");
  Tree.Write("b.h");
  Open();
  Select("a.cpp");
  Answer({Path("b.h")});
  Toggle();
  // "blocker" is a plain file used as if it were a folder, so the ini file cannot be created below
  // it. Set after the toggle, so that the pair exists, and before the close that writes it.
  Form->ExpertsIniPath = Config.Folder().Write("blocker") + "/KLDExperts.ini";
  Form->close();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtError);
  EXPECT_TRUE(Boxes[0].Text.startsWith("Cannot write file \"")) << Boxes[0].Text.toStdString();
  EXPECT_TRUE(StoredInteger("Width").has_value()) << "the settings are saved all the same";
  EXPECT_EQ(Form->SourceHeaderPairs.Count(), 1) << "the pairs stay in memory";
}
