/*
 * Exercises reading and editing of C++Builder project files in their XML and make file forms, and
 * of the group files that list them. Options and file names come out with forward slashes, while
 * the stored text keeps backslashes, escapes and line ends as they were. Edits change the text in
 * memory, and Save then writes it if it was modified and the file on disk is still the one that
 * was loaded. The tests compare whole texts, since the promise is that everything outside the
 * edited value survives byte for byte.
 */
#include "ProjectFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "FileContents.h"
#include "ProjectGroupFile.h"
#include "TempConfig.h"

namespace {

// A C++Builder 6 project with what real ones hold around the two options: a comment naming
// an element, CRLF line ends, bytes that are not UTF-8, duplicate and "..\" entries, and an
// IDEOPTIONS section.
const std::string XmlProject =
    "<?xml version='1.0' encoding='utf-8' ?>\r\n"
    "<!-- C++Builder XML Project -->\r\n"
    "<PROJECT>\r\n"
    "  <MACROS>\r\n"
    "    <VERSION value=\"BCB.06.00\"/>\r\n"
    "    <PROJECT value=\"App.exe\"/>\r\n"
    "    <OBJFILES value=\"App.obj Main.obj\"/>\r\n"
    "    <!-- <INCLUDEPATH value=\"not this one\"/> -->\r\n"
    "    <INCLUDEPATH value=\"$(BCB)\\include;theme;theme;..\\;..;lib/fwd &amp; more\"/>\r\n"
    "    <LIBPATH value=\"$(BCB)\\lib\"/>\r\n"
    "  </MACROS>\r\n"
    "  <FILELIST>\r\n"
    "      <FILE FILENAME=\"App.cpp\" FORMNAME=\"\" UNITNAME=\"App\" CONTAINERID=\"CCompiler\" "
    "DESIGNCLASS=\"\" LOCALCOMMAND=\"\"/>\r\n"
    "      <FILE FILENAME=\"Forms\\Main.cpp\" FORMNAME=\"MainForm\" UNITNAME=\"Main\" "
    "CONTAINERID=\"CCompiler\" DESIGNCLASS=\"\" LOCALCOMMAND=\"\"/>\r\n"
    "  </FILELIST>\r\n"
    "  <IDEOPTIONS>\r\n"
    "[Version Info Keys]\r\n"
    "CompanyName=M\xFCller & S\xF6hne\r\n"
    "  </IDEOPTIONS>\r\n"
    "</PROJECT>\r\n";

// The older form has no file list. Its units are derived from OBJFILES, which here runs over two
// lines by means of a trailing backslash.
const std::string MakeProject =
    "# ---------------------------------------------------------------------------\n"
    "!if !$d(BCB)\n"
    "BCB = $(MAKEDIR)\\..\n"
    "!endif\n"
    "VERSION = BCB.04.04\n"
    "PROJECT = Old.exe\n"
    "OBJFILES = Old.obj \\\n"
    "    Units\\Tools.obj\n"
    "INCLUDEPATH = $(BCB)\\include;Units\n"
    "LIBPATH = $(BCB)\\lib\n";

class ProjectFileTest : public ::testing::Test {
protected:
  std::string Write(const std::string& name, const std::string& text) {
    return FTemp.Write(name, text);
  }
  // A failed load is recorded but does not end the test, as ASSERT macros cannot be used in a
  // function that returns a value.
  TProjectFile Load(const std::string& name, const std::string& text) {
    TProjectFile project;
    std::string error;
    EXPECT_TRUE(project.Load(Write(name, text), error)) << error;
    return project;
  }

