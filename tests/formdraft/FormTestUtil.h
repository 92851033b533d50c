#pragma once
// Helpers shared by the form-stream tests: fixture files, hex dumps, small forms.
#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(FORMDRAFT_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// "0F 00 00 C0 3F" -> bytes; blanks are ignored.
inline std::string FromHex(const std::string& hex) {
  std::string bytes;
  int high = -1;
  for (char c : hex) {
    const int digit = (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                      : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes += static_cast<char>((high << 4) | digit);
      high = -1;
    }
  }
  return bytes;
}

inline std::string ToHex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char byte : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// A text form whose root has the one property P = valueText.
inline std::string OnePropertyForm(const std::string& valueText) {
  return "object A: TA\n  P = " + valueText + "\nend\n";
}

// The binary stream of a root TA named A with one property P of the given encoded value.
inline std::string OnePropertyBinary(const std::string& valueBytes) {
  return std::string("TPF0\x02TA\x01" "A\x01P", 11) + valueBytes + std::string("\0\0", 2);
}
