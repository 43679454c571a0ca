/*
 * Checks the choice of risk data from the moment it opens until its results are stored. Open
 * builds the entry list from code titles and dictionary items and preselects from the profile,
 * CheckMallorRiskData judges the selections, and AcceptMallorRiskData fills the results and writes
 * the profile. The last test runs the whole path through a scripted prompt. Selections are indices
 * into the sorted entries, whereas results hold source numbers.
 */
#include "exchange/olderplanner/mallor_risk_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "exchange/olderplanner/mallor_records.h"
#include "platform/profile/profile.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"

namespace quel {
namespace {

CMallorTTL ChoiceTitle(int code, const std::string& name, const std::string& description) {
  CMallorTTL title;
  title.title = 1;
  title.codeNumber = code;
  title.value = name;
  title.description = description;
  return title;
}

CMallorCDIObject ChoiceItem(const std::string& code, const std::string& description) {
  CMallorCDIObject item;
  item.code = code;
  item.description = description;
  return item;
}

class MallorRiskChoiceTest : public ::testing::Test {
 protected:
  MallorRiskChoiceTest() {
    // Clears remembered choices first, so a test meets just the profile values it stores itself.
    test.GetProfile().DeleteSection("Mallor");
    // Titles are deliberately out of order, and RISK occurs both as a code and as an item, which
    // puts sorting and equal names to the test.
    titles = {ChoiceTitle(5, "RESP", "Responsible"), ChoiceTitle(2, "RISK", "Risk code")};
    items = {ChoiceItem("RISK", "MAX - upper"), ChoiceItem("OPTD", "Optimistic"), ChoiceItem("PESS", "Pessimistic"),
             ChoiceItem("CMIN", "Minimum cost")};
  }
  // Reads the profile anew on each call, so values a test wants remembered must be written before
  // it.
  MallorRiskDataChoice Open() {
    MallorRiskDataChoice choice;
    OpenMallorRiskData(test.Context(), titles, items, "ABCD", choice);
    return choice;
  }
  // Turns the selected index into its text, so expectations do not depend on where sorting puts an
  // entry. A negative index shows as "(none)", which differs from the real entry "<nothing>".
  static std::string Shown(const MallorRiskDataChoice& choice, MallorRiskList list) {
    const int entry = choice.selected[static_cast<std::size_t>(list)];
    return entry >= 0 ? choice.entries[static_cast<std::size_t>(entry)].text : "(none)";
  }
  static int EntryOf(const MallorRiskDataChoice& choice, const std::string& text) {
    for (std::size_t i = 0; i < choice.entries.size(); ++i)
      if (choice.entries[i].text == text) return static_cast<int>(i);
    // A text that matches no entry gives -1, whereas choosing "<nothing>" is index 0.
    return -1;
  }
  ImportTestContext test;
  std::vector<CMallorTTL> titles;
  MallorCDIList items;
};

// A code's source is its code number, an item's is 100 plus its place in the dictionary: CMIN,
// fourth in the list, gets 103. Sorting moves the texts but must not change these numbers, and
// "<nothing>" stays in front with -1.
TEST_F(MallorRiskChoiceTest, EntriesAreNothingThenCodesAndItemsSortedWithSources) {
  const MallorRiskDataChoice choice = Open();
  std::vector<std::pair<std::string, int>> entries;
  for (const MallorSourceEntry& entry : choice.entries) entries.emplace_back(entry.text, entry.source);
  const std::vector<std::pair<std::string, int>> expected = {
      {"<nothing>", -1},      {"CMIN - Minimum cost", 103}, {"OPTD - Optimistic", 101}, {"PESS - Pessimistic", 102},
      {"RESP - Responsible", 5}, {"RISK - MAX - upper", 100}, {"RISK - Risk code", 2}};
  EXPECT_EQ(entries, expected);
}

struct StoredTextCase {
  std::string stored;
  std::string selected;
};

// A full text finds its own entry regardless of case. A bare name takes the first entry that has
// it, so "RISK" selects the item, which sorts ahead of the code. Empty and vanished texts fall
// back to "<nothing>".
TEST_F(MallorRiskChoiceTest, RememberedTextsSelectTheirOwnEntry) {
  const std::vector<StoredTextCase> cases = {
      {"RISK - Risk code", "RISK - Risk code"},
      {"risk - risk code", "RISK - Risk code"},
      {"RISK", "RISK - MAX - upper"},
      {"OPTD", "OPTD - Optimistic"},
      {"", "<nothing>"},
      {"GONE", "<nothing>"},
  };
  for (const StoredTextCase& c : cases) {
    test.GetProfile().WriteProfileString("Mallor", "ABCDMOST", c.stored);
    EXPECT_EQ(Shown(Open(), kMallorMostLikely), c.selected) << c.stored;
  }
}

// The names OPTD and PESS are recognised without stored choices. The minimum cost list stays at
// "<nothing>" although the dictionary has a CMIN item.
TEST_F(MallorRiskChoiceTest, AFirstImportPreselectsByTheDefaultNames) {
  const MallorRiskDataChoice choice = Open();
  EXPECT_EQ(Shown(choice, kMallorOptimistic), "OPTD - Optimistic");
  EXPECT_EQ(Shown(choice, kMallorPessimistic), "PESS - Pessimistic");
  EXPECT_EQ(Shown(choice, kMallorMostLikely), "<nothing>");
  EXPECT_EQ(Shown(choice, kMallorCostMin), "<nothing>");
  EXPECT_TRUE(choice.importResources);
  EXPECT_FALSE(choice.createTriangles);
  EXPECT_TRUE(choice.results.createWbs);
}

TEST_F(MallorRiskChoiceTest, OkNeedsBothOuterDurations) {
  MallorRiskDataChoice choice = Open();
  // Index 0 is "<nothing>". The check returns the list at fault along with the message, so the
  // caller knows which choice to point to.
  choice.selected[kMallorOptimistic] = 0;
  MallorRiskCheck check = CheckMallorRiskData(choice);
  EXPECT_EQ(check.message, 1972u);
  EXPECT_EQ(check.list, kMallorOptimistic);
  EXPECT_EQ(check.text,
            "Please select an activity code for the optimistic duration.\n\nTo continue loading the plan without risks "
            "click Cancel");
  // The optimistic duration has to be valid again, as it is checked first and would otherwise hide
  // the pessimistic one.
  choice.selected[kMallorOptimistic] = EntryOf(choice, "OPTD - Optimistic");
  choice.selected[kMallorPessimistic] = 0;
  check = CheckMallorRiskData(choice);
  EXPECT_EQ(check.list, kMallorPessimistic);
  EXPECT_NE(check.text.find("pessimistic"), std::string::npos);
}

// With triangles requested, leaving every cost list empty is accepted. Once the minimum is chosen
// the others become necessary, and the check names the most likely cost, which is on page 1.
TEST_F(MallorRiskChoiceTest, CostsNeedAllThreeOrNone) {
  MallorRiskDataChoice choice = Open();
  choice.importResources = false;
  choice.createTriangles = true;
  EXPECT_EQ(CheckMallorRiskData(choice).message, 0u);
  choice.selected[kMallorCostMin] = EntryOf(choice, "CMIN - Minimum cost");
  const MallorRiskCheck check = CheckMallorRiskData(choice);
  EXPECT_EQ(check.message, 1973u);
  EXPECT_EQ(check.list, kMallorCostMostLikely);
  EXPECT_EQ(MallorRiskListPage(check.list), 1);
  // With the resources imported the cost lists do not count.
  choice.importResources = true;
  choice.createTriangles = false;
  EXPECT_EQ(CheckMallorRiskData(choice).message, 0u);
}

// The texts are stored rather than the indices, under the project name plus a suffix. The two cost
// modes are stored as separate flags, and choosing triangles gives cost mode 1. The result for the
// cost type is the code number 5, not its place in the list.
TEST_F(MallorRiskChoiceTest, AcceptStoresTheChoicesUnderProjectKeys) {
  MallorRiskDataChoice choice = Open();
  choice.importResources = false;
  choice.createTriangles = true;
  choice.selected[kMallorCostType] = EntryOf(choice, "RESP - Responsible");
  AcceptMallorRiskData(test.Context(), choice);
  Profile& profile = test.GetProfile();
  EXPECT_EQ(profile.GetProfileString("Mallor", "ABCDOPTD", ""), "OPTD - Optimistic");
  EXPECT_EQ(profile.GetProfileString("Mallor", "ABCDCTYPE", ""), "RESP - Responsible");
  EXPECT_EQ(profile.GetProfileInt("Mallor", "ABCDRESES", -1), 0);
  EXPECT_EQ(profile.GetProfileInt("Mallor", "ABCDNORES", -1), 1);
  EXPECT_EQ(choice.results.costMode, 1);
  EXPECT_EQ(choice.results.Source(kMallorCostType), 5);
  EXPECT_EQ(choice.results.Source(kMallorOptimistic), 101);
}

// The WBS box and the workspace have keys without the project name and are written even when
// nothing is to be remembered. The default "unset" distinguishes a key that was not written from
// one holding an empty text.
TEST_F(MallorRiskChoiceTest, NotRememberedWritesOnlyTheWbsBoxAndWorkspace) {
  MallorRiskDataChoice choice = Open();
  choice.remember = false;
  choice.results.createWbs = false;
  AcceptMallorRiskData(test.Context(), choice);
  Profile& profile = test.GetProfile();
  EXPECT_EQ(profile.GetProfileString("Mallor", "ABCDOPTD", "unset"), "unset");
  EXPECT_EQ(profile.GetProfileInt("Mallor", "ABCDRESES", -1), -1);
  EXPECT_EQ(profile.GetProfileInt("Mallor", "CreatWBS", -1), 0);
  EXPECT_NE(profile.GetProfileString("Mallor", "MallorWorkSpace", ""), "");
}

TEST_F(MallorRiskChoiceTest, NeitherCostModeStoredLeavesBothClearAndImportsResources) {
  test.GetProfile().WriteProfileInt("Mallor", "ABCDRESES", 0);
  test.GetProfile().WriteProfileInt("Mallor", "ABCDNORES", 0);
  MallorRiskDataChoice choice = Open();
  EXPECT_FALSE(choice.importResources);
  EXPECT_FALSE(choice.createTriangles);
  // The cost mode group follows directly after the lists, so its index equals their count. A
  // selection of -1 means that neither mode is marked, and accepting it still gives cost mode 0.
  EXPECT_EQ(MakeMallorRiskRequest(choice).groups.at(kMallorRiskListCount).selected, -1);
  AcceptMallorRiskData(test.Context(), choice);
  EXPECT_EQ(choice.results.costMode, 0);
  EXPECT_EQ(choice.results.Source(kMallorCostMin), -1);
}

TEST_F(MallorRiskChoiceTest, AnAnswerThatFailsTheCheckIsShownAndAskedAgain) {
  auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  std::vector<int> selections;
  // The script needs one selection per group, the groups after the lists included, so both answers
  // start from the request's own defaults.
  for (const ChoiceGroup& group : MakeMallorRiskRequest(Open()).groups) selections.push_back(group.selected);
  const std::vector<int> good = selections;
  selections[kMallorOptimistic] = 0;
  // Answers are used in the order scripted: first the one without an optimistic duration, then the
  // valid one. That makes two requests with a single message between them.
  prompt->ScriptChoice(selections);
  prompt->ScriptChoice(good);
  MallorRiskChoices choices;
  ASSERT_TRUE(AskMallorRiskData(test.Context(), titles, items, "ABCD", choices));
  ASSERT_EQ(prompt->Choices().size(), 2u);
  ASSERT_EQ(prompt->Messages().size(), 1u);
  EXPECT_NE(prompt->Messages()[0].text.find("optimistic"), std::string::npos);
  // The second request opens as the first one was left.
  EXPECT_EQ(prompt->Choices()[1].groups[kMallorOptimistic].selected, 0);
  EXPECT_EQ(choices.Source(kMallorOptimistic), 101);
}

}  // namespace
}  // namespace quel
