/*
 * Classifies form data by prefix tests: the bare signature first, then the signature behind a
 * resource header, then the text keywords. The form itself is not parsed, so a match does not
 * promise that the rest can be read.
 */
#include "StreamFormat.h"

#include "FormBinary.h"
#include "ResHeader.h"

// The lower bound keeps out the zero byte and, where char is signed, bytes from 0x80 up, which are
// negative there.
static bool IsBlank(char c) { return c > 0 && c <= ' '; }

static bool StartsWithKeyword(std::string_view text, std::string_view keyword) {
  // Requiring one more character than the keyword keeps the indexing in range and refuses a bare
  // "object" at the end of the data; "objects" fails the blank test.
  if (text.size() <= keyword.size() || !IsBlank(text[keyword.size()])) return false;
  // Setting bit 0x20 lowers ASCII letters ('O' 0x4F becomes 'o' 0x6F), so keyword must be given in
  // lower case.
  for (size_t i = 0; i < keyword.size(); ++i)
    if ((text[i] | 0x20) != keyword[i]) return false;
  return true;
}

static bool IsTextForm(std::string_view data) {
  if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
  while (!data.empty() && IsBlank(data.front())) data.remove_prefix(1);
  return StartsWithKeyword(data, "object") || StartsWithKeyword(data, "inherited") ||
         StartsWithKeyword(data, "inline");
}

static bool IsFormResource(std::string_view data) {
  TFormResult<TResHeader> header = ReadResHeader(data);
  if (!header) return false;
  const std::string_view stream = data.substr(header.Value().HeaderSize, header.Value().DataSize);
  return stream.substr(0, FilerSignature.size()) == FilerSignature;
}

TStreamOriginalFormat TestStreamFormat(std::string_view data) {
  if (data.substr(0, FilerSignature.size()) == FilerSignature) return sofBinary;
  if (IsFormResource(data)) return sofBinary;
  return IsTextForm(data) ? sofText : sofUnknown;
}
