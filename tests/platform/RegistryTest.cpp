/*
 * Drives TRegistry against real hive files inside a temporary configuration folder, and runs
 * TRegHive's parsing and serializing on plain strings. A typical test writes through one
 * TRegistry, lets CloseKey, SetRootKey or the destructor commit, and then compares the file's text
 * or reads the values back through a second TRegistry. Until that commit the writes are pending:
 * the object that made them sees them, while the file and other objects do not. Scopes and
 * CloseKey calls therefore matter, because a check of the file placed before the commit would find
 * old content or no file.
 */
#include "Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <thread>

#include "FileContents.h"
#include "RegHive.h"
#include "StringList.h"
#include "TempConfig.h"

namespace {

// Has no leading backslash, so it is resolved from the root only while no key is open. With a key
// open it would name a subkey of that key, which is why tests that switch between keys use paths
// starting with a backslash.
const char* const OurKey = "Software\\KLD\\BCB Tarnwick";

std::vector<std::string> Names(const TStringList& list) { return list.Items(); }

class RegistryTest : public ::testing::Test {
protected:
  // The file behind HKEY_CURRENT_USER, the root that a default-constructed TRegistry uses.
  std::string Hive() const { return Config.Path() + "/user.reg"; }
  void WriteHive(const std::string& text) const { Config.Folder().Write("user.reg", text); }

  // googletest builds a new fixture for each test, so no test sees a hive left by another one.
  TTempConfig Config;
};

// Pairs a value as the caller holds it with the escaped line that must stand in the file. Name is
// the unescaped name; quotes in it are escaped in Line just as quotes in the value are.
struct TStringCase {
  const char* Name;
  std::string Value;
  const char* Line;  // as written to the file
};

TEST_F(RegistryTest, ValuesRoundTripThroughTheFile) {
  const TStringCase strings[] = {
      {"Empty", "", "\"Empty\"=\"\""},
      {"Quote", "say \"hi\"", "\"Quote\"=\"say \\\"hi\\\"\""},
      {"Path", "C:\\Src\\", "\"Path\"=\"C:\\\\Src\\\\\""},
      {"Utf8", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93", "\"Utf8\"=\"Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93\""},
      {"Lines", "one\r\ntwo", "\"Lines\"=\"one\\r\\ntwo\""},
      {"Name \"q\" =", " blanks ", "\"Name \\\"q\\\" =\"=\" blanks \""},
  };
  // Integers are stored as eight hex digits of their 32-bit two's complement pattern: 30 is
  // 0000001e, -1 is ffffffff, and INT_MIN is 80000000.
  const std::pair<int, const char*> integers[] = {
      {30, "dword:0000001e"}, {0, "dword:00000000"}, {-1, "dword:ffffffff"},
      {INT_MIN, "dword:80000000"}, {INT_MAX, "dword:7fffffff"}};
  {
    // The enclosing block ends this object before the file is read below; its destructor commits
    // the writes.
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(OurKey, true));
    for (const TStringCase& c : strings)
      reg.WriteString(c.Name, c.Value);
    for (const auto& [value, text] : integers)
      reg.WriteInteger("Int" + std::to_string(value), value);
  }
  const std::string file = ReadFile(Hive());
  // rfind with start position 0 can match only at the beginning, so this checks a prefix: header,
  // blank line, key line, and the value written first.
  EXPECT_EQ(file.rfind("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\KLD\\BCB Tarnwick]\n\"Empty\"", 0), 0u);
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(OurKey));
  for (const TStringCase& c : strings) {
    SCOPED_TRACE(c.Name);
    // The line ends on both sides force a whole-line match, so leading or trailing extra text
    // would fail the test.
    EXPECT_NE(file.find(std::string("\n") + c.Line + "\n"), std::string::npos);
    EXPECT_EQ(reg.GetDataType(c.Name), TRegDataType::rdString);
    EXPECT_EQ(reg.ReadString(c.Name), c.Value);
  }
  for (const auto& [value, text] : integers) {
    const std::string name = "Int" + std::to_string(value);
    SCOPED_TRACE(name);
    EXPECT_NE(file.find("\"" + name + "\"=" + text + "\n"), std::string::npos);
    EXPECT_EQ(reg.GetDataType(name), TRegDataType::rdInteger);
    EXPECT_EQ(reg.ReadInteger(name), value);
  }
}

