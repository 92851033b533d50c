#pragma once
// The text of an INI file as lines, edited in place so that a save keeps what it does not
// change: other sections, comments, foreign lines, blank lines and each line's own line end.
//
//   ; comment                 lines that are neither headers nor keys are kept as they are
//   [Section]                 name between the brackets, blanks around it ignored
//   Key=Value                 key before the first '=', blanks around it ignored; the value
//                             is the rest of the line as written
//
// Section and key names compare ignoring ASCII case; where a name occurs twice the first one
// counts. Lines read may end in LF or CRLF; new lines take the end of the file's first line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TIniDocument {
public:
  void Parse(const std::string& text);
  std::string Serialize() const;

  // Each name once, spelled as first written, in file order.
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(const std::string& section) const;
  std::optional<std::string> FindValue(const std::string& section, const std::string& key) const;
  // Every key of a section with its value (each key once, its first line), in file order; one
  // pass, where a FindValue per key would take time that grows with the square of the keys.
  using TKeyValues = std::vector<std::pair<std::string, std::string>>;
  TKeyValues SectionValues(const std::string& section) const;

  // Replaces the key's line, else adds one after the section's last key, else adds the
  // section at the end of the file.
  void SetValue(const std::string& section, const std::string& key, const std::string& value);
  // Removes every section of that name, with all its lines.
  void EraseSection(const std::string& section);
  // The section's keys replaced by these, in one pass: every section of that name goes (as
  // EraseSection), and one comes back where the first stood (at the end when there was none),
  // set apart by a blank line; a key given twice keeps its first place and its last value.
  // Without keys the section is gone.
  void ReplaceSection(const std::string& section, const TKeyValues& values);

  // Whether a name or value can be written and read back as the same text.
  static bool IsValidSectionName(const std::string& name);
  static bool IsValidKeyName(const std::string& name);
  static bool IsValidValue(const std::string& value);

private:
  enum class TLineKind { Other, Header, Key };
  struct TLine {
    std::string Text;  // as read, without its line end
    std::string End;   // "\r\n", "\n", or "" for a last line without one
    TLineKind Kind = TLineKind::Other;
    std::string Name;   // of a header or a key
    std::string Value;  // of a key
  };
  static TLine Classify(std::string text, std::string end);
  std::size_t FindHeader(const std::string& section) const;  // FLines.size() when missing
  std::size_t SectionEnd(std::size_t header) const;          // the next header, or the end
  void Insert(std::size_t at, std::string text);

  std::vector<TLine> FLines;
  bool FCrlf = false;  // new lines end in CRLF, as the first line does
};
