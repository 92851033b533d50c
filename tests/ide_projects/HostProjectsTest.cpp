/*
 * Drives the host's set of open projects through opening, changing, saving, reloading and closing,
 * with real files in a temporary folder. The Ask callback stands in for the user: it records each
 * question and returns the answer the test has set beforehand. Most checks therefore compare three
 * things after a call: the questions asked, the message handed back and what the file on disk
 * holds. A refused or cancelled call must leave both the open group and its unsaved changes in
 * place.
 */
#include "HostProjects.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "FileContents.h"
#include "TempConfig.h"

namespace {

// The include text is the sole part that varies, so comparing a whole file with Project("changed")
// also proves that a save altered nothing else. The text goes in unescaped and must hold no quotes
// or ampersands.
std::string Project(const std::string& include) {
  return "<?xml version='1.0' encoding='utf-8' ?>\n<PROJECT>\n  <MACROS>\n"
         "    <OBJFILES value=\"A.obj\"/>\n    <INCLUDEPATH value=\"" +
         include +
         "\"/>\n  </MACROS>\n  <FILELIST>\n"
         "      <FILE FILENAME=\"A.cpp\" FORMNAME=\"\" UNITNAME=\"A\" CONTAINERID=\"CCompiler\"/>\n"
         "  </FILELIST>\n</PROJECT>\n";
}

// Each pair is a target and its project file. {"A.exe", "a\\A.bpr"} adds " A.exe" to the PROJECTS
// line and a rule "A.exe: a\A.bpr", and the reader needs both to find the project.
std::string Group(const std::vector<std::pair<std::string, std::string>>& targets) {
  std::string projects;
  std::string rules;
  for (const auto& [target, file] : targets) {
    projects += " " + target;
    rules += target + ": " + file + "\n  $(ROOT)\\bin\\make -f$*.mak\n\n";
  }
  return "VERSION = BWS.01\nPROJECTS =" + projects + "\ndefault: $(PROJECTS)\n\n" + rules;
}

class HostProjectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Projects.Ask = [this](const std::string& question, bool cancel) {
      Questions.push_back(question);
      // Closing a group offers Cancel, while saving a vanished project anew and reloading are
      // plain Yes or No questions. Tests of the latter two set AnswerWithCancel to false first.
      EXPECT_EQ(cancel, AnswerWithCancel);
      return Answer;
    };
    Projects.OnChanged = [this] { ++Changes; };
    A = Temp.Write("a/A.bpr", Project("one"));
    B = Temp.Write("b/B.bpk", Project("two"));
    // The second project is spelled "B\b.BPK" although the disk has b/B.bpk, and the third does
    // not exist, so one group covers both the search without case and the missing file.
    Bpg = Temp.Write("All.bpg", Group({{"A.exe", "a\\A.bpr"}, {"B.bpl", "B\\b.BPK"}, {"Gone.exe", "gone\\Gone.bpr"}}));
  }
  // Opens All.bpg and changes A's option.
  void OpenAndChange() {
    std::string message;
    ASSERT_TRUE(Projects.OpenGroup(Bpg, message));
    ASSERT_TRUE(Projects.SetOptionValue(0, "IncludePath", "changed", message)) << message;
    // Drops whatever opening may have asked, so that a test counts just the questions of its own
    // calls.
    Questions.clear();
  }

  TTempFolder Temp;
  THostProjects Projects;
  std::vector<std::string> Questions;
  TAnswer Answer = TAnswer::anYes;
  bool AnswerWithCancel = true;
  int Changes = 0;
  std::string A, B, Bpg;
};

TEST_F(HostProjectsTest, AGroupOpensWithWhatItCanRead) {
  std::string message;
  // A missing project does not fail the opening: the result is true, and the message and
  // MissingProjects carry the loss.
  ASSERT_TRUE(Projects.OpenGroup(Bpg, message));
  EXPECT_EQ(Projects.GroupFileName(), Bpg);
  EXPECT_EQ(Projects.GroupCaption(), "All");
  ASSERT_EQ(Projects.ProjectCount(), 2);
  EXPECT_EQ(Projects.Project(1)->File.FileName(), B) << "spelled as on disk";
  EXPECT_EQ(Projects.ActiveIndex(), 0);
  EXPECT_EQ(Projects.MissingProjects(), std::vector<std::string>{Temp / "gone/Gone.bpr"});
  EXPECT_NE(message.find("gone/Gone.bpr\" of the group is missing"), std::string::npos) << message;
  EXPECT_GT(Changes, 0);

  // A file that is no group changes nothing.
  const std::string bad = Temp.Write("Bad.bpg", "nothing here\n");
  EXPECT_FALSE(Projects.OpenGroup(bad, message));
  EXPECT_NE(message.find("no PROJECTS line"), std::string::npos);
  EXPECT_EQ(Projects.GroupFileName(), Bpg);
  EXPECT_EQ(Projects.ProjectCount(), 2);
}

