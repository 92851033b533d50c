/*
 * Keeps an INI file as a list of classified lines, and joining their texts and ends gives the file
 * back. Parse fills the list, lookups scan it for the first matching header and stay within that
 * section, and edits replace, insert or erase whole lines. Each line's kind, name and value are
 * derived from its text, so new text goes through Classify. Line indexes hold only until the next
 * insert or erase. Edits do not check names or values; callers use the IsValid functions first.
 */
#include "IniDocument.h"

#include <unordered_map>
#include <unordered_set>

#include "SysUtils.h"

namespace {

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// Headers are tested before keys, so "[a]=b" is a header named "a". What follows the bracket stays
// in Text only. For "Key = x" the name is "Key" and the value " x", with its blank.
TIniDocument::TLine TIniDocument::Classify(std::string text, std::string end) {
  TLine line;
  line.Text = std::move(text);
  line.End = std::move(end);
  const std::string trimmed = Trim(line.Text);
  if (!trimmed.empty() && trimmed.front() == '[') {
    const std::string::size_type close = trimmed.find(']');
    if (close != std::string::npos) {
      line.Kind = TLineKind::Header;
      line.Name = Trim(trimmed.substr(1, close - 1));
    }
    // A line that opens a bracket without closing it ends here as Other, even when it holds '='.
    return line;
  }
  const std::string::size_type equals = line.Text.find('=');
  if (trimmed.empty() || trimmed.front() == ';' || equals == std::string::npos) return line;
  line.Name = Trim(line.Text.substr(0, equals));
  if (line.Name.empty()) return line;
  line.Kind = TLineKind::Key;
  line.Value = line.Text.substr(equals + 1);
  return line;
}

void TIniDocument::Parse(const std::string& text) {
  FLines.clear();
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type lf = text.find('\n', start);
    if (lf == std::string::npos) {
      FLines.push_back(Classify(text.substr(start), std::string()));
      break;
    }
    // "a\r\nb" gives "a" with end "\r\n", then "b" with an empty end. A CR that is not directly
    // before an LF stays in the line's text.
    const bool crlf = lf > start && text[lf - 1] == '\r';
    const std::string::size_type length = lf - start - (crlf ? 1 : 0);
    FLines.push_back(Classify(text.substr(start, length), crlf ? "\r\n" : "\n"));
    start = lf + 1;
  }
  FCrlf = !FLines.empty() && FLines.front().End == "\r\n";
}

std::string TIniDocument::Serialize() const {
  std::string text;
  for (const TLine& line : FLines) text += line.Text + line.End;
  return text;
}

std::vector<std::string> TIniDocument::SectionNames() const {
  std::vector<std::string> names;
  // FindHeader gives the first header of a name, so a repeated header fails the index test and is
  // left out.
  for (std::size_t i = 0; i < FLines.size(); ++i)
    if (FLines[i].Kind == TLineKind::Header && FindHeader(FLines[i].Name) == i)
      names.push_back(FLines[i].Name);
  return names;
}

std::vector<std::string> TIniDocument::KeyNames(const std::string& section) const {
  std::vector<std::string> names;
  const std::size_t header = FindHeader(section);
  if (header == FLines.size()) return names;
  const std::size_t end = SectionEnd(header);
  // Holds lower-cased names, so "Key" and "KEY" count as one and the first spelling is returned.
  std::unordered_set<std::string> seen;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (FLines[i].Kind == TLineKind::Key && seen.insert(LowerCase(FLines[i].Name)).second)
      names.push_back(FLines[i].Name);
  }
  return names;
}

TIniDocument::TKeyValues TIniDocument::SectionValues(const std::string& section) const {
  TKeyValues values;
  const std::size_t header = FindHeader(section);
  if (header == FLines.size()) return values;
  std::unordered_set<std::string> seen;
  for (std::size_t i = header + 1, end = SectionEnd(header); i < end; ++i)
    if (FLines[i].Kind == TLineKind::Key && seen.insert(LowerCase(FLines[i].Name)).second)
      values.emplace_back(FLines[i].Name, FLines[i].Value);
  return values;
}

std::optional<std::string> TIniDocument::FindValue(const std::string& section,
                                                   const std::string& key) const {
  const std::size_t header = FindHeader(section);
  if (header == FLines.size()) return std::nullopt;
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (FLines[i].Kind == TLineKind::Key && SameText(FLines[i].Name, key)) return FLines[i].Value;
  return std::nullopt;
}