  TTempFolder FTemp;
  // Initialised from FTemp, so it must stay declared after it.
  const std::string FFolder = FTemp.Path();
};

TEST_F(ProjectFileTest, ReadsTheXmlFormInSlashForm) {
  Write("App/Forms/Main.cpp", "");
  TProjectFile project = Load("App/App.bpr", XmlProject);
  EXPECT_EQ(project.Form(), TProjectForm::pfXml);
  // The INCLUDEPATH inside the XML comment is passed over, "&amp;" is decoded, and the repeated
  // "theme" and the pair "../" and ".." are all kept.
  EXPECT_EQ(project.OptionValue("IncludePath"), "$(BCB)/include;theme;theme;../;..;lib/fwd & more");
  // Option names are found without regard to case.
  EXPECT_EQ(project.OptionValue("libpath"), "$(BCB)/lib");
  EXPECT_EQ(project.Files(), (std::vector<std::string>{"App.cpp", "Forms/Main.cpp"}));
  EXPECT_EQ(project.FilePaths()[1], FFolder + "/App/Forms/Main.cpp");
  EXPECT_FALSE(project.Modified());
}

TEST_F(ProjectFileTest, AnOptionChangeTouchesOnlyItsValue) {
  TProjectFile project = Load("App.bpr", XmlProject);
  std::string error;
  const std::string old = project.OptionValue("IncludePath");
  // The old value is passed back in its slash form between two new entries, as a caller that adds
  // a path would do.
  ASSERT_TRUE(project.SetOptionValue("IncludePath", "../Shared Inc;" + old + ";\"q\"", error));
  std::string expected = XmlProject;
  const std::string oldValue = "$(BCB)\\include;theme;theme;..\\;..;lib/fwd &amp; more";
  // Entries that were there keep their own spelling, so "lib/fwd" retains its forward slash while
  // the new "../Shared Inc" gets a backslash. Converting the whole value would rewrite entries
  // nobody touched.
  expected.replace(expected.find(oldValue), oldValue.size(),
                   "..\\Shared Inc;" + oldValue + ";&quot;q&quot;");
  EXPECT_EQ(project.Text(), expected);
  ASSERT_TRUE(project.Save(error)) << error;
  EXPECT_EQ(ReadFile(project.FileName()), expected);
  // The save leaves neither a temporary nor a backup file behind.
  EXPECT_EQ(FolderEntries(FFolder), (std::vector<std::string>{"App.bpr"}));
}

TEST_F(ProjectFileTest, AMissingOptionIsAddedToMacros) {
  std::string text = XmlProject;
  const std::string libLine = "    <LIBPATH value=\"$(BCB)\\lib\"/>\r\n";
  text.erase(text.find(libLine), libLine.size());
  TProjectFile project = Load("App.bpr", text);
  // An absent option reads as empty, the same as one that is present with an empty value.
  EXPECT_EQ(project.OptionValue("LibPath"), "");
  std::string error;
  ASSERT_TRUE(project.SetOptionValue("LibPath", "/opt/lib", error));
  std::string expected = text;
  // The new line goes just before the closing tag, with the indent and the CRLF ending of its
  // neighbours.
  expected.insert(expected.find("  </MACROS>"), "    <LIBPATH value=\"\\opt\\lib\"/>\r\n");
  EXPECT_EQ(project.Text(), expected);
}

TEST_F(ProjectFileTest, AnAddedUnitGetsItsEntryAndObjectOnly) {
  Write("App/Units/Tool Box.cpp", "");
  // The form's name is taken from the first line of this file, which has to be found although its
  // extension is in capitals.
  Write("App/Units/Tool Box.DFM", "object ToolForm: TToolForm\r\nend\r\n");
  Write("Shared/Calc.pas", "");
  TProjectFile project = Load("App/App.bpr", XmlProject);
  std::string error;
  ASSERT_TRUE(project.AddFile(FFolder + "/App/Units/Tool Box.cpp", error)) << error;
  ASSERT_TRUE(project.AddFile(FFolder + "/Shared/Calc.pas", error)) << error;
  // This is the unit added above in other letter case. A false result with an empty error means
  // the file is already in the project, whereas a refusal carries a reason, as for the header
  // below.
  EXPECT_FALSE(project.AddFile(FFolder + "/App/units/tool box.cpp", error));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(project.AddFile(FFolder + "/App/App.cpp", error));
  std::string expected = XmlProject;
  // 16 is the length of "App.obj Main.obj". Object names follow the path relative to the project's
  // folder, so Shared/Calc.pas beside App becomes "..\Shared\Calc.obj".
  expected.replace(expected.find("App.obj Main.obj"), 16,
                   "App.obj Main.obj Units\\Tool Box.obj ..\\Shared\\Calc.obj");
  // Calc.pas has no form file and gets an empty FORMNAME; its extension selects PasCompiler.
  expected.insert(expected.find("  </FILELIST>"),
                  "      <FILE FILENAME=\"Units\\Tool Box.cpp\" FORMNAME=\"ToolForm\" "
                  "UNITNAME=\"Tool Box\" CONTAINERID=\"CCompiler\" DESIGNCLASS=\"\" "
                  "LOCALCOMMAND=\"\"/>\r\n"
                  "      <FILE FILENAME=\"..\\Shared\\Calc.pas\" FORMNAME=\"\" UNITNAME=\"Calc\" "
                  "CONTAINERID=\"PasCompiler\" DESIGNCLASS=\"\" LOCALCOMMAND=\"\"/>\r\n");
  EXPECT_EQ(project.Text(), expected);
  EXPECT_FALSE(project.AddFile(FFolder + "/App/Units/Tool Box.h", error));
  EXPECT_NE(error, "");
}

TEST_F(ProjectFileTest, UnchangedProjectsAreNotWritten) {
  TProjectFile project = Load("App.bpr", XmlProject);
  std::string error;
  // Setting the value it already has must not count as a change, even though it passes through the
  // slash form and back.
  ASSERT_TRUE(project.SetOptionValue("IncludePath", project.OptionValue("IncludePath"), error));
  EXPECT_FALSE(project.Modified());
  // With the file gone, any write by Save would show up as a new file.
  std::filesystem::remove(project.FileName());
  EXPECT_TRUE(project.Save(error));
  EXPECT_FALSE(std::filesystem::exists(project.FileName()));
}

TEST_F(ProjectFileTest, SavesAreRefusedWithoutTouchingTheFile) {
  TProjectFile project = Load("App.bpr", XmlProject);
  std::string error;
  // The project must be modified first, because Save returns true without looking at the disk
  // otherwise.
  ASSERT_TRUE(project.SetOptionValue("LibPath", "", error));
  chmod(project.FileName().c_str(), 0444);
  EXPECT_FALSE(project.Save(error));
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(project.FileName()), XmlProject);
  // Made writable again so that the next refusal can come from the changed contents alone.
  chmod(project.FileName().c_str(), 0644);