TEST_F(HostProjectsTest, AProjectJoinsTheGroupOrOpensInANewOne) {
  const std::string c = Temp.Write("c/C.bpr", Project("three"));
  std::string message;
  ASSERT_TRUE(Projects.OpenProject(A, false, message)) << "without a group: a new one";
  EXPECT_EQ(Projects.GroupFileName(), "");
  EXPECT_EQ(Projects.GroupCaption(), "ProjectGroup1");
  ASSERT_TRUE(Projects.OpenProject(c, false, message));
  EXPECT_EQ(Projects.ProjectCount(), 2);
  EXPECT_EQ(Projects.ActiveIndex(), 1) << "the opened project is the active one";
  // The detour through ".." must be resolved before the comparison, or A would be opened a second
  // time.
  ASSERT_TRUE(Projects.OpenProject(Temp / "a/../a/A.bpr", false, message));
  EXPECT_EQ(Projects.ProjectCount(), 2) << "one already open is not opened twice";
  EXPECT_EQ(Projects.ActiveIndex(), 0);
  const int group = Projects.GroupId();
  // With true the project goes into a new group that replaces the current one, hence the new id
  // and the count of one.
  ASSERT_TRUE(Projects.OpenProject(B, true, message));
  EXPECT_NE(Projects.GroupId(), group);
  ASSERT_EQ(Projects.ProjectCount(), 1);
  EXPECT_EQ(Projects.ActiveProject()->File.FileName(), B);
  // The file has to be read before the old group is closed; the reverse order would lose the group
  // to a mistyped name.
  EXPECT_FALSE(Projects.OpenProject(Temp / "none.bpr", true, message));
  EXPECT_EQ(Projects.ProjectCount(), 1) << "a project that cannot be read closes nothing";
  EXPECT_TRUE(Questions.empty()) << "nothing was modified";
}

TEST_F(HostProjectsTest, ClosingAsksForEachModifiedProject) {
  struct TCase {
    TAnswer Answer;
    bool Closed;
    bool Written;
  };
  const TCase cases[] = {{TAnswer::anYes, true, true}, {TAnswer::anNo, true, false}, {TAnswer::anCancel, false, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Answer));
    // The Yes case leaves "changed" in the file, so every round starts by writing it again.
    Temp.Write("a/A.bpr", Project("one"));
    OpenAndChange();
    Answer = c.Answer;
    std::string message;
    EXPECT_EQ(Projects.CloseGroup(message), c.Closed);
    // Two projects are open but just A was changed, so exactly one question is due.
    EXPECT_EQ(Questions, std::vector<std::string>{"Save changes to project \"" + A + "\"?"});
    EXPECT_EQ(Projects.HasGroup(), !c.Closed);
    EXPECT_EQ(ReadFile(A), Project(c.Written ? "changed" : "one"));
    if (!c.Closed) {
      EXPECT_TRUE(Projects.Project(0)->Modified()) << "the changes stay";
    }
    // After a cancel the group is still open with its changes; No discards them so that nothing
    // carries over. In the other cases the group is already closed.
    Answer = TAnswer::anNo;
    Projects.CloseGroup(message);
  }
}

