// Source/header pairing without the window: the partners beside a file, the remembered pairs
// with their letter case and staleness, and their store in KLDExperts.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "PartnerRules.h"
#include "SourceHeaderPairs.h"
#include "SysUtils.h"
#include "TempConfig.h"

namespace {

// Each test gets its own folder for sources and headers, a separate configuration folder for the
// ini file and an empty set of pairs, so nothing remembered in one test reaches the next.
class SourceHeaderPairsTest : public ::testing::Test {
protected:
  // Binary mode keeps the \r\n line ends that the store test looks for. A file that cannot be
  // opened gives an empty text.
  std::string Ini() const {
    std::ifstream in(IniPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TTempConfig Config;
  TTempFolder Dir;
  // Must stay below Config: members are initialized in the order of declaration, and this one
  // calls Config.Path().
  std::string IniPath = Config.Path() + "/KLDExperts.ini";
  TSourceHeaderPairs Pairs;
};

}  // namespace

TEST_F(SourceHeaderPairsTest, PartnersBesideTheFile) {
  // All files are written before the first lookup, so a row sees its complete folder:
  // both/unit1.cpp has a .h and a .hpp beside it and must get the .h.
  for (const char* file : {"both/unit1.cpp", "both/unit1.h", "both/unit1.hpp", "pas/Unit2.hpp",
                           "pas/Unit2.pas", "mixed/Unit3.cpp", "mixed/UNIT3.H", "c/util.c",
                           "c/util.hpp", "other/form.dfm", "other/form.h", "other/notes.txt",
                           "other/notes.h", "alone/lone.cpp"})
    Dir.Write(file);
  struct TCase {
    const char* From;
    const char* Partner;  // "" for none
  } cases[] = {
      {"both/unit1.cpp", "both/unit1.h"},    {"both/unit1.h", "both/unit1.cpp"},
      {"both/unit1.hpp", "both/unit1.cpp"},  {"pas/Unit2.hpp", "pas/Unit2.pas"},
      {"pas/Unit2.pas", "pas/Unit2.hpp"},    {"mixed/Unit3.cpp", "mixed/UNIT3.H"},
      {"mixed/unit3.CPP", "mixed/UNIT3.H"},  {"mixed/UNIT3.H", "mixed/Unit3.cpp"},
      {"c/util.c", "c/util.hpp"},            {"other/form.dfm", ""},
      {"other/notes.txt", ""},               {"alone/lone.cpp", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.From);
    // An expected "" must stay empty; joined to Dir it would turn into a path and the rows without
    // a partner would fail.
    const std::string partner = *c.Partner ? Dir / c.Partner : "";
    EXPECT_EQ(Pairs.PartnerWithoutAsking(Dir / c.From), partner);
  }
}

TEST_F(SourceHeaderPairsTest, RulesAndDialogs) {
  // The extension is matched in any letter case. The comparison also fixes the order of the
  // candidates, with .cpp ahead of .c and .pas.
  EXPECT_EQ(PartnerRuleOf("/a/B.HPP")->Candidates, (std::vector<std::string>{".cpp", ".c", ".pas"}));
  EXPECT_EQ(PartnerRuleOf("/a/b.Pas")->Wanted, TPartnerWanted::Header);
  EXPECT_EQ(PartnerRuleOf("/a/b.txt"), nullptr);
  // Without a dot, "cpp" is the whole file name and not an extension, so no rule applies.
  EXPECT_EQ(PartnerRuleOf("/a/cpp"), nullptr);
  const TPartnerDialogSettings header = PartnerDialogSettings("/a/Unit1.cpp", TPartnerWanted::Header);
  EXPECT_EQ(header.Title, "Select for \"Unit1.cpp\" header file");
  EXPECT_EQ(header.DefaultExt, "H");
  EXPECT_EQ(header.InitialFileName, "/a/Unit1.h");
  // ASSERT leaves the test here if the list is too short, before Filters[0] is read.
  ASSERT_EQ(header.Filters.size(), 1u);
  EXPECT_EQ(header.Filters[0].Name, "Header Files");
  const TPartnerDialogSettings source = PartnerDialogSettings("/a/Unit1.h", TPartnerWanted::Source);
  EXPECT_EQ(source.Title, "Select for \"Unit1.h\" source file");
  EXPECT_EQ(source.DefaultExt, "cpp");
  EXPECT_EQ(source.InitialFileName, "/a/Unit1.cpp");
  ASSERT_EQ(source.Filters.size(), 2u);
  EXPECT_EQ(source.Filters[1].Extensions, std::vector<std::string>{".pas"});
  EXPECT_EQ(ExpandFileName("/a/./b/../c.cpp"), "/a/c.cpp");
}

TEST_F(SourceHeaderPairsTest, LowerCasePathsAreFoundOnDisk) {
  const std::string file = Dir.Write("Src/Forms/Unit1.H");
  // The lower-case path fits this folder exactly, but the file lies under Src. A lookup that
  // settled on the first folder that fits would come back empty.
  Dir.MakeDir("src");  // a folder that differs in case only, without the file
  EXPECT_EQ(PathAsSpelledOnDisk(file), file);
  EXPECT_EQ(PathAsSpelledOnDisk(Dir.Path() + "/src/forms/unit1.h"), file);
  EXPECT_EQ(PathAsSpelledOnDisk(Dir.Path() + "/SRC/FORMS/UNIT1.H"), file);
  EXPECT_EQ(PathAsSpelledOnDisk(Dir.Path() + "/src/forms/unit2.h"), "");
  EXPECT_EQ(PathAsSpelledOnDisk(Dir.Path() + "/src/forms"), "") << "a folder is no file";
  EXPECT_EQ(PathAsSpelledOnDisk("relative/unit1.h"), "");
}

TEST_F(SourceHeaderPairsTest, RememberedPairsBothWays) {
  const std::string source = Dir.Write("App/Main.cpp");
  const std::string header = Dir.Write("Inc/MAIN.H");
  // The wanted side tells which file is the source: with Header it is the first argument, with
  // Source it is the chosen file.
  Pairs.RememberChoice(source, TPartnerWanted::Header, header);
  EXPECT_EQ(Pairs.RememberedPartner(source, TPartnerWanted::Header), header);
  EXPECT_EQ(Pairs.RememberedPartner(header, TPartnerWanted::Source), source) << "by value";
  // A second source for the paired header is not kept.
  const std::string other = Dir.Write("App/Other.cpp");
  const std::string otherHeader = Dir.Write("Inc/other.h");
  // Main.cpp already belongs to MAIN.H, so choosing it for other.h changes nothing: the lookup
  // from other.h stays empty and the count stays 1.
  Pairs.RememberChoice(otherHeader, TPartnerWanted::Source, source);
  EXPECT_EQ(Pairs.RememberedPartner(otherHeader, TPartnerWanted::Source), "");
  EXPECT_EQ(Pairs.Count(), 1);
  Pairs.AddPair(other, otherHeader);
  EXPECT_EQ(Pairs.RememberedPartner(otherHeader, TPartnerWanted::Source), other);
}

TEST_F(SourceHeaderPairsTest, StalePairsAreAskedForAgain) {
  const std::string source = Dir.Write("a/unit.cpp");
  const std::string gone = Dir.Write("b/unit.h");
  Pairs.AddPair(source, gone);
  std::filesystem::remove(gone);
  // A remembered partner is given out only while it exists on disk; an empty answer means that the
  // user has to choose again.
  EXPECT_EQ(Pairs.RememberedPartner(source, TPartnerWanted::Header), "");
  const std::string chosen = Dir.Write("c/unit.h");
  Pairs.RememberChoice(source, TPartnerWanted::Header, chosen);
  EXPECT_EQ(Pairs.Count(), 1) << "the choice replaces the stale pair";
  EXPECT_EQ(Pairs.RememberedPartner(source, TPartnerWanted::Header), chosen);
  // From a header whose remembered source went: a new source takes its place.
  std::filesystem::remove(source);
  EXPECT_EQ(Pairs.RememberedPartner(chosen, TPartnerWanted::Source), "");
  const std::string newSource = Dir.Write("d/unit.cpp");
  Pairs.RememberChoice(chosen, TPartnerWanted::Source, newSource);
  EXPECT_EQ(Pairs.RememberedPartner(chosen, TPartnerWanted::Source), newSource);
}

TEST_F(SourceHeaderPairsTest, StoredInLowerCaseAndFoundAgain) {
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before SavePairs works on it.
  std::ofstream(IniPath) << "[Other]\r\nx=1\r\n[CPP_H_ACCORDANCES]\r\n/old/a.cpp=\r\n";
  const std::string source = Dir.Write("Mixed/Unit1.cpp");
  const std::string header = Dir.Write("Headers/Unit1.HPP");
  Pairs.RememberChoice(source, TPartnerWanted::Header, header);
  Pairs.AddPair(Dir.Path() + "/bad=name.cpp", header);  // "=" cannot be in a key
  ASSERT_TRUE(Pairs.SavePairs(IniPath));
  // The path of the temporary folder is lowered too, because the complete key and value are stored
  // in lower case.
  const std::string lower = LowerCase(Dir.Path() + "/mixed/unit1.cpp=" + Dir.Path() + "/headers/unit1.hpp");
  EXPECT_NE(Ini().find("[Other]\r\nx=1\r\n"), std::string::npos) << Ini();
  EXPECT_NE(Ini().find(lower + "\r\n"), std::string::npos) << Ini();
  EXPECT_EQ(Ini().find("bad=name"), std::string::npos);

  // A new object knows only what the ini file holds, and letter case is lost there. The two files
  // also lie in different folders, so neither can be found beside the other: the loaded pair must
  // supply the path and the disk its spelling.
  TSourceHeaderPairs again;
  ASSERT_TRUE(again.LoadPairs(IniPath));
  EXPECT_EQ(again.Count(), 1) << "a key without a value is skipped";
  EXPECT_EQ(again.PartnerWithoutAsking(source), header) << "as spelled on disk";
  EXPECT_EQ(again.PartnerWithoutAsking(header), source);
  // An empty path is answered with false, unlike a path that cannot be written, for which
  // SavePairs throws.
  EXPECT_FALSE(again.LoadPairs(""));
  EXPECT_FALSE(again.SavePairs(""));
}

TEST_F(SourceHeaderPairsTest, FailedWriteThrowsAndKeepsThePairs) {
  // A regular file used as a folder in the path makes the write fail whatever rights the user has,
  // so the test also works as root.
  const std::string blocker = Config.Folder().Write("blocker");
  Pairs.AddPair("/a/x.cpp", "/a/x.h");
  EXPECT_THROW(Pairs.SavePairs(blocker + "/KLDExperts.ini"), EPairStoreError);
  EXPECT_EQ(Pairs.Count(), 1);
  TSourceHeaderPairs none;
  EXPECT_TRUE(none.LoadPairs(blocker + "/KLDExperts.ini")) << "unreadable reads as empty";
  EXPECT_EQ(none.Count(), 0);
}
