/*
 * Checks TStringList in its unsorted and sorted modes, its reading of items as name=value pairs,
 * and its conversion to and from text. Sorting changes the rules for the whole list: Add chooses
 * the position and obeys Duplicates, while Insert and SetString by index are refused. The
 * case-sensitivity setting affects both lookup and sort order.
 */
#include "StringList.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Items(std::initializer_list<const char*> texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

TEST(StringListTest, UnsortedAddInsertDeleteExchange) {
  TStringList list;
  EXPECT_EQ(list.Add("b"), 0);
  EXPECT_EQ(list.Add("a"), 1);
  list.Insert(0, "c");
  list.Insert(3, "d");
  EXPECT_EQ(list.Items(), Items({"c", "b", "a", "d"}));
  // From c, b, a, d the exchange gives d, b, a, c; deleting index 1 leaves d, a, c; then the first
  // item is replaced.
  list.Exchange(0, 3);
  list.Delete(1);
  list.SetString(0, "D");
  EXPECT_EQ(list.Items(), Items({"D", "a", "c"}));
  EXPECT_EQ(list[1], "a");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringListTest, BadIndexThrows) {
  TStringList list;
  list.Add("x");
  EXPECT_THROW(list.Strings(1), EStringListError);
  EXPECT_THROW(list.Strings(-1), EStringListError);
  EXPECT_THROW(list.SetString(1, "y"), EStringListError);
  // Insert accepts an index equal to Count, which appends, so with one item the first bad index is
  // 2. For the other calls it is 1.
  EXPECT_THROW(list.Insert(2, "y"), EStringListError);
  EXPECT_THROW(list.Delete(1), EStringListError);
  EXPECT_THROW(list.Exchange(0, 1), EStringListError);
  EXPECT_THROW(list.Names(3), EStringListError);
  EXPECT_EQ(list.Count(), 1);
}

TEST(StringListTest, IndexOfIgnoresCaseUnlessCaseSensitive) {
  TStringList list;
  list.Add("C:/Src");
  list.Add("c:/src");
  EXPECT_EQ(list.IndexOf("C:/SRC"), 0);
  EXPECT_EQ(list.IndexOf("D:/"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("c:/src"), 1);
  EXPECT_EQ(list.IndexOf("C:/SRC"), -1);
}

TEST(StringListTest, SortedAddFollowsDuplicates) {
  TStringList list;
  list.SetSorted(true);
  for (const char* text : {"b.cpp", "_x", "A.h", "c"})
    list.Add(text);
  EXPECT_EQ(list.Items(), Items({"_x", "A.h", "b.cpp", "c"}));

  EXPECT_EQ(list.Add("B.CPP"), 2);  // dupIgnore: the existing index, nothing added
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf("C"), 3);

  list.Duplicates = TDuplicates::dupError;
  EXPECT_THROW(list.Add("a.H"), EStringListError);
  list.Duplicates = TDuplicates::dupAccept;
  // An equal text is placed before the existing one: A.h stood at index 1 and moves up.
  EXPECT_EQ(list.Add("a.H"), 1);
  EXPECT_EQ(list.Count(), 5);

  // In a sorted list the order decides the position, so the caller may not choose it.
  EXPECT_THROW(list.Insert(0, "z"), EStringListError);
  EXPECT_THROW(list.SetString(0, "z"), EStringListError);
}

TEST(StringListTest, SortingAnUnsortedListAndCaseSensitiveOrder) {
  TStringList list;
  for (const char* text : {"B.cpp", "a.h", "b.cpp"})
    list.Add(text);
  list.SetCaseSensitive(true);
  list.SetSorted(true);
  // Case only breaks ties, lower case first: b.cpp precedes B.cpp, but both follow a.h.
  EXPECT_EQ(list.Items(), Items({"a.h", "b.cpp", "B.cpp"}));
  EXPECT_EQ(list.IndexOf("B.cpp"), 2);
  EXPECT_EQ(list.IndexOf("A.h"), -1);
  list.Add("A.h");
  EXPECT_EQ(list.Items(), Items({"a.h", "A.h", "b.cpp", "B.cpp"}));
}

TEST(StringListTest, NamesAndValues) {
  TStringList list;
  list.SetText("Unit1.cpp=Unit1.h\nplain\nKey=a=b\n=empty name\n");
  EXPECT_EQ(list.Names(0), "Unit1.cpp");
  EXPECT_EQ(list.ValueFromIndex(0), "Unit1.h");
  EXPECT_EQ(list.Names(1), "");
  EXPECT_EQ(list.ValueFromIndex(1), "");
  EXPECT_EQ(list.Values("KEY"), "a=b");  // split at the first '='
  EXPECT_EQ(list.IndexOfName("unit1.CPP"), 0);
  EXPECT_EQ(list.IndexOfName("plain"), -1);  // no '=': no name
  EXPECT_EQ(list.Values("missing"), "");

  list.SetValue("unit1.cpp", "Unit1.hpp");
  EXPECT_EQ(list[0], "unit1.cpp=Unit1.hpp");
  list.SetValue("New", "1");
  EXPECT_EQ(list[4], "New=1");
  // An empty value removes the whole item, so the count drops from 5 to 4.
  list.SetValue("Key", "");
  EXPECT_EQ(list.IndexOfName("Key"), -1);
  EXPECT_EQ(list.Count(), 4);
}

TEST(StringListTest, SetValueOnASortedListKeepsItSorted) {
  TStringList list;
  list.SetSorted(true);
  list.Add("b=1");
  list.Add("c=1");
  // Replacing a value must work here although SetString by index throws on a sorted list; a new
  // name goes to its sorted place.
  list.SetValue("b", "9");
  list.SetValue("a", "2");
  EXPECT_EQ(list.Items(), Items({"a=2", "b=9", "c=1"}));
}

TEST(StringListTest, TextRoundTripAndLineEnds) {
  TStringList list;
  // CR LF, a lone CR and a lone LF each end one line, and the last line needs no end. So "\n"
  // gives one empty item, while "" gives none.
  list.SetText("one\r\ntwo\rthree\n\nfive");
  EXPECT_EQ(list.Items(), Items({"one", "two", "three", "", "five"}));
  EXPECT_EQ(list.Text(), "one\ntwo\nthree\n\nfive\n");
  list.SetText("");
  EXPECT_EQ(list.Count(), 0);
  list.SetText("\n");
  EXPECT_EQ(list.Items(), Items({""}));
}

// A list whose Add puts the newest entry first, as a history does.
class TNewestFirstList : public TStringList {
public:
  int Add(const std::string& text) override {
    ++AddCalls;
    Insert(0, text);
    return 0;
  }
  int AddCalls = 0;
};

TEST(StringListTest, AppendBypassesAnOverriddenAdd) {
  TNewestFirstList list;
  // Calls through the base reference still reach the override, so "b" lands before "a".
  TStringList& base = list;
  base.Add("a");
  base.Add("b");
  list.Append("c");
  EXPECT_EQ(list.Items(), Items({"b", "a", "c"}));
  list.SetText("x\ny");
  // Still 2: SetText fills the list without the overridden Add, which would have reversed the
  // lines.
  EXPECT_EQ(list.AddCalls, 2);
  EXPECT_EQ(list.Items(), Items({"x", "y"}));
  list.Append("z");
  EXPECT_EQ(list.Items(), Items({"x", "y", "z"}));
}

}  // namespace