TEST_F(HostProjectsTest, AFailedSaveKeepsTheGroupAndItsChanges) {
  OpenAndChange();
  ASSERT_EQ(chmod(A.c_str(), 0444), 0);
  std::string message;
  EXPECT_FALSE(Projects.SaveAll(message));
  EXPECT_NE(message.find("is read-only; it was not saved"), std::string::npos) << message;
  Answer = TAnswer::anYes;
  // Yes leads to a save that fails, and the failed save must stop the closing, or the changes
  // would be gone.
  EXPECT_FALSE(Projects.CloseGroup(message));
  EXPECT_NE(message.find("is read-only"), std::string::npos);
  EXPECT_TRUE(Projects.HasGroup());
  EXPECT_TRUE(Projects.Project(0)->Modified());
  EXPECT_EQ(ReadFile(A), Project("one"));
  // Opening another group closes this one only after its prompt.
  Answer = TAnswer::anCancel;
  EXPECT_FALSE(Projects.OpenProject(Temp.Write("c/C.bpr", Project("three")), true, message));
  // An empty message with a false result marks the user's own cancel, as opposed to a failure that
  // needs reporting.
  EXPECT_EQ(message, "") << "cancelled";
  EXPECT_EQ(Projects.GroupFileName(), Bpg);
}

TEST_F(HostProjectsTest, AVanishedProjectIsWrittenAnewOnlyAfterAYes) {
  OpenAndChange();
  ASSERT_EQ(std::remove(A.c_str()), 0);
  AnswerWithCancel = false;
  Answer = TAnswer::anNo;
  std::string message;
  // No is a refusal to recreate the file, so the save reports failure and the project stays
  // modified for a later attempt.
  EXPECT_FALSE(Projects.Save(0, message));
  EXPECT_EQ(Questions, std::vector<std::string>{"The project \"" + A + "\" is no longer on disk. Save it anew?"});
  EXPECT_NE(message.find("is no longer on disk; it was not saved"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(A));
  EXPECT_TRUE(Projects.Project(0)->Modified());
  Answer = TAnswer::anYes;
  EXPECT_TRUE(Projects.Save(0, message)) << message;
  EXPECT_EQ(ReadFile(A), Project("changed"));
  // A folder that is gone: the reason, the changes kept.
  ASSERT_TRUE(Projects.SetOptionValue(1, "IncludePath", "again", message));
  std::filesystem::remove_all(Temp / "b");
  EXPECT_FALSE(Projects.Save(1, message));
  EXPECT_NE(message.find("was not saved"), std::string::npos) << message;
  EXPECT_TRUE(Projects.Project(1)->Modified());
}

TEST_F(HostProjectsTest, AReloadAsksFirstWhenTheHostHoldsChanges) {
  OpenAndChange();
  // The file now differs from both the text that was loaded and the value held in memory, so the
  // later checks can tell which of them won.
  Temp.Write("a/A.bpr", Project("edited outside"));
  AnswerWithCancel = false;
  Answer = TAnswer::anNo;
  std::string message;
  EXPECT_FALSE(Projects.Reload(A, message));
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0], "The project \"" + A + "\" has unsaved changes. Reload it from disk and lose them?");
  EXPECT_EQ(Projects.Project(0)->File.OptionValue("IncludePath"), "changed");
  Answer = TAnswer::anYes;
  EXPECT_TRUE(Projects.Reload(A, message));
  EXPECT_EQ(Projects.Project(0)->File.OptionValue("IncludePath"), "edited outside");
  EXPECT_FALSE(Projects.Project(0)->Modified());

  // Unmodified: read again without a question; marked modified counts as a change.
  Questions.clear();
  Temp.Write("b/B.bpk", Project("two again"));
  EXPECT_TRUE(Projects.Reload(B, message));
  EXPECT_EQ(Projects.Project(1)->File.OptionValue("IncludePath"), "two again");
  Projects.SetMarked(1, true);
  // Project 0 has just been reloaded, so the mark on project 1 is all that can make this true.
  EXPECT_TRUE(Projects.AnyModified());
  Answer = TAnswer::anNo;
  EXPECT_FALSE(Projects.Reload(B, message));
  EXPECT_EQ(Questions.size(), 1u);
  EXPECT_FALSE(Projects.Reload(Temp / "other.bpr", message)) << "not a project of the group";

  // The group itself: read anew, the projects with it.
  Projects.SetMarked(1, false);
  // Ask still answers No at this point. With the mark cleared nothing is modified, so the group
  // can be read again without that answer standing in the way.
  Temp.Write("All.bpg", Group({{"A.exe", "a\\A.bpr"}}));
  EXPECT_TRUE(Projects.Reload(Bpg, message)) << message;
  EXPECT_EQ(Projects.ProjectCount(), 1);
  EXPECT_TRUE(Projects.MissingProjects().empty());
}

}  // namespace
