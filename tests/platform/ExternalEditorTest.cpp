/*
 * Follows an argument template on its way to a started editor: the text is split into arguments,
 * the fields in each are replaced, and the program gets the resulting list. The first two tests
 * call splitting and replacing directly, the third goes through the whole path with a program that
 * records what it received. The last test covers the stored setting and its defaults.
 */
#include <gtest/gtest.h>

#include "ExternalEditor.h"
#include "RecordingEditor.h"
#include "Registry.h"

using TArgs = std::vector<std::string>;

TEST(ExternalEditor, ArgumentsSplitOnceQuotesGroup) {
  struct TCase {
    const char* Text;
    TArgs Arguments;
  };
  const TCase cases[] = {
      {"{file}", {"{file}"}},
      {"  +{line}   {file}  ", {"+{line}", "{file}"}},
      {"--line {line} --column {column} \"{file}\"", {"--line", "{line}", "--column", "{column}", "{file}"}},
      {"-c 'set ts=4' {file}", {"-c", "set ts=4", "{file}"}},
      {"\"a \\\"b\\\"\" c\\ d ''", {"a \"b\"", "c d", ""}},
      {"{file}:{line}:{column}", {"{file}:{line}:{column}"}},
      {"", {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    TArgs arguments;
    std::string error;
    EXPECT_TRUE(SplitArguments(c.Text, arguments, error)) << error;
    EXPECT_EQ(arguments, c.Arguments);
  }
  // In the last text the apostrophe stands inside double quotes and is an ordinary character, so
  // it is the double quote that is never closed.
  for (const char* unbalanced : {"\"{file}", "'a b", "x \"y' z"}) {
    TArgs arguments;
    std::string error;
    EXPECT_FALSE(SplitArguments(unbalanced, arguments, error)) << unbalanced;
    EXPECT_NE(error.find("unbalanced"), std::string::npos);
  }
}

TEST(ExternalEditor, FieldsReplacedInOnePass) {
  struct TCase {
    TArgs Arguments;
    std::string File;
    TArgs Expected;
  };
  // Field names must match exactly, so {files}, {LINE} and the unclosed {line stay as they are. In
  // {{file}} only the inner {file} is replaced, which leaves the outer braces around the name:
  // {/f}.
  const TCase cases[] = {
      {{"+{line}", "{file}"}, "/src/a b.cpp", {"+12", "/src/a b.cpp"}},
      {{"{file}:{line}:{column}"}, "/src/x.h", {"/src/x.h:12:7"}},
      {{"{file}"}, "/src/{line}{column}.cpp", {"/src/{line}{column}.cpp"}},  // never expanded twice
      {{"{file}"}, "/src/$HOME \"q\" 'r'.cpp", {"/src/$HOME \"q\" 'r'.cpp"}},
      {{"{files}", "{LINE}", "{line", "{{file}}"}, "/f", {"{files}", "{LINE}", "{line", "{/f}"}},
  };
  for (const TCase& c : cases) EXPECT_EQ(ExpandArguments(c.Arguments, c.File, 12, 7), c.Expected) << c.File;
}

TEST(ExternalEditor, StartsTheProgramWithTheBytesOfTheNameAndNoShell) {
  TTempConfig config;
  TTempFolder folder;
  TRecordingEditor editor(folder);
  // The name holds a command substitution, both kinds of quotes, a field and a byte that is not
  // valid UTF-8. Each would change or split the name if it were parsed again after the template
  // had been split.
  const std::string file = folder.Write("odd $(touch pwned) 'q' \"d\" {line} \xE9.cpp", "x");
  std::string error;
  ASSERT_TRUE(OpenInExternalEditor({editor.Program(), "--line={line} \"{file}\" {column}"}, file, 3, 9, error))
      << error;
  // The quotes in the template group only the template's text and are gone here; the file name
  // arrives as one argument although it has spaces and quotes of its own.
  EXPECT_EQ(editor.Arguments(), (TArgs{"--line=3", file, "9"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned")) << "no shell saw the name";

  EXPECT_FALSE(OpenInExternalEditor({folder / "no such editor", "{file}"}, file, 1, 1, error));
  EXPECT_NE(error.find("Cannot start the external editor"), std::string::npos) << error;
  EXPECT_FALSE(OpenInExternalEditor({editor.Program(), "'{file}"}, file, 1, 1, error));
  EXPECT_NE(error.find("unbalanced"), std::string::npos);
  EXPECT_FALSE(OpenInExternalEditor({"", "{file}"}, file, 1, 1, error));
  EXPECT_FALSE(editor.Started());
}

TEST(ExternalEditor, SettingReadAndWritten) {
  TTempConfig config;
  EXPECT_EQ(ReadExternalEditor().Program, "");
  EXPECT_EQ(ReadExternalEditor().Arguments, "{file}") << "the default";
  EXPECT_FALSE(ExternalEditorSet());
  ASSERT_TRUE(WriteExternalEditor({"/usr/bin/kate", "--line {line} {file}"}));
  EXPECT_TRUE(ExternalEditorSet());
  EXPECT_EQ(ReadExternalEditor().Arguments, "--line {line} {file}");
  {
    TRegistry registry(HKEY_CURRENT_USER);
    // Opened without permission to create: the key has to exist already, from the write above.
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Borland\\C++Builder\\5.0\\Editor\\Options", false));
    registry.WriteInteger("External Editor", 5);  // of the wrong type: no editor
  }
  EXPECT_FALSE(ExternalEditorSet());
}
