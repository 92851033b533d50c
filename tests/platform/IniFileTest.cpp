/*
 * Checks an INI file class that collects edits and merges them into the file on UpdateFile or on
 * destruction. Most tests write a file, edit it through TIniFile and compare the resulting bytes,
 * because lines that were not edited must survive exactly. Others cover names and values that
 * would not read back, two writers on one file, and a file that fails to read. The commit reads
 * the file again and applies the pending edits to what it finds.
 */
#include "IniFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "AtomicFile.h"
#include "StringList.h"
#include "FileContents.h"
#include "TempConfig.h"

namespace {

class IniFileTest : public ::testing::Test {
protected:
  // The hook outlives the test that set it, and it may refer to that test's local variables, so it
  // is removed here even when an assertion ended the test early.
  void TearDown() override { SetFileWriteFaultForTesting(nullptr); }
  std::string Ini() const { return Folder / "KLDExperts.ini"; }

  TTempFolder Folder;
};

TEST_F(IniFileTest, ValuesRoundTripThroughTheFile) {
  struct TValue {
    const char* Section;
    const char* Key;
    const char* Value;
  };
  // The literal is split before "e" because e is a hex digit and would otherwise be taken into the
  // \x9f escape.
  const TValue values[] = {
      {"CPP_H_ACCORDANCES", "Unit1.cpp", "Unit1.h"},
      {"CPP_H_ACCORDANCES", "main.cpp", ""},
      {"/home/ann/src", "/home/ann/src/a b/Unit2.cpp", "12"},
      {"/home/ann/src", "x", " spaced = and ; kept "},
      {"Gr\xc3\xbc\xc3\x9f" "e", "K\xc3\xa4se", "\xe2\x9c\x93"},
  };
  {
    TIniFile ini(Ini());
    for (const TValue& v : values) EXPECT_TRUE(ini.WriteString(v.Section, v.Key, v.Value));
    std::string error;
    ASSERT_TRUE(ini.UpdateFile(error)) << error;
  }
  // Sections and keys appear in the order they were first written, with an empty line between
  // sections. Nothing is quoted or trimmed: the value of x keeps its outer spaces, its = and its
  // semicolon.
  EXPECT_EQ(ReadFile(Ini()),
            "[CPP_H_ACCORDANCES]\nUnit1.cpp=Unit1.h\nmain.cpp=\n\n"
            "[/home/ann/src]\n/home/ann/src/a b/Unit2.cpp=12\nx= spaced = and ; kept \n\n"
            "[Gr\xc3\xbc\xc3\x9f" "e]\nK\xc3\xa4se=\xe2\x9c\x93\n");
  const TIniFile ini(Ini());
  // The fallback is a text that no value uses, so the empty value of main.cpp is told apart from a
  // missing key.
  for (const TValue& v : values) {
    SCOPED_TRACE(v.Key);
    EXPECT_EQ(ini.ReadString(v.Section, v.Key, "default"), v.Value);
  }
  TStringList names;
  // This entry must be gone after the call, which shows that the list is replaced and not added
  // to.
  names.Append("stale");
  ini.ReadSections(names);
  EXPECT_EQ(names.Items(), (std::vector<std::string>{"CPP_H_ACCORDANCES", "/home/ann/src", "Gr\xc3\xbc\xc3\x9f" "e"}));
  ini.ReadSection("/home/ann/src", names);
  EXPECT_EQ(names.Items(), (std::vector<std::string>{"/home/ann/src/a b/Unit2.cpp", "x"}));
  ini.ReadSection("missing", names);
  EXPECT_EQ(names.Count(), 0);
  EXPECT_EQ(ini.ReadString("missing", "Unit1.cpp", "default"), "default");
  EXPECT_EQ(ini.ReadString("CPP_H_ACCORDANCES", "missing", "default"), "default");
}

TEST_F(IniFileTest, NamesCompareIgnoringCase) {
  Folder.Write("KLDExperts.ini", "[Cpp_H_Accordances]\nUNIT1.CPP=Unit1.h\n");
  TIniFile ini(Ini());
  const std::pair<const char*, const char*> spellings[] = {
      {"Cpp_H_Accordances", "UNIT1.CPP"}, {"cpp_h_accordances", "unit1.cpp"}, {"CPP_H_ACCORDANCES", "Unit1.Cpp"}};
  for (const auto& [section, key] : spellings) EXPECT_EQ(ini.ReadString(section, key, ""), "Unit1.h");
  ini.WriteString("CPP_H_ACCORDANCES", "unit1.cpp", "Unit1.hpp");  // the line is replaced
  ini.WriteString("cpp_h_accordances", "Unit2.cpp", "Unit2.h");
  TStringList names;
  ini.ReadSections(names);
  EXPECT_EQ(names.Items(), (std::vector<std::string>{"Cpp_H_Accordances"}));
  std::string error;
  ASSERT_TRUE(ini.UpdateFile(error)) << error;
  // The section keeps the spelling it has in the file, while the replaced line takes the key as
  // the last write spelled it.
  EXPECT_EQ(ReadFile(Ini()), "[Cpp_H_Accordances]\nunit1.cpp=Unit1.hpp\nUnit2.cpp=Unit2.h\n");
}

TEST_F(IniFileTest, EditsKeepTheRestOfTheFileAsItWas) {
  struct TCase {
    const char* Name;
    std::string Before;
    std::function<void(TIniFile&)> Edit;
    std::string After;
  };
  // Holds what a rewrite could easily lose: a comment and a stray line before the first section,
  // spaces around a key and its value, a comment between keys, and text after a closing bracket.
  const std::string layout =
      "; KLD experts\n"
      "stray line\n"
      "\n"
      "[A]\n"
      "  a = one  \n"
      "; about b\n"
      "b=two\n"
      "\n"
      "[B] trailing text\n"
      "b=three\n";
  // An edit rewrites the whole line of its key, so "  a = one  " becomes "A=1". A new key goes
  // below the last key and above the empty line that ends the section; without keys it goes right
  // below the header. When WriteSection gets x=1, y=2 and X=3, the last value wins but the first
  // spelling and place stay: x=3, then y=2.
  const TCase cases[] = {
      {"nothing changed", layout, [](TIniFile& ini) { ini.WriteString("A", "b", "two"); }, layout},
      {"value replaced in its line", layout, [](TIniFile& ini) { ini.WriteString("a", "A", "1"); },
       "; KLD experts\nstray line\n\n[A]\nA=1\n; about b\nb=two\n\n[B] trailing text\nb=three\n"},
      {"new key after the section's last key", layout, [](TIniFile& ini) { ini.WriteString("A", "c", "3"); },
       "; KLD experts\nstray line\n\n[A]\n  a = one  \n; about b\nb=two\nc=3\n\n[B] trailing text\nb=three\n"},
      {"new section at the end", layout, [](TIniFile& ini) { ini.WriteString("C", "c", "3"); },
       layout + "\n[C]\nc=3\n"},
      {"section erased", layout, [](TIniFile& ini) { ini.EraseSection("a"); },
       "; KLD experts\nstray line\n\n[B] trailing text\nb=three\n"},
      {"missing section erased", layout, [](TIniFile& ini) { ini.EraseSection("Z"); }, layout},
      {"erased and written again", layout,
       [](TIniFile& ini) {
         // Edits take effect in the order they were made. The erase removes the old header with
         // its trailing text and b=three, so the write after it starts a new [B] holding only x.
         ini.EraseSection("B");
         ini.WriteString("B", "x", "y");
       },
       "; KLD experts\nstray line\n\n[A]\n  a = one  \n; about b\nb=two\n\n[B]\nx=y\n"},
      {"section replaced in its place", layout,
       [](TIniFile& ini) { EXPECT_TRUE(ini.WriteSection("a", {{"x", "1"}, {"y", "2"}, {"X", "3"}})); },
       "; KLD experts\nstray line\n\n[a]\nx=3\ny=2\n\n[B] trailing text\nb=three\n"},
      {"replaced by no keys", layout, [](TIniFile& ini) { EXPECT_TRUE(ini.WriteSection("B", {})); },
       "; KLD experts\nstray line\n\n[A]\n  a = one  \n; about b\nb=two\n\n"},
      {"replaced at the end, what cannot be read back left out", "[A]\na=1",
       [](TIniFile& ini) {
         // False means that something was left out, not that nothing was written: "ok" still
         // reaches the file. A key "k=v" would read back as k with the value "v=1", and a line
         // break would cut the value short.
         EXPECT_FALSE(ini.WriteSection("C", {{"k=v", "1"}, {"ok", "2"}, {"x", "line\nbreak"}}));
         EXPECT_FALSE(ini.WriteSection("bad]", {{"k", "v"}}));
       },
       "[A]\na=1\n\n[C]\nok=2\n"},
      {"no line end at the end", "[A]\na=1", [](TIniFile& ini) { ini.WriteString("A", "b", "2"); },
       "[A]\na=1\nb=2\n"},
      {"section without keys", "[A]\n; none\n", [](TIniFile& ini) { ini.WriteString("A", "b", "2"); },
       "[A]\nb=2\n; none\n"},
      {"CRLF kept, new lines too", "[A]\r\na=1\r\n", [](TIniFile& ini) {
         // The file's own line end is used for the replaced line, the empty separator line and the
         // new section alike.
         ini.WriteString("A", "a", "2");
         ini.WriteString("B", "b", "3");
       },
       "[A]\r\na=2\r\n\r\n[B]\r\nb=3\r\n"},
      {"the first of two counts; erase takes both",
       "[A]\na=1\na=2\n[X]\n[a]\na=3\n",
       [](TIniFile& ini) {
         // Section A occurs twice, as [A] and [a], and the first holds a twice. Reading takes the
         // first value and lists the key once, while erasing removes both sections and leaves only
         // [X].
         EXPECT_EQ(ini.ReadString("A", "a", ""), "1");
         TStringList keys;
         ini.ReadSection("A", keys);
         EXPECT_EQ(keys.Items(), std::vector<std::string>{"a"});
         ini.ReadSectionValues("A", keys);
         EXPECT_EQ(keys.Items(), std::vector<std::string>{"a=1"});
         ini.EraseSection("A");
       },
       "[X]\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts from its own text, so the result of one cannot leak into the next.
    Folder.Write("KLDExperts.ini", c.Before);
    {
      TIniFile ini(Ini());
      c.Edit(ini);
    }  // committed on destruction
    // The object must be gone before this read, since none of the edits calls UpdateFile.
    EXPECT_EQ(ReadFile(Ini()), c.After);
  }
}

TEST_F(IniFileTest, CrlfFilesRead) {
  Folder.Write("KLDExperts.ini", "[CPP_H_ACCORDANCES]\r\nUnit1.cpp=Unit1.h\r\nUnit2.cpp = Unit2.h\r\n\r\n[B]\r\n");
  const TIniFile ini(Ini());
  EXPECT_EQ(ini.ReadString("CPP_H_ACCORDANCES", "Unit1.cpp", ""), "Unit1.h");
  // Spaces before the = belong to neither key nor value, but the one after it is part of the
  // value. The carriage return is taken as part of the line end.
  EXPECT_EQ(ini.ReadString("CPP_H_ACCORDANCES", "Unit2.cpp", ""), " Unit2.h");
  TStringList names;
  ini.ReadSection("CPP_H_ACCORDANCES", names);
  EXPECT_EQ(names.Items(), (std::vector<std::string>{"Unit1.cpp", "Unit2.cpp"}));
  ini.ReadSections(names);
  EXPECT_EQ(names.Items(), (std::vector<std::string>{"CPP_H_ACCORDANCES", "B"}));
}

TEST_F(IniFileTest, WhatCannotBeReadBackIsNotWritten) {
  // Each of these would change meaning in the file. "A]" would end its header early, "k=v" would
  // be cut at the =, "[k" would look like a header and ";k" like a comment, and the outer spaces
  // and the \r would be lost.
  const std::pair<std::string, std::string> names[] = {
      {"", "k"}, {"A]", "k"}, {" A", "k"}, {"A\nB", "k"},
      {"A", ""}, {"A", "k=v"}, {"A", "k "}, {"A", "[k"}, {"A", ";k"}, {"A", "k\r"}};
  TIniFile ini(Ini());
  for (const auto& [section, key] : names) EXPECT_FALSE(ini.WriteString(section, key, "v")) << section << "/" << key;
  EXPECT_FALSE(ini.WriteString("A", "k", "line\nbreak"));
  std::string error;
  // Refused writes leave nothing pending, so the commit succeeds without creating the file.
  EXPECT_TRUE(ini.UpdateFile(error));
  EXPECT_FALSE(std::filesystem::exists(Ini())) << "nothing to commit, nothing written";
}

TEST_F(IniFileTest, ACommitKeepsWhatAnotherWriterCommittedMeanwhile) {
  Folder.Write("KLDExperts.ini", "[A]\na=1\n");
  // Both objects collect their edits before either commits, so the second commit meets a file that
  // has changed since its edits were made.
  TIniFile first(Ini()), second(Ini());
  first.WriteString("A", "b", "first");
  first.WriteString("Shared", "s", "first");
  second.WriteString("/src", "Unit1.cpp", "7");
  second.WriteString("Shared", "s", "second");
  std::string error;
  ASSERT_TRUE(first.UpdateFile(error)) << error;
  ASSERT_TRUE(second.UpdateFile(error)) << error;  // the later commit wins on the same key
  // The second commit changes s in the section the first one added and appends its own new section
  // behind it. Neither a=1 nor b=first is lost.
  EXPECT_EQ(ReadFile(Ini()), "[A]\na=1\nb=first\n\n[Shared]\ns=second\n\n[/src]\nUnit1.cpp=7\n");
  EXPECT_EQ(second.ReadString("A", "b", ""), "first") << "the commit read the file again";
}

TEST_F(IniFileTest, AnUnreadableFileIsNeverOverwritten) {
  const std::string kept = "[A]\na=1\n";
  Folder.Write("KLDExperts.ini", kept);
  // Declared before ini so that it outlives it: the destructor of ini can commit, and the hook
  // would then read this variable.
  bool unreadable = true;
  // The hook returns an errno value to make a step fail, or 0 to let it go ahead. It holds the
  // flag by reference, so the failure can be switched off later without setting a new hook.
  SetFileWriteFaultForTesting([&unreadable](TFileWriteStep step, const std::string&) {
    return unreadable && step == TFileWriteStep::fwRead ? EIO : 0;
  });
  TIniFile ini(Ini());
  // After the failed read the object knows nothing of a=1. Writing out what it holds would wipe
  // section A, which is why the commit has to fail instead.
  EXPECT_EQ(ini.ReadString("A", "a", "none"), "none");
  ini.WriteString("B", "b", "2");
  std::string error;
  EXPECT_FALSE(ini.UpdateFile(error));
  EXPECT_NE(error.find(Ini()), std::string::npos) << error;
  EXPECT_EQ(ReadFile(Ini()), kept);

  // The writes stay pending: once the file reads again they are applied over it.
  unreadable = false;
  ASSERT_TRUE(ini.UpdateFile(error)) << error;
  EXPECT_EQ(ReadFile(Ini()), kept + "\n[B]\nb=2\n");
}

}  // namespace
