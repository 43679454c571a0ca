/*
 * Checks a store of named texts kept as a single string list. Element 0 is an index of the names,
 * each led by '#', and the text of the n-th name is element n, so index and texts must grow and
 * shrink together. Names are normalised before lookup, and the position found serves both reading
 * and writing. The value calls work one level deeper, on [section] and key=value lines within one
 * text. Whole lists enter through ReplaceStrings, which must refuse what IsValidList refuses. The
 * last test runs a mix of calls against a plain model.
 */
#include "model/plan_texts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace quel {

namespace {

// A store holding the entries A, B and C with the texts a, b and c.
PlanTexts StoreABC() {
  PlanTexts texts;
  // EXPECT rather than ASSERT, because a fatal assertion returns nothing and cannot be used in a
  // function that returns a value.
  EXPECT_TRUE(texts.ReplaceStrings({"#A#B#C", "a", "b", "c"}));
  return texts;
}

TEST(PlanTextsTest, NameSpellingsAddressTheSameEntry) {
  const char* const spellings[] = {"rr2-xml", "RR2-XML", "#RR2-#XML", "##Rr2-xMl#", "rr2#-xml"};
  PlanTexts texts;
  texts.SetPlanData("RR2-XML", "<risks/>");
  for (const char* name : spellings) {
    SCOPED_TRACE(name);
    // Position 1, not 0, because the index itself takes element 0.
    EXPECT_EQ(texts.FindPlanDataIndex(name, false), 1);
    EXPECT_EQ(texts.GetPlanData(name), "<risks/>");
  }
  // Still a single entry after five spellings: none of the reads, which create missing names, took
  // its spelling for a new one.
  EXPECT_EQ(texts.Strings(), (StringArray{"#RR2-XML", "<risks/>"}));
}

TEST(PlanTextsTest, NamesAreStoredNormalised) {
  const std::pair<const char*, const char*> cases[] = {
      {"rr2-xml", "RR2-XML"},
      {"#a#b#", "AB"},
      {"x|y z", "X|Y Z"},
      {"caf\xC3\xA9", "CAF\xC3\x89"},     // é → É
      {"#\xD0\xB4\xD0\xB0", "\xD0\x94\xD0\x90"},  // Cyrillic da → DA
  };
  for (const auto& [name, stored] : cases) {
    SCOPED_TRACE(name);
    // '#' is dropped wherever it stands, since it separates names in the index; '|' and spaces are
    // ordinary characters. Upper-casing must reach beyond ASCII.
    EXPECT_EQ(PlanTexts::NormalisePlanDataName(name), stored);
    PlanTexts texts;
    // Creating through a raw spelling must store the normalised name, or the later lookup by that
    // name would miss it.
    EXPECT_EQ(texts.FindPlanDataIndex(name, true), 1);
    EXPECT_EQ(texts.Strings(), (StringArray{std::string("#") + stored, ""}));
    EXPECT_EQ(texts.FindPlanDataIndex(stored, false), 1);
  }
}

TEST(PlanTextsTest, NonAsciiNamesMatchWithoutRegardToCase) {
  PlanTexts texts;
  texts.SetPlanData("\xC3\xA9t\xC3\xA9", "summer");          // "été"
  texts.SetPlanData("\xD0\xB3\xD0\xBE\xD0\xB4", "year");     // Cyrillic "god"
  EXPECT_EQ(texts.GetPlanData("\xC3\x89T\xC3\x89"), "summer");  // "ÉTÉ"
  EXPECT_EQ(texts.GetPlanData("#\xD0\x93\xD0\x9E#\xD0\x94"), "year");
  // The index and two texts; a lookup that failed on case would have added a third.
  EXPECT_EQ(texts.Strings().size(), 3u);
}

TEST(PlanTextsTest, ReadingAMissingNameInAnEmptyPlanCreatesIndexAndEntry) {
  PlanTexts texts;
  EXPECT_TRUE(texts.Strings().empty());
  // Reading is not free of side effects: a missing name is added with an empty text.
  EXPECT_EQ(texts.GetPlanData("n"), "");
  EXPECT_EQ(texts.Strings(), (StringArray{"#N", ""}));
}

TEST(PlanTextsTest, FindWithoutCreateLeavesOnlyTheIndex) {
  PlanTexts texts;
  // The search fails, yet it leaves an empty index behind in a list that had no elements.
  EXPECT_EQ(texts.FindPlanDataIndex("N", false), -1);
  EXPECT_EQ(texts.Strings(), (StringArray{""}));
  EXPECT_EQ(texts.FindPlanDataIndex("N", true), 1);
  EXPECT_EQ(texts.FindPlanDataIndex("M", true), 2);
  // The lower-case spelling finds N again, so the create flag adds nothing.
  EXPECT_EQ(texts.FindPlanDataIndex("n", true), 1);
  EXPECT_EQ(texts.Strings(), (StringArray{"#N#M", "", ""}));
}

TEST(PlanTextsTest, NamesCompareWholeNotByPrefix) {
  PlanTexts texts;
  texts.SetPlanData("RR2-XML", "xml");
  // The index is "#RR2-XML", so a plain substring search for "#RR2" would wrongly hit. The next
  // check covers the opposite case, a name longer than the stored one.
  EXPECT_EQ(texts.FindPlanDataIndex("RR2", false), -1);
  EXPECT_EQ(texts.FindPlanDataIndex("RR2-XML-OLD", false), -1);
  texts.SetPlanData("RR2", "short");
  EXPECT_EQ(texts.GetPlanData("RR2-XML"), "xml");
  EXPECT_EQ(texts.GetPlanData("RR2"), "short");
  EXPECT_EQ(texts.Strings()[0], "#RR2-XML#RR2");
}

TEST(PlanTextsTest, SetPlanDataReplacesOrCreatesAndKeepsFreeText) {
  PlanTexts texts = StoreABC();
  // Only names lose their '#'. In a text it must survive, along with line breaks and '|'.
  texts.SetPlanData("b", "new #text#\r\nwith | marks");
  texts.SetPlanData("D", "d");
  // Replacing keeps B in its place; the new D goes to the end of both index and list.
  EXPECT_EQ(texts.Strings(), (StringArray{"#A#B#C#D", "a", "new #text#\r\nwith | marks", "c", "d"}));
  EXPECT_EQ(texts.GetPlanData("B"), "new #text#\r\nwith | marks");
}

struct DeleteCase {
  const char* name;
  bool deleted;
  StringArray after;
};

// Removing the first, middle or last name must take out the text at the same position. If just one
// of the two went, every later name would address its neighbour's text. An unknown or empty name
// returns false and changes nothing.
TEST(PlanTextsTest, DeleteKeepsIndexAndListInStep) {
  const DeleteCase cases[] = {
      {"B", true, {"#A#C", "a", "c"}},
      {"#b", true, {"#A#C", "a", "c"}},
      {"A", true, {"#B#C", "b", "c"}},
      {"C", true, {"#A#B", "a", "b"}},
      {"D", false, {"#A#B#C", "a", "b", "c"}},
      {"", false, {"#A#B#C", "a", "b", "c"}},
      {"##", false, {"#A#B#C", "a", "b", "c"}},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlanTexts texts = StoreABC();
    EXPECT_EQ(texts.DeletePlanData(c.name), c.deleted);
    EXPECT_EQ(texts.Strings(), c.after);
  }
}

TEST(PlanTextsTest, DeletingBMovesCDown) {
  PlanTexts texts = StoreABC();
  ASSERT_TRUE(texts.DeletePlanData("B"));
  EXPECT_EQ(texts.Strings()[0], "#A#C");
  // C was at 3 and is now at 2, so a position obtained before a deletion must not be used after
  // it.
  EXPECT_EQ(texts.FindPlanDataIndex("C", false), 2);
  EXPECT_EQ(texts.Strings()[2], "c");
  EXPECT_FALSE(texts.DeletePlanData("B"));
}

TEST(PlanTextsTest, DeletingTheLastEntryLeavesAnEmptyIndex) {
  PlanTexts texts;
  texts.SetPlanData("only", "x");
  EXPECT_TRUE(texts.DeletePlanData("ONLY"));
  // The empty index element stays, and that form counts as a valid list too.
  EXPECT_EQ(texts.Strings(), (StringArray{""}));
  EXPECT_TRUE(PlanTexts::IsValidList(texts.Strings()));
}

TEST(PlanTextsTest, DeleteInAnEmptyPlanCreatesNothing) {
  PlanTexts texts;
  EXPECT_FALSE(texts.DeletePlanData("X"));
  EXPECT_EQ(texts.FindPlanDataIndex("X", false), -1);
  // The search just before may leave an empty index, so one element is allowed; an entry is not.
  EXPECT_LE(texts.Strings().size(), 1u);
}

// A name that is empty once its '#' are gone would address the index: every
// operation must leave the list alone.
TEST(PlanTextsTest, EmptyNamesNeverTouchTheIndex) {
  const char* const names[] = {"", "#", "###"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    PlanTexts texts = StoreABC();
    const StringArray before = texts.Strings();
    EXPECT_EQ(texts.FindPlanDataIndex(name, true), -1);
    EXPECT_EQ(texts.GetPlanData(name), "");
    // Had the empty name resolved to element 0, this text would have replaced the index.
    texts.SetPlanData(name, "#EVIL");
    EXPECT_FALSE(texts.DeletePlanData(name));
    EXPECT_EQ(texts.GetPlanDataValue(name, "S", "k", "dflt"), "dflt");
    texts.SetPlanDataValue(name, "S", "k", "v");
    // An empty key normally removes a whole section, so this is the form that could do the most
    // damage.
    texts.SetPlanDataValue(name, "", "", "");
    EXPECT_EQ(texts.Strings(), before);
  }
  PlanTexts empty;
  EXPECT_EQ(empty.GetPlanData("#"), "");
  empty.SetPlanData("", "x");
  // In a list with no elements an empty name does not even create the index.
  EXPECT_TRUE(empty.Strings().empty());
}

struct ValueCase {
  const char* text;
  const char* section;
  const char* key;
  const char* expected;
};

// Section and key match without regard to case, but "key =1" does not match because the blank
// counts as part of the key. A value that is empty or all blanks gives the default. Keys above the
// first section header belong to no section. The value runs on past a second '=', and the first of
// two equal keys wins.
TEST(PlanTextsTest, GetPlanDataValueReadsOneKeyOfOneSection) {
  const ValueCase cases[] = {
      {"[S]\r\nkey= 12", "S", "key", "12"},
      {"[S]\r\nKEY=1", "S", "key", "1"},
      {"[S]\r\nkey =1", "S", "key", "dflt"},
      {"[S]\r\nkey=", "S", "key", "dflt"},
      {"[S]\r\nkey=\t \t", "S", "key", "dflt"},
      {"key=5\r\n[S]\r\nother=1", "S", "key", "dflt"},
      {"key=5\r\n[S]\r\n", "S", "key", "dflt"},
      {"[s]\r\nkey=7", "S", "KEY", "7"},
      {"\t [S] \t\r\n\t key=\t7 x \t\r\n", "S", "key", "7 x"},
      {"[S]\r\n[T]\r\nkey=1", "S", "key", "dflt"},
      {"[T]\r\nkey=1\r\n[S]\r\nkey=2", "S", "key", "2"},
      {"[S]\r\nkey=a=b", "S", "key", "a=b"},
      {"[S]\r\nkey=first\r\nkey=second", "S", "key", "first"},
      {"[S]\r\nkeyx=1\r\nkey=2", "S", "key", "2"},
      {"[Caf\xC3\xA9]\r\nk=\xC3\xBC", "CAF\xC3\x89", "K", "\xC3\xBC"},
      {"", "S", "key", "dflt"},
      {"[S]", "S", "key", "dflt"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.text);
    PlanTexts texts;
    texts.SetPlanData("SETTINGS", c.text);
    EXPECT_EQ(texts.GetPlanDataValue("settings", c.section, c.key, "dflt", "\t\n "), c.expected);
    EXPECT_EQ(texts.GetPlanData("SETTINGS"), c.text);  // reading changes nothing
  }
}

TEST(PlanTextsTest, GetPlanDataValueCreatesTheMissingEntry) {
  PlanTexts texts = StoreABC();
  // The default comes back, but the missing entry is still created, with an empty text; the
  // default is not stored in it.
  EXPECT_EQ(texts.GetPlanDataValue("GRAPH", "S", "k", "9"), "9");
  EXPECT_EQ(texts.Strings(), (StringArray{"#A#B#C#GRAPH", "a", "b", "c", ""}));
}

struct SetValueCase {
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// A new key goes directly below its section header, and a missing section is appended at the end.
// Replacing a key also takes over the new spelling, so k=old becomes K=v. An empty value removes
// the key. An empty key removes the section up to the next header but leaves a blank line standing
// before it.
TEST(PlanTextsTest, SetPlanDataValueRewritesTheEntry) {
  const SetValueCase cases[] = {
      {"", "S", "k", "v", "[S]\r\nk=v"},
      {"[S]\r\nk=old", "S", "K", "v", "[S]\r\nK=v"},
      {"[S]\r\nother=1", "S", "k", "v", "[S]\r\nk=v\r\nother=1"},
      {"[T]\r\nx=1", "S", "k", "v", "[T]\r\nx=1\r\n[S]\r\nk=v"},
      {"k=1\r\n[S]\r\nz=2", "S", "k", "v", "k=1\r\n[S]\r\nk=v\r\nz=2"},
      {"[S]\r\nk=1\r\nz=2", "S", "k", "", "[S]\r\nz=2"},
      {"[S]\r\nz=2", "S", "k", "", "[S]\r\nz=2"},
      {"[T]\r\nz=2", "S", "k", "", "[T]\r\nz=2"},
      {"[S]\r\nk=1\r\nz=2\r\n\r\n[T]\r\ny=3", "S", "", "", "\r\n[T]\r\ny=3"},
      {"[S]\r\nk=1\r\n[T]\r\ny=3", "s", "", "", "[T]\r\ny=3"},
  };
  for (const SetValueCase& c : cases) {
    SCOPED_TRACE(c.before);
    PlanTexts texts;
    texts.SetPlanData("E", c.before);
    texts.SetPlanDataValue("e", c.section, c.key, c.value);
    EXPECT_EQ(texts.GetPlanData("E"), c.after);
    // The lower-case name must reach the existing entry, not add a second one.
    EXPECT_EQ(texts.Strings().size(), 2u);
  }
}

TEST(PlanTextsTest, SetPlanDataValueCreatesTheEntryAndReadsBack) {
  PlanTexts texts;
  texts.SetPlanDataValue("module", "Options", "Colour", "red");
  texts.SetPlanDataValue("MODULE", "Options", "Size", "12");
  // Size was set last but stands first, because each new key is inserted right under the header.
  EXPECT_EQ(texts.Strings(), (StringArray{"#MODULE", "[Options]\r\nSize=12\r\nColour=red"}));
  EXPECT_EQ(texts.GetPlanDataValue("Module", "options", "colour", ""), "red");
  EXPECT_EQ(texts.GetPlanDataValue("Module", "options", "size", ""), "12");
}

TEST(PlanTextsTest, ValidListsAreAccepted) {
  const StringArray lists[] = {
      {},
      {""},
      {"#A", ""},
      {"#A#B", "a", "b"},
      {"#CAF\xC3\x89#X|Y", "\xC3\xA9", "xy"},
  };
  for (const StringArray& list : lists) {
    SCOPED_TRACE(list.empty() ? "(empty)" : list[0]);
    PlanTexts texts = StoreABC();
    // The store is not empty beforehand, so this also shows that the old entries go completely,
    // even for a list without elements.
    EXPECT_TRUE(texts.ReplaceStrings(list));
    EXPECT_EQ(texts.Strings(), list);
  }
  PlanTexts texts;
  // Names in a list are already normalised; lookups by other spellings must then find them.
  ASSERT_TRUE(texts.ReplaceStrings({"#CAF\xC3\x89#X|Y", "\xC3\xA9", "xy"}));
  EXPECT_EQ(texts.GetPlanData("caf\xC3\xA9"), "\xC3\xA9");
  EXPECT_EQ(texts.GetPlanData("x|y"), "xy");
}

// Each list breaks one of the rules: names led by '#', none empty, none repeated, and exactly one
// text per name.
TEST(PlanTextsTest, BadListsAreRefusedAndTheOldListKept) {
  const StringArray lists[] = {
      {"A", ""},                  // index without its leading '#'
      {"A"},                      // one name but no text
      {"#A"},                     // text missing
      {"#A", "a", "extra"},       // text without a name
      {"", "orphan"},             // empty index with a text
      {"#A##B", "a", "", "b"},    // empty name
      {"#A#", "a", ""},           // trailing empty name
      {"#", ""},                  // only an empty name
      {"#A#A", "1", "2"},         // duplicate name
      {"#A#B#A", "1", "2", "3"},  // duplicate name further on
  };
  for (const StringArray& list : lists) {
    SCOPED_TRACE(list[0]);
    PlanTexts texts = StoreABC();
    const StringArray before = texts.Strings();
    EXPECT_FALSE(PlanTexts::IsValidList(list));
    EXPECT_FALSE(texts.ReplaceStrings(list));
    EXPECT_EQ(texts.Strings(), before);
    // A lookup as well, since equal strings alone would not show that names are still resolved
    // against the old list.
    EXPECT_EQ(texts.GetPlanData("B"), "b");
  }
}

// A long mixed run of operations checked against a simple model of the
// entries; the stored list must stay a valid index with its texts.
TEST(PlanTextsTest, MixedOperationsKeepIndexAndTextsConsistent) {
  // A fixed seed, so a failing step can be reproduced.
  std::mt19937 random(12345);
  // "c#d" is stored as CD, and the accented name needs non-ASCII upper-casing, so the calls go
  // through normalisation as well.
  const std::vector<std::string> names = {"a", "B", "c#d", "\xC3\xA9", "E|F", "g", "h"};
  std::vector<std::pair<std::string, std::string>> model;  // stored name, text
  PlanTexts texts;
  auto modelFind = [&](const std::string& stored) {
    for (std::size_t i = 0; i < model.size(); ++i)
      if (model[i].first == stored) return static_cast<int>(i);
    return -1;
  };
  for (int step = 0; step < 2000; ++step) {
    const std::string& name = names[random() % names.size()];
    const std::string stored = PlanTexts::NormalisePlanDataName(name);
    // Looked up before the call, since the expected result depends on whether the entry existed
    // then.
    const int at = modelFind(stored);
    switch (random() % 3) {
      case 0: {
        const std::string text = "t" + std::to_string(step);
        texts.SetPlanData(name, text);
        if (at < 0) model.emplace_back(stored, text);
        else model[static_cast<std::size_t>(at)].second = text;
        break;
      }
      case 1:
        EXPECT_EQ(texts.GetPlanData(name), at < 0 ? "" : model[static_cast<std::size_t>(at)].second);
        // Mirrors the side effect of reading: a missing name becomes an entry with an empty text.
        if (at < 0) model.emplace_back(stored, "");
        break;
      default:
        EXPECT_EQ(texts.DeletePlanData(name), at >= 0);
        // Erasing in place keeps the order of the remaining entries, as the store must.
        if (at >= 0) model.erase(model.begin() + at);
        break;
    }
    // The full list is rebuilt from the model after every step, in order of creation: names joined
    // in element 0, texts after it.
    StringArray expected{""};
    for (const auto& [entryName, text] : model) {
      expected[0] += "#" + entryName;
      expected.push_back(text);
    }
    // Stops at the first mismatch, because every later step would build on the wrong state.
    ASSERT_EQ(texts.Strings(), expected) << "step " << step;
    ASSERT_TRUE(PlanTexts::IsValidList(texts.Strings()));
  }
}

}  // namespace

}  // namespace quel