  Write("App.bpr", XmlProject + "<!-- edited elsewhere -->");
  // Saving now would overwrite another program's edit, so the text on disk has to match what was
  // loaded.
  EXPECT_FALSE(project.Save(error));
  EXPECT_NE(error.find("changed on disk"), std::string::npos) << error;
  EXPECT_EQ(ReadFile(project.FileName()), XmlProject + "<!-- edited elsewhere -->");
}

TEST_F(ProjectFileTest, TheMakeFileFormIsReadOnly) {
  Write("Units/tools.CPP", "");
  TProjectFile project = Load("Old.bpr", MakeProject);
  EXPECT_EQ(project.Form(), TProjectForm::pfMake);
  // Each object name becomes a .cpp name in the spelling of the make file, and Old.cpp is listed
  // although it is not on disk.
  EXPECT_EQ(project.Files(), (std::vector<std::string>{"Old.cpp", "Units/Tools.cpp"}));
  // FilePaths takes the spelling found on disk, which on a case-sensitive file system is the one
  // that opens.
  EXPECT_EQ(project.FilePaths()[1], FFolder + "/Units/tools.CPP");
  EXPECT_EQ(project.OptionValue("IncludePath"), "$(BCB)/include;Units");
  std::string error;
  EXPECT_FALSE(project.SetOptionValue("IncludePath", "x", error));
  EXPECT_EQ(error, MakeFormReadOnlyMessage(project.FileName()));
  EXPECT_FALSE(project.AddFile(FFolder + "/Units/tools.CPP", error));
  EXPECT_FALSE(project.Modified());
}

