// `tarnwick project show`, `tarnwick project add-path` and `tarnwick include` on a copy of the
// examples' group.
#include <gtest/gtest.h>

#include <filesystem>

#include "CommandTestUtil.h"
#include "FileContents.h"
#include "TempConfig.h"

namespace {

class ProjectCommandTest : public ::testing::Test {
protected:
  // The tests delete and rewrite project files, so each one works on its own recursive copy.
  // Config and Dir are already constructed when the body runs, although they are declared further
  // down.
  ProjectCommandTest() {
    std::filesystem::copy(TARNWICK_EXAMPLES, Dir / "examples",
                          std::filesystem::copy_options::recursive);
  }
  std::string Example(const std::string& rel) const { return Dir / ("examples/" + rel); }
  TTempConfig Config;
  TTempFolder Dir;
};

TEST_F(ProjectCommandTest, ShowsGroupsAndTheirMissingProjects) {
  // A group member that is gone from the disk does not fail the command: it is still listed, with
  // a note, and the exit code stays 0.
  std::filesystem::remove(Example("Widgets/Widgets.bpk"));
  const TCommandResult shown = RunTarnwick({"project", "show", Example("Samples.bpg")});
  EXPECT_EQ(shown.ExitCode, 0) << shown.Err;
  EXPECT_NE(shown.Out.find(Example("Editor/Editor.bpr") + "\n  " + Example("Editor/Editor.res")),
            std::string::npos)
      << shown.Out;
  // The macro $(BCB) is printed unexpanded, and the backslashes of the stored path come out as
  // slashes.
  EXPECT_NE(shown.Out.find("\nIncludePath=$(BCB)/include;$(BCB)/include/vcl;../Widgets\n"),
            std::string::npos);
  EXPECT_NE(shown.Out.find("  " + Example("Viewer/ViewerMain.pas") + "\n"), std::string::npos);
  EXPECT_NE(shown.Out.find(Example("Widgets/Widgets.bpk") + " (missing)\n"), std::string::npos);

  const TCommandResult notProject = RunTarnwick({"project", "show", Example("readme.txt")});
  EXPECT_EQ(notProject.ExitCode, 2);
  EXPECT_EQ(notProject.Out, "");
  EXPECT_NE(notProject.Err, "");
}

TEST_F(ProjectCommandTest, AddPathChangesOnlyTheOptionsValue) {
  const std::string project = Example("Editor/Editor.bpr");
  const std::string before = ReadFile(project);
  // The folder is given in full but stored relative to the project's own folder: from Editor, the
  // path to Viewer is ../Viewer.
  const TCommandResult added = RunTarnwick(
      {"project", "add-path", "--include", "--root", "/opt/cbuilder5", Example("Viewer"), project});
  EXPECT_EQ(added.ExitCode, 0) << added.Err;
  EXPECT_EQ(added.Out, "$(BCB)/include;$(BCB)/include/vcl;../Widgets;../Viewer\n");
  std::string expected = before;
  // The start of the LIBPATH element is part of the pattern so that the match is the end of the
  // value just before it, not another mention of Widgets. If the example no longer holds this
  // text, find gives npos and replace throws instead of comparing against a wrong expectation.
  const std::string old = "..\\Widgets\"/>\r\n    <LIBPATH";
  expected.replace(expected.find(old), old.size(), "..\\Widgets;..\\Viewer\"/>\r\n    <LIBPATH");
  EXPECT_EQ(ReadFile(project), expected);

  // The trailing slash and the absent root make no difference: the folder counts as already
  // listed. Exit code 1 tells this apart from an error (2), the list is printed again, and the
  // file keeps its bytes.
  const TCommandResult again =
      RunTarnwick({"project", "add-path", "--include", Example("Viewer/"), project});
  EXPECT_EQ(again.ExitCode, 1);
  EXPECT_EQ(again.Out, added.Out);
  EXPECT_EQ(ReadFile(project), expected);

  // Editor lies two levels below the temporary folder, hence ../../lib, and the front option puts
  // it before the existing entries.
  const TCommandResult front =
      RunTarnwick({"project", "add-path", "--lib", "--front", Dir / "lib", project});
  EXPECT_EQ(front.ExitCode, 0) << front.Err;
  EXPECT_EQ(front.Out, "../../lib;$(BCB)/lib/obj;$(BCB)/lib;../Widgets\n");
}

TEST_F(ProjectCommandTest, AddPathRefusals) {
  const std::string makeForm = Example("Viewer/Viewer.bpr");
  const std::string before = ReadFile(makeForm);
  // The semicolon in the last folder's name is the separator of the path list, so a;b would read
  // back as two folders.
  struct TCase {
    std::vector<std::string> Args;
  } cases[] = {
      {{"project", "add-path", "--include", Dir.Path(), makeForm}},  // make-file form
      {{"project", "add-path", Dir.Path(), makeForm}},              // no option named
      {{"project", "add-path", "--lib", Dir.Path(), Example("readme.txt")}},
      {{"project", "remove-path"}},
      {{"project", "add-path", "--include", Dir / "a;b", Example("Editor/Editor.bpr")}},
  };
  for (const TCase& c : cases) {
    const TCommandResult result = RunTarnwick(c.Args);
    EXPECT_EQ(result.ExitCode, 2) << c.Args.back();
    EXPECT_NE(result.Err, "");
  }
  // The exit code alone would not show a file that was partly changed before the refusal, so the
  // bytes are compared too.
  EXPECT_EQ(ReadFile(makeForm), before);
  EXPECT_EQ(RunTarnwick({"project", "show", Example("Editor/Editor.bpr")}).Out.find("a;b"),
            std::string::npos);
}

// Quotes are expected when the header lies in the folder of the given project. A header in a
// subfolder, or one asked for without a project, gets angle brackets and its bare name.
TEST_F(ProjectCommandTest, IncludeDirectives) {
  Dir.Write("examples/Editor/Sub/Deep.h");
  struct TCase {
    std::vector<std::string> Args;
    int Exit;
    std::string Out;
  } cases[] = {
      {{"include", Example("Editor/Utils.h"), "--project", Example("Editor/Editor.bpr")}, 0,
       "#include \"Utils.h\"\n"},
      {{"include", Example("Editor/Sub/Deep.h"), "--project", Example("Editor/Editor.bpr")}, 0,
       "#include <Deep.h>\n"},
      {{"include", Example("Editor/Utils.h")}, 0, "#include <Utils.h>\n"},
      {{"include", Example("Editor/Missing.h")}, 2, ""},
      {{"include"}, 2, ""},
  };
  for (const TCase& c : cases) {
    const TCommandResult result = RunTarnwick(c.Args);
    EXPECT_EQ(result.ExitCode, c.Exit) << c.Args.back();
    EXPECT_EQ(result.Out, c.Out);
  }
}

}  // namespace