TEST_F(RegistryTest, WrittenFileLayout) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\KLD\\GetSearchParamtersWindow", true));
    reg.WriteInteger("Flags", 3);
    // A key is still open here, so the leading backslash is needed to start from the root again.
    ASSERT_TRUE(reg.OpenKey("\\Software\\KLD\\BCB Tarnwick", true));
    reg.WriteString("Mask", "*.cpp");
    reg.WriteInteger("Flags", 1);
    reg.WriteString("Mask", "Unit*");  // a rewrite keeps the value's place
    reg.CloseKey();
  }
  // Keys and values appear in the order they were created, not sorted: GetSearchParamtersWindow
  // stands before BCB Tarnwick, and Mask before Flags. Parent keys such as Software get no section
  // of their own, and a blank line closes each section, the last one too.
  EXPECT_EQ(ReadFile(Hive()),
            "REGEDIT4\n\n"
            "[HKEY_CURRENT_USER\\Software\\KLD\\GetSearchParamtersWindow]\n\"Flags\"=dword:00000003\n\n"
            "[HKEY_CURRENT_USER\\Software\\KLD\\BCB Tarnwick]\n\"Mask\"=\"Unit*\"\n\"Flags\"=dword:00000001\n\n");
}

TEST_F(RegistryTest, MissingValuesAndWrongTypes) {
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(OurKey, true));
  reg.WriteString("Text", "x");
  reg.WriteInteger("Number", 5);
  // A missing string reads as empty text, so only ValueExists or GetDataType tells it from a
  // stored empty string. A missing integer has no such neutral result and throws.
  EXPECT_EQ(reg.ReadString("Missing"), "");
  EXPECT_FALSE(reg.ValueExists("Missing"));
  EXPECT_EQ(reg.GetDataType("Missing"), TRegDataType::rdUnknown);
  EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
  EXPECT_THROW(reg.ReadInteger("Text"), ERegistryException);
  // The wrong type throws for strings too, although a missing string does not.
  EXPECT_THROW(reg.ReadString("Number"), ERegistryException);
  EXPECT_TRUE(reg.ValueExists("NUMBER"));  // value names ignore case
  reg.WriteString("number", "now text");   // a write may change the type
  EXPECT_EQ(reg.ReadString("Number"), "now text");
}

TEST_F(RegistryTest, WritesNeedAWritableOpenKey) {
  TRegistry reg;
  EXPECT_THROW(reg.WriteString("a", "b"), ERegistryException);
  EXPECT_THROW(reg.WriteInteger("a", 1), ERegistryException);
  // With no key open, reads behave as for a missing value: the string is empty and the integer
  // throws. Only the writes above report the closed key for both types.
  EXPECT_EQ(reg.ReadString("a"), "");
  EXPECT_THROW(reg.ReadInteger("a"), ERegistryException);
  ASSERT_TRUE(reg.OpenKey(OurKey, true));
  reg.WriteInteger("a", 1);
  reg.WriteString("", "default");  // the key's default value
  // Commits the two values and leaves no key open, so the relative path in the next call starts at
  // the root.
  reg.CloseKey();

  ASSERT_TRUE(reg.OpenKeyReadOnly(OurKey));
  EXPECT_EQ(reg.ReadInteger("a"), 1);
  EXPECT_EQ(reg.ReadString(""), "default");
  // Under a key opened read-only a write throws, whereas DeleteValue reports the refusal by
  // returning false. The value is there, as the read above shows, so false does not mean "not
  // found" here.
  EXPECT_THROW(reg.WriteInteger("a", 2), ERegistryException);
  EXPECT_FALSE(reg.DeleteValue("a"));
  EXPECT_FALSE(reg.OpenKeyReadOnly("Missing"));
}