TEST_F(ProjectFileTest, BrokenProjectsReadWhatTheyCan) {
  struct TCase {
    const char* Name;
    std::string Text;
    bool Loads;
    const char* IncludePath;
    std::size_t Files;
  };
  // A project loads as soon as it is recognisable, and damaged parts read as empty. In
  // "unbalanced" the FILE tag breaks off inside its name and is not counted, while the option
  // before it is still read. A '>' inside quotes must not end the tag, or "a>b" would be cut
  // short.
  const TCase cases[] = {
      {"no MACROS", "<PROJECT><FILELIST><FILE FILENAME=\"a.cpp\"/></FILELIST></PROJECT>", true, "",
       1},
      {"unbalanced", "<PROJECT><MACROS><INCLUDEPATH value=\"a;b\"/><FILELIST><FILE FILENAME=\"x",
       true, "a;b", 0},
      {"unterminated value", "<PROJECT><MACROS><INCLUDEPATH value=\"a;b/></MACROS>", true, "", 0},
      {"'>' in a value", "<PROJECT><MACROS><INCLUDEPATH value=\"a>b\"/></MACROS></PROJECT>", true,
       "a>b", 0},
      {"not a project", "<html></html>", false, "", 0},
      {"empty", "", false, "", 0},
      {"plain text", "hello\n", false, "", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TProjectFile project;
    std::string error;
    EXPECT_EQ(project.Load(Write("Broken.bpr", c.Text), error), c.Loads);
    if (!c.Loads) {
      EXPECT_NE(error, "");
      continue;
    }
    EXPECT_EQ(project.OptionValue("IncludePath"), c.IncludePath);
    EXPECT_EQ(project.Files().size(), c.Files);
  }
  TProjectFile project = Load("NoMacros.bpr", cases[0].Text);
  std::string error;
  // A missing option can be added to MACROS, but a missing MACROS section is not created, so the
  // edit is refused and the error names the section.
  EXPECT_FALSE(project.SetOptionValue("IncludePath", "x", error));
  EXPECT_NE(error.find("MACROS"), std::string::npos);
  EXPECT_FALSE(project.Modified());
}

TEST_F(ProjectFileTest, GroupsNameTheirProjects) {
  Write("Apps/Sub/App.bpr", XmlProject);
  // The group below writes this path as lib\Pack.bpk, so both folder and file must be matched
  // without case.
  Write("Lib/pack.BPK", XmlProject);
  const std::string group = Write(
      "All.bpg",
      "VERSION = BWS.01\r\n"
      "PROJECTS = App.exe \\\r\n"
      "  Pack.bpl Gone.exe Orphan.exe\r\n"
      "default: $(PROJECTS)\r\n"
      "\r\n"
      "App.exe: Apps\\Sub\\App.bpr\r\n"
      "  $(ROOT)\\bin\\bpr2mak $**\r\n"
      "Pack.bpl: lib\\Pack.bpk\r\n"
      "Gone.exe: Gone\\Gone.bpr\r\n");
  TProjectGroupFile file;
  std::string error;
  ASSERT_TRUE(file.Load(group, error)) << error;
  // Of the four targets, Orphan.exe has no rule and ends up among the problems. Gone.exe has a
  // rule whose file is missing, so it stays in the list with Exists false.
  ASSERT_EQ(file.Projects().size(), 3u);
  EXPECT_EQ(file.Projects()[0].FileName, FFolder + "/Apps/Sub/App.bpr");
  EXPECT_EQ(file.Projects()[1].FileName, FFolder + "/Lib/pack.BPK");
  EXPECT_TRUE(file.Projects()[1].Exists);
  EXPECT_EQ(file.Projects()[2].FileName, FFolder + "/Gone/Gone.bpr");
  EXPECT_FALSE(file.Projects()[2].Exists);
  EXPECT_EQ(file.Problems(),
            (std::vector<std::string>{"The target \"Orphan.exe\" names no project file."}));
  EXPECT_FALSE(file.Load(Write("Not.bpg", "all: x\n"), error));
}

}  // namespace
