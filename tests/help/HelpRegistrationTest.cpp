// The registration's three levels and the default collection.
#include <functional>

#include "HelpRegistration.h"
#include "HelpTestUtil.h"
#include "Registry.h"

namespace {

// The deeper keys are made by appending to this one: first the language, then the collection, as
// in Base + "\\0x0409\\MSDN".
const std::string Base = std::string("\\") + DeveloperCollectionsKey;

// Opens the key, creating it where needed, since the cases start from a deleted hive file. A
// failed ASSERT here leaves this helper but not the test that called it.
void Write(const std::string& key, const std::function<void(TRegistry&)>& write) {
  TRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenKey(key, true));
  write(registry);
  registry.CloseKey();
}

class HelpRegistrationTest : public HelpTest {};

// Language names a key below Base, Preferred in that key names the collection's key, and this last
// key holds the file name and title. A read that fails at one of the levels must leave both
// arguments as they were.
TEST_F(HelpRegistrationTest, ReadingFollowsTheThreeLevels) {
  struct TCase {
    const char* Case;
    std::function<void()> Store;
    bool Read;
    std::string File, Title;
  };
  const auto language = [] { Write(Base, [](TRegistry& r) { r.WriteString("Language", "0x0409"); }); };
  // Captures language by value, and the cases capture preferred the same way, so one call writes
  // the levels above as well.
  const auto preferred = [language] {
    language();
    Write(Base + "\\0x0409", [](TRegistry& r) { r.WriteString("Preferred", "MSDN"); });
  };
  const TCase cases[] = {
      {"no key, no default", [] {}, false, "old", "old title"},
      {"no language key", language, false, "old", "old title"},
      {"no collection key", preferred, false, "old", "old title"},
      {"no Filename",
       [preferred] {
         preferred();
         Write(Base + "\\0x0409\\MSDN", [](TRegistry& r) { r.WriteString("", "Title only"); });
       },
       true, "", "Title only"},
      {"complete",
       [preferred] {
         preferred();
         Write(Base + "\\0x0409\\MSDN", [](TRegistry& r) {
           r.WriteString("Filename", "/help/msdn.qch");
           r.WriteString("", "MSDN Library");
         });
       },
       true, "/help/msdn.qch", "MSDN Library"},
      {"Language of the wrong type", [] { Write(Base, [](TRegistry& r) { r.WriteInteger("Language", 1033); }); },
       false, "old", "old title"},
      {"Filename of the wrong type",
       [preferred] {
         preferred();
         Write(Base + "\\0x0409\\MSDN", [](TRegistry& r) { r.WriteInteger("Filename", 1); });
       },
       false, "old", "old title"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Case);
    // Without a fresh hive, keys from an earlier case would remain and complete a registration
    // that this case wants broken.
    std::filesystem::remove(TRegistry::HiveFileName(HKEY_LOCAL_MACHINE));
    c.Store();
    // Both start with text that no case stores, so an argument the reader left alone can be told
    // from one it filled.
    std::string file = "old", title = "old title";
    EXPECT_EQ(ReadHelpRegistration(file, title), c.Read);
    EXPECT_EQ(file, c.File);
    EXPECT_EQ(title, c.Title);
  }
}

// Goes through three states: an existing default is taken with its own title, a missing default
// file fails, and a half-written registration fails although the default exists.
TEST_F(HelpRegistrationTest, WithoutAKeyTheDefaultCollectionStandsIn) {
  std::string file, title;
  setenv("TARNWICK_DEFAULT_HELP", HELP_FIXTURE, 1);
  ASSERT_TRUE(ReadHelpRegistration(file, title));
  EXPECT_EQ(file, HELP_FIXTURE);
  EXPECT_EQ(title, "C++ Reference");

  setenv("TARNWICK_DEFAULT_HELP", (Config.Path() + "/missing.qch").c_str(), 1);
  // Emptied so that the last check of this test can show that neither failing read wrote a file
  // name.
  file.clear();
  EXPECT_FALSE(ReadHelpRegistration(file, title));

  // A key, even one that leads nowhere, hides the default.
  setenv("TARNWICK_DEFAULT_HELP", HELP_FIXTURE, 1);
  Write(Base, [](TRegistry& r) { r.WriteString("Language", "0x0409"); });
  EXPECT_FALSE(ReadHelpRegistration(file, title));
  EXPECT_EQ(file, "");
}

// A relative path is stored as an absolute one, resolved against the current folder, so that a
// later reader in another folder finds the same file. The file is not created here, and writing
// succeeds all the same. The quotes in the title must survive storage.
TEST_F(HelpRegistrationTest, WrittenRegistrationReadsBack) {
  std::string error;
  ASSERT_TRUE(WriteHelpRegistration("relative/help.qch", "Relative \"quoted\" title", error)) << error;
  std::string file, title;
  ASSERT_TRUE(ReadHelpRegistration(file, title));
  EXPECT_EQ(file, (std::filesystem::current_path() / "relative/help.qch").string());
  EXPECT_EQ(title, "Relative \"quoted\" title");
}

}  // namespace