TEST_F(RegistryTest, KeysOpenCreateAndList) {
  TRegistry reg;
  // With false as the second argument a missing key is reported and not created, which the
  // KeyExists check after it confirms.
  EXPECT_FALSE(reg.OpenKey(OurKey, false));
  EXPECT_FALSE(reg.KeyExists(OurKey));
  // Doubled and trailing backslashes are dropped, so CurrentPath gives the plain form without a
  // leading backslash.
  ASSERT_TRUE(reg.OpenKey("\\\\Software\\\\KLD\\BCB Tarnwick\\", true));
  EXPECT_EQ(reg.CurrentPath(), OurKey);
  EXPECT_TRUE(reg.KeyExists("\\software\\kld"));  // seen before any commit, ignoring case
  ASSERT_TRUE(reg.OpenKey("Sub", true));          // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), std::string(OurKey) + "\\Sub");
  reg.WriteString("b", "2");
  reg.WriteString("a", "1");
  // Software and KLD are matched ignoring case and reused; only Other is new. It gets no values,
  // yet it must be saved, since the reader below lists it.
  ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\kld\\Other", true));
  reg.CloseKey();

  TRegistry reader;
  // Software\KLD was never created by itself. It can be opened because keys below it exist.
  ASSERT_TRUE(reader.OpenKey("\\software\\KLD", false));
  TStringList names;
  reader.GetKeyNames(names);
  // Only direct children are listed: Sub lies one level deeper and is absent.
  EXPECT_EQ(Names(names), (std::vector<std::string>{"BCB Tarnwick", "Other"}));
  ASSERT_TRUE(reader.OpenKey("bcb tarnwick\\SUB", false));
  // The list still holds the key names from before. The expected result has only b and a, so the
  // call replaces the list's content, and the names come in the order written.
  reader.GetValueNames(names);
  EXPECT_EQ(Names(names), (std::vector<std::string>{"b", "a"}));
  // Keys keep the spelling first written.
  EXPECT_NE(ReadFile(Hive()).find("[HKEY_CURRENT_USER\\Software\\KLD\\Other]\n"), std::string::npos);
}

TEST_F(RegistryTest, DeleteValuesAndKeys) {
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\A\\B\\C", true));
    reg.WriteInteger("v", 1);
    ASSERT_TRUE(reg.OpenKey("\\A\\Keep", true));
    reg.WriteInteger("v", 1);
    reg.WriteInteger("w", 2);
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\A\\Keep", false));
  // The name is matched ignoring case, so "V" removes "v" and the second attempt finds nothing.
  EXPECT_TRUE(reg.DeleteValue("V"));
  EXPECT_FALSE(reg.DeleteValue("v"));
  // Takes the subkeys along: C disappears with B, and a second delete returns false.
  EXPECT_TRUE(reg.DeleteKey("\\A\\B"));
  EXPECT_FALSE(reg.DeleteKey("\\A\\B"));
  EXPECT_FALSE(reg.KeyExists("\\A\\B\\C"));
  // The root itself cannot be deleted.
  EXPECT_FALSE(reg.DeleteKey("\\"));
  // Deletions are pending like writes, so the reader below depends on this commit.
  reg.CloseKey();

  TRegistry reader;
  EXPECT_FALSE(reader.KeyExists("A\\B"));
  ASSERT_TRUE(reader.OpenKey("A\\Keep", false));
  EXPECT_FALSE(reader.ValueExists("v"));
  // The neighbouring value survives the deletion of "v" from the same key.
  EXPECT_EQ(reader.ReadInteger("w"), 2);
}

TEST_F(RegistryTest, ReadsSeePendingWritesThatOthersSeeOnlyAfterCommit) {
  TRegistry writer;
  ASSERT_TRUE(writer.OpenKey(OurKey, true));
  writer.WriteInteger("Top", 10);
  EXPECT_EQ(writer.ReadInteger("Top"), 10);
  // Neither OpenKey with create nor a write touches the disk; the file first appears with the
  // commit.
  EXPECT_FALSE(std::filesystem::exists(Hive()));
  {
    TRegistry other;
    // Even the existence of the key created by the writer is hidden from other objects until then.
    EXPECT_FALSE(other.KeyExists(OurKey));
  }
  writer.CloseKey();
  TRegistry other;
  ASSERT_TRUE(other.OpenKey(OurKey, false));
  EXPECT_EQ(other.ReadInteger("Top"), 10);
}

// Starts with a UTF-8 byte-order mark and uses CR LF line ends. It mixes values the registry can
// read with text it can only carry along: comments, hex data continued over a line by a trailing
// backslash, a key of another hive and a key marked for deletion by a minus sign. One line fits no
// syntax at all.
const char* const HandWritten =
    "\xEF\xBB\xBFREGEDIT4\r\n"
    "\r\n"
    "; exported by hand\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\KLD\\BCB Tarnwick]\r\n"
    "@=\"default text\"\r\n"
    "\"Binary\"=hex:01,02,03,\\\r\n"
    "  04,05\r\n"
    "; a note on the next value\r\n"
    "  \"Spaced\" = dword:0000002A \r\n"
    "\"Expand\"=hex(2):25,00,41,00\r\n"
    "this line is garbage\r\n"
    "\"Width\"=\"C:\\Program Files\\x\"\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Foreign]\r\n"
    "\"Kept\"=\"as is\"\r\n"
    "\r\n"
    "[-HKEY_CURRENT_USER\\Software\\Gone]\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Unknown\\Key]\r\n"
    "\"Other\"=dword:00000001\r\n";

