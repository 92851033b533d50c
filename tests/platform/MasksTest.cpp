/*
 * Fixes the rules for matching a name against a wildcard mask: a star takes any run, a question
 * mark exactly one byte, brackets one character of a set, and case is ignored for ASCII letters. A
 * table covers the rules, and a second test guards the running time.
 */
#include "Masks.h"

#include <gtest/gtest.h>

namespace {

struct TMaskCase {
  const char* Name;
  const char* Mask;
  bool Matches;
};

TEST(MasksTest, Table) {
  // "*sip*" on "mississippi" needs a retry: the "si" at index 3 is followed by s, so the match
  // must move on to the "sip" at index 6.
  const TMaskCase cases[] = {
      {"Unit1.cpp", "unit*", true},
      {"UNIT2.H", "unit*", true},
      {"Unit1.cpp", "Unit1", false},  // the whole name must match
      {"Unit1.cpp", "*.CPP", true},
      {"a.b.c", "*", true},
      {"", "*", true},
      {"", "", true},
      {"a", "", false},
      {"Unit1.cpp", "Unit?.cpp", true},
      {"Unit.cpp", "Unit?.cpp", false},
      {"Unit12.cpp", "Unit?.cpp", false},
      {"Unit1.cpp", "*1*", true},
      {"b.h", "[a-c].h", true},
      {"B.h", "[a-c].h", true},
      {"b.h", "[A-C].h", true},
      {"d.h", "[a-c].h", false},
      {"d.h", "[!a-c].h", true},
      {"B.h", "[!a-c].h", false},
      {"x.h", "[xyz].h", true},
      {"-.h", "[a-].h", true},
      {"b.h", "[c-a].h", true},       // a reversed range still holds its letters
      {"a.h", "[a-c.h", false},       // no closing bracket: matches nothing
      {"[a-c.h", "[a-c.h", false},
      {"abc", "a**c", true},
      {"\xe4.txt", "?.txt", true},
      {"\xe4.txt", "\xc4.txt", false},  // only ASCII letters fold
      {"mississippi", "*sip*", true},
      {"mississippi", "m*iss*ppi", true},
      {"mississippi", "m*iss*ppx", false},
  };
  for (const TMaskCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " ~ " + c.Mask);
    EXPECT_EQ(MatchesMask(c.Name, c.Mask), c.Matches);
  }
}

TEST(MasksTest, ManyStarsOnLongNamesFinish) {
  const std::string name(20000, 'a');
  std::string mask;
  for (int i = 0; i < 200; ++i)
    mask += "*a";
  // The name holds no b, so the match has to fail. A matcher that tried every way of sharing out
  // 20000 letters among 200 stars would practically never finish.
  EXPECT_FALSE(MatchesMask(name, mask + "*b"));
  EXPECT_TRUE(MatchesMask(name + "b", mask + "*b"));
}

}  // namespace