void TIniDocument::SetValue(const std::string& section, const std::string& key,
                            const std::string& value) {
  const std::string text = key + "=" + value;
  std::size_t header = FindHeader(section);
  if (header == FLines.size()) {
    // A new section goes at the end, after a blank line that sets it apart.
    if (!FLines.empty() && !Trim(FLines.back().Text).empty()) Insert(FLines.size(), std::string());
    header = FLines.size();
    Insert(header, "[" + section + "]");
  }
  const std::size_t end = SectionEnd(header);
  // Ends up at the section's last key, or at the header when it has none. For the lines [A], x=1,
  // a blank and [B] it is 1, so the new key goes in at 2 and the blank still separates the
  // sections.
  std::size_t after = header;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (FLines[i].Kind != TLineKind::Key) continue;
    if (SameText(FLines[i].Name, key)) {
      // Classifying anew keeps name and value in step with the text; the line keeps its own end
      // even where the file mixes LF and CRLF.
      FLines[i] = Classify(text, FLines[i].End);
      return;
    }
    after = i;
  }
  Insert(after + 1, text);
}

void TIniDocument::EraseSection(const std::string& section) {
  // Each erase shifts the lines behind it, so the search starts afresh. A section reaches to the
  // next header, so its comments and blank lines go too.
  for (std::size_t header = FindHeader(section); header != FLines.size(); header = FindHeader(section))
    FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(header),
                 FLines.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
}

void TIniDocument::ReplaceSection(const std::string& section, const TKeyValues& values) {
  // This index outlives EraseSection: it is that of the first such header, so all erased lines lie
  // at or after it.
  std::size_t at = FindHeader(section);
  const bool existed = at != FLines.size();
  EraseSection(section);
  if (values.empty()) return;
  // A key given twice keeps its first place and takes its last value, as SetValue does.
  TKeyValues unique;
  std::unordered_map<std::string, std::size_t> index;
  for (const auto& [key, value] : values) {
    // For a=1, b=2, A=3 the third key finds index 0, and the result is a=3, b=2 with the first
    // spelling. The map saves a search of the list for each key.
    const auto [found, added] = index.emplace(LowerCase(key), unique.size());
    if (added)
      unique.emplace_back(key, value);
    else
      unique[found->second].second = value;
  }
  const std::string end = FCrlf ? "\r\n" : "\n";
  std::vector<TLine> lines;
  lines.reserve(unique.size() + 2);
  if (!existed) {
    // A new section goes at the end, after a blank line that sets it apart.
    at = FLines.size();
    // Without this end the next line would be joined to the last one when the text is written.
    if (!FLines.empty() && FLines.back().End.empty()) FLines.back().End = end;
    if (!FLines.empty() && !Trim(FLines.back().Text).empty()) lines.push_back(Classify("", end));
  } else if (at > 0 && FLines[at - 1].End.empty()) {
    FLines[at - 1].End = end;
  }
  lines.push_back(Classify("[" + section + "]", end));
  for (const auto& [key, value] : unique) lines.push_back(Classify(key + "=" + value, end));
  // A blank line keeps it apart from the section that follows, as a new section is kept.
  if (at < FLines.size()) lines.push_back(Classify("", end));
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
}

// Each rule mirrors Classify, which trims the name and ends it at the first ']'.
bool TIniDocument::IsValidSectionName(const std::string& name) {
  return !name.empty() && Trim(name) == name && !HasLineBreak(name) && name.find(']') == std::string::npos;
}

// A '=' would end the name early, and a leading '[' or ';' would keep the line from being read as
// a key.
bool TIniDocument::IsValidKeyName(const std::string& name) {
  return !name.empty() && Trim(name) == name && !HasLineBreak(name) &&
         name.find('=') == std::string::npos && name.front() != '[' && name.front() != ';';
}

// Blanks and '=' are fine, since a value runs to the end of its line untrimmed. A CR is refused as
// well: at the end of a value it would merge with a following LF into a CRLF.
bool TIniDocument::IsValidValue(const std::string& value) { return !HasLineBreak(value); }

std::size_t TIniDocument::FindHeader(const std::string& section) const {
  for (std::size_t i = 0; i < FLines.size(); ++i)
    if (FLines[i].Kind == TLineKind::Header && SameText(FLines[i].Name, section)) return i;
  return FLines.size();
}

std::size_t TIniDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < FLines.size() && FLines[i].Kind != TLineKind::Header) ++i;
  return i;
}

// Later lines move up by one, so indexes at or beyond this place are stale afterwards.
void TIniDocument::Insert(std::size_t at, std::string text) {
  // The line before the new one may have been the last, without a line end.
  const std::string end = FCrlf ? "\r\n" : "\n";
  if (at > 0 && FLines[at - 1].End.empty()) FLines[at - 1].End = end;
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), Classify(std::move(text), end));
}