TEST_F(RegistryTest, HandWrittenFileIsReadAndKeptOnSave) {
  WriteHive(HandWritten);
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(OurKey, false));
    // Hex 2A is 42. The indentation, the blanks around '=' and the trailing blank do not disturb
    // the reading.
    EXPECT_EQ(reg.ReadInteger("spaced"), 42);
    EXPECT_EQ(reg.ReadString("Width"), "C:\\Program Files\\x");  // lone backslashes kept
    // Hex data is listed by name but has no readable type, so both read methods throw for it.
    EXPECT_EQ(reg.GetDataType("Binary"), TRegDataType::rdUnknown);
    EXPECT_THROW(reg.ReadString("Binary"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Expand"), ERegistryException);
    EXPECT_EQ(reg.ReadString(""), "default text");
    TStringList names;
    reg.GetValueNames(names);
    // File order is kept, the default value appears under an empty name, and the garbage line adds
    // no entry.
    EXPECT_EQ(Names(names), (std::vector<std::string>{"", "Binary", "Spaced", "Expand", "Width"}));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Foreign"));  // another hive's key
    EXPECT_FALSE(reg.KeyExists("\\Software\\Gone"));
    // Gives the destructor something to commit, so that the file is written out anew.
    reg.WriteInteger("Spaced", 7);
    reg.WriteString("Added", "new");
  }
  const std::string saved = ReadFile(Hive());
  // Only what was changed or needs escaping differs after the save: Spaced loses its extra blanks,
  // Width gets doubled backslashes, and Added follows the key's last value. Comments and hex lines
  // keep their text, including the indentation of the continuation line. CR LF becomes LF, and the
  // garbage line is dropped.
  for (const char* kept : {"; exported by hand\n", "@=\"default text\"\n",
                           "\"Binary\"=hex:01,02,03,\\\n  04,05\n", "; a note on the next value\n",
                           "\"Spaced\"=dword:00000007\n", "\"Expand\"=hex(2):25,00,41,00\n",
                           "\"Width\"=\"C:\\\\Program Files\\\\x\"\n\"Added\"=\"new\"\n",
                           "[HKEY_LOCAL_MACHINE\\Software\\Foreign]\n\"Kept\"=\"as is\"\n",
                           "[-HKEY_CURRENT_USER\\Software\\Gone]\n",
                           "[HKEY_CURRENT_USER\\Software\\Unknown\\Key]\n\"Other\"=dword:00000001\n"}) {
    SCOPED_TRACE(kept);
    EXPECT_NE(saved.find(kept), std::string::npos);
  }
  EXPECT_EQ(saved.find("garbage"), std::string::npos);
  EXPECT_EQ(saved.find('\r'), std::string::npos);
  // The saved file reads back to the same file.
  TRegHive hive;
  // Serializing what was just parsed must give the same bytes, so repeated saves do not alter the
  // file further.
  hive.Parse(saved);
  EXPECT_EQ(hive.Serialize(), saved);
}

TEST_F(RegistryTest, KeysAndValuesNamedTwiceMergeWithTheLaterValue) {
  // The last header names key A again, in lower case, with a doubled and a trailing backslash. "X"
  // then replaces the text of "x", while the name keeps its first spelling and place. dword:1
  // shows that fewer than eight digits are accepted.
  WriteHive(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"first\"\n\"y\"=dword:1\n\n"
      "[HKEY_CURRENT_USER\\B]\n\n[hkey_current_user\\\\a\\]\n\"X\"=\"second\"\n");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("a", false));
  EXPECT_EQ(reg.ReadString("x"), "second");
  EXPECT_EQ(reg.ReadInteger("y"), 1);
  TStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(Names(names), (std::vector<std::string>{"x", "y"}));
}

// Every cut of a file, as a crash of another program might leave it: whatever line is
// complete before the cut survives a save.
TEST_F(RegistryTest, TruncatedFilesKeepTheirCompleteValues) {
  const std::string full =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\KLD\\BCB Tarnwick]\n"
      "\"DirHistory_Count\"=dword:00000002\n\"DirHistory_Value_0\"=\"/src/a \\\"q\\\"\"\n"
      "\"DirHistory_Value_1\"=\"/src/b\"\n\n[HKEY_CURRENT_USER\\Software\\KLD\\Other]\n"
      "\"Mask\"=\"*.cpp\"\n";
  const std::pair<const char*, const char*> values[] = {
      {"DirHistory_Count", "\"DirHistory_Count\"=dword:00000002\n"},
      {"DirHistory_Value_0", "\"DirHistory_Value_0\"=\"/src/a \\\"q\\\"\"\n"},
      {"DirHistory_Value_1", "\"DirHistory_Value_1\"=\"/src/b\"\n"},
      {"Mask", "\"Mask\"=\"*.cpp\"\n"}};
  // Runs from the empty file, cut 0, to the whole text, so the upper bound is inclusive.
  for (std::size_t cut = 0; cut <= full.size(); ++cut) {
    const std::string prefix = full.substr(0, cut);
    SCOPED_TRACE(prefix);
    TRegHive hive;
    hive.Parse(prefix);
    // TRegHive takes paths without the hive's name. The call must also work when the cut lies
    // before the key's header, so it has to create the key if needed.
    hive.SetString("Software\\KLD\\BCB Tarnwick", "Added", "x");
    TRegHive reread;
    reread.Parse(hive.Serialize());
    for (const auto& [name, line] : values) {
      // The searched text includes the line end, so a value whose line lacks its newline is not
      // yet required to survive.
      const auto at = prefix.find(line);
      if (at == std::string::npos)
        continue;
      const std::string key = std::string(name) == "Mask" ? "Software\\KLD\\Other" : OurKey;
      ASSERT_NE(reread.FindValue(key, name), nullptr) << name;
    }
    EXPECT_NE(reread.FindValue(OurKey, "Added"), nullptr);
  }
}

TEST_F(RegistryTest, TruncatedHiveFileThroughTheRegistry) {
  WriteHive("REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"Good\"=dword:00000005\n\"Cut\"=\"half a val");
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("K", false));
    // The closing quote is missing, so the value is not taken at all rather than read as "half a
    // val".
    EXPECT_FALSE(reg.ValueExists("Cut"));
    // Forces a save of the damaged file; Good must come through it.
    reg.WriteInteger("New", 1);
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("K", false));
  EXPECT_EQ(reg.ReadInteger("Good"), 5);
  EXPECT_EQ(reg.ReadInteger("New"), 1);
}

TEST_F(RegistryTest, InterleavedWritersKeepEachOthersValues) {
  TRegistry first, second;
  ASSERT_TRUE(first.OpenKey(OurKey, true));
  ASSERT_TRUE(second.OpenKey(OurKey, true));
  // Both objects opened the key before either commits. Each commit must therefore apply its own
  // changes to what the file holds at that moment; writing back a copy read earlier would lose
  // FromFirst.
  first.WriteInteger("FromFirst", 1);
  second.WriteString("FromSecond", "2");
  first.WriteString("Shared", "first");
  first.CloseKey();
  second.WriteString("Shared", "second");  // the later commit wins on the same value
  second.CloseKey();

  TRegistry reader;
  ASSERT_TRUE(reader.OpenKey(OurKey, false));
  EXPECT_EQ(reader.ReadInteger("FromFirst"), 1);
  EXPECT_EQ(reader.ReadString("FromSecond"), "2");
  EXPECT_EQ(reader.ReadString("Shared"), "second");
}

TEST_F(RegistryTest, ConcurrentCommitsLoseNothing) {
  // 4 threads with 15 commits each write 60 differently named values.
  constexpr int Threads = 4, CommitsEach = 15;
  std::vector<std::thread> workers;
  for (int t = 0; t < Threads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < CommitsEach; ++i) {
        // Lives for one iteration, so every value gets its own commit from the destructor.
        TRegistry reg;
        reg.OpenKey(OurKey, true);
        reg.WriteInteger("T" + std::to_string(t) + "_" + std::to_string(i), i);
      }
    });
  for (std::thread& worker : workers)
    worker.join();
  TRegistry reader;
  ASSERT_TRUE(reader.OpenKey(OurKey, false));
  TStringList names;
  reader.GetValueNames(names);
  // If two commits read the same old file and both wrote it back, one value would vanish and the
  // count would fall below 60.
  EXPECT_EQ(names.Count(), Threads * CommitsEach);
}

TEST_F(RegistryTest, CommitCreatesThePrivateFolderAndLeavesNoTemporaryFile) {
  TTempFolder home;
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  // HOME points to an empty folder so that the last check can show that nothing was written there
  // while the configuration folder is set explicitly.
  setenv("HOME", home.Path().c_str(), 1);
  // Neither "a" nor "a/b" exists yet, so the commit has to create both levels.
  const std::string folder = Config.Path() + "/a/b";
  setenv("TARNWICK_CONFIG_HOME", folder.c_str(), 1);
  EXPECT_EQ(TRegistry::HiveFileName(HKEY_CURRENT_USER), folder + "/user.reg");
  EXPECT_EQ(TRegistry::HiveFileName(HKEY_LOCAL_MACHINE), folder + "/machine.reg");
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(OurKey, true));
    reg.WriteInteger("x", 1);
    reg.CloseKey();
    EXPECT_THROW(reg.WriteInteger("y", 1), ERegistryException);  // no key open
  }
  setenv("HOME", savedHome.c_str(), 1);

  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  // The mask removes the file type bits; what remains allows access to the owner only.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // The exact list would expose a leftover temporary file. The lock file stays after the commit by
  // design of this expectation.
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"user.reg", "user.reg.lock"}));
  EXPECT_TRUE(FolderEntries(home.Path()).empty());
}

TEST_F(RegistryTest, MachineHiveHasItsOwnFile) {
  {
    TRegistry reg(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\Borland\\C++Builder\\5.0", true));
    reg.WriteString("RootDir", "/opt/bcb");
    reg.SetRootKey(HKEY_CURRENT_USER);  // commits the machine hive first
    // Changing the root also closes the key, and the next lookup goes to the user hive.
    EXPECT_EQ(reg.CurrentPath(), "");
    EXPECT_FALSE(reg.KeyExists("\\SOFTWARE\\Borland"));
  }
  EXPECT_EQ(ReadFile(Config.Path() + "/machine.reg"),
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Borland\\C++Builder\\5.0]\n"
            "\"RootDir\"=\"/opt/bcb\"\n\n");
  // Looking up a key in the user hive does not create its file.
  EXPECT_FALSE(std::filesystem::exists(Hive()));
}

TEST_F(RegistryTest, CommitFailuresThrowFromCloseKeyOnly) {
  // A regular file stands where a folder is needed, so creating "sub" below it fails whatever
  // rights the user has.
  const std::string blocker = Config.Folder().Write("file");
  setenv("TARNWICK_CONFIG_HOME", (blocker + "/sub").c_str(), 1);
  {
    TRegistry reg;
    // Opening succeeds because nothing is written before the commit, which is the first step that
    // can fail.
    ASSERT_TRUE(reg.OpenKey(OurKey, true));
    reg.WriteInteger("x", 1);
    EXPECT_THROW(reg.CloseKey(), ERegistryException);
    ASSERT_TRUE(reg.OpenKey(OurKey, true));
    reg.WriteInteger("y", 1);
  }  // the destructor's commit fails quietly
  EXPECT_EQ(ReadFile(blocker), "");
}

TEST_F(RegistryTest, UnreadableHiveIsNeverOverwritten) {
  // A folder in the hive's place cannot be read, even by root.
  Config.Folder().MakeDir("user.reg");
  TRegistry reg;
  // An unreadable hive looks like an empty one to lookups; the failure is reported only by the
  // commit.
  EXPECT_FALSE(reg.KeyExists(OurKey));
  ASSERT_TRUE(reg.OpenKey(OurKey, true));
  reg.WriteInteger("x", 1);
  EXPECT_THROW(reg.CloseKey(), ERegistryException);
  EXPECT_TRUE(std::filesystem::is_directory(Hive()));
}

TEST_F(RegistryTest, OversizedHiveIsRefused) {
  WriteHive("REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n\"v\"=dword:00000001\n");
  // Extends the file with zero bytes to 65 MiB. The valid key at its start is still not found
  // below, so the file is refused as a whole.
  ASSERT_EQ(truncate(Hive().c_str(), 65 << 20), 0);  // sparse: cheap to make
  TRegistry reg;
  EXPECT_FALSE(reg.KeyExists("K"));
  ASSERT_TRUE(reg.OpenKey("K", true));
  reg.WriteInteger("w", 2);
  EXPECT_THROW(reg.CloseKey(), ERegistryException);
  // An unchanged size shows that the refused commit did not replace the file with a small new one.
  EXPECT_EQ(std::filesystem::file_size(Hive()), 65u << 20);
}

}  // namespace
