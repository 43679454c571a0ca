// The levelling options dialog's data: the resource lines, the working
// priority, the suspend fields' texts and OK's write-back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/levelling/plan_level_model.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/records/resource_record.h"
#include "tests/document/files/plan_components_fixture.h"

namespace quel {

namespace {

// Puts resources and levelling settings into the fixture's plan, builds a PlanLevelModel over it,
// edits the model's public fields as a dialog would, and checks what the plan holds afterwards.
// The plan is the shared state: whatever the model should start from has to be set before it is
// constructed, and its edits stay in the model until Ok writes them back. The second constructor
// argument picks the mode: true levels now and needs a levelled resource, false edits the settings
// alone and does not.
class PlanLevelModelTest : public PlanComponentsTest {
 protected:
  // Returns the resource's index in the plan, which is also what a resource line carries in its
  // data. The add is checked with EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  int AddLevelledResource(const std::string& id, const std::string& description, int supplyType, double amount) {
    EXPECT_TRUE(document->AddResource(id, description, kLoadingNormal, 0.0, -1, false, true, false));
    const int index = document->FindResourceById(id);
    CResource& resource = *document->GetResource(index);
    resource.Level = true;
    resource.SupplyType = supplyType;
    resource.SupplyAmount = amount;
    return index;
  }
  PlanLevellingSettings& Levelling() { return document->Settings().levelling; }
};

TEST_F(PlanLevelModelTest, NoLevelledResourceExplainsAndDisablesLevelNow) {
  PlanLevelModel model(*document, true);
  const std::vector<LevelResourceLine> lines = model.ResourceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "There are no resources to level");
  EXPECT_EQ(lines[1].text, "Click Set Resources to change a resource");
  // The explaining lines carry this marker where a real line carries a resource index, so the two
  // kinds can be told apart without comparing texts.
  EXPECT_EQ(lines[0].data, kLevelResourceLineNote);
  EXPECT_FALSE(model.IsOkEnabled());
  // Settings mode needs no resource.
  EXPECT_TRUE(PlanLevelModel(*document, false).IsOkEnabled());
}

TEST_F(PlanLevelModelTest, LevelledResourcesAreListedWithTheirSupply) {
  const int crane = AddLevelledResource("R1", "Crane", kSupplyConstant, 2.0);
  const int team = AddLevelledResource("R2", "Team", kSupplyProfiled, 0.0);
  // Levelled but with infinite supply, so it has to stay out of the list: there is no limit to
  // level against.
  const int unlimited = AddLevelledResource("R3", "Air", kSupplyInfinite, 0.0);
  // The helper switches Level on, so it is switched off again here. R4 has a constant supply like
  // R1, which leaves the flag as the reason for its absence.
  document->GetResource(AddLevelledResource("R4", "Spare", kSupplyConstant, 1.5))->Level = false;
  PlanLevelModel model(*document, true);
  const std::vector<LevelResourceLine> lines = model.ResourceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "R1, Crane, [2]");
  EXPECT_EQ(lines[0].data, crane);
  EXPECT_EQ(lines[1].text, "R2, Team, [Profiled]");
  EXPECT_EQ(lines[1].data, team);
  // Shows that R3 really is in the plan, so that its missing line comes from the supply type and
  // not from a failed add.
  EXPECT_NE(unlimited, -1);
  EXPECT_TRUE(model.IsOkEnabled());
}

TEST_F(PlanLevelModelTest, RestoreDefaultThenOkStoresTheTwoFloatKeys) {
  Levelling().LevelPriorityName = "Mine";
  // One key under another name, so that neither the stored name nor the two stored keys can be
  // left over from the starting settings.
  Levelling().LevelPriority = {LevelPriorityKey{kFieldPriority, 1}};
  PlanLevelModel model(*document, true);
  model.RestoreDefaultPriority();
  ASSERT_EQ(model.PriorityLines().size(), 2u);
  model.Ok();
  EXPECT_EQ(Levelling().LevelPriorityName, "Resource Leveling");
  const std::vector<LevelPriorityKey> expected = {LevelPriorityKey{kFieldTotalStartFloat, 0},
                                                  LevelPriorityKey{kFieldFreeStartFloat, 0}};
  EXPECT_EQ(Levelling().LevelPriority, expected);
}

TEST_F(PlanLevelModelTest, WithoutOkNothingReachesThePlan) {
  Levelling().LevelResetFirst = false;
  Levelling().SplitDefaultMaxSplits = 4;
  {
    // The model goes out of scope without Ok, so this also covers a destructor that would write
    // back.
    PlanLevelModel model(*document, true);
    model.resetFirst = true;
    model.maxSplitsText = "0";
    model.RestoreDefaultPriority();
  }
  EXPECT_FALSE(Levelling().LevelResetFirst);
  EXPECT_EQ(Levelling().SplitDefaultMaxSplits, 4);
}

TEST_F(PlanLevelModelTest, ZeroReadsAsUnlimitedAndIsStoredAsZero) {
  Levelling().SplitDefaultMaxSplits = 3;
  Levelling().SplitDefaultMaxNonWork = 2 * document->SubUnitsPerDay();
  PlanLevelModel model(*document, true);
  EXPECT_EQ(model.maxSplitsText, "3");
  EXPECT_EQ(model.maxNonWorkText, document->FormatDuration(2 * document->SubUnitsPerDay(), false));
  // While typing, just the exact text "0" is replaced. "05" is left alone, since it may be a
  // number still being typed; on leaving the field the value counts instead, so "00" becomes
  // "Unlimited" too.
  EXPECT_EQ(PlanLevelModel::TypedUnlimited("0"), "Unlimited");
  EXPECT_EQ(PlanLevelModel::TypedUnlimited("05"), "05");
  EXPECT_EQ(model.LeaveMaxSplits("00"), "Unlimited");
  EXPECT_EQ(model.LeaveMaxNonWork("0"), "Unlimited");
  // The word has to survive the way back: Ok reads "Unlimited" in both fields as 0, the value the
  // plan keeps for no limit.
  model.maxSplitsText = "Unlimited";
  model.maxNonWorkText = "Unlimited";
  model.Ok();
  EXPECT_EQ(Levelling().SplitDefaultMaxSplits, 0);
  EXPECT_EQ(Levelling().SplitDefaultMaxNonWork, 0);
}

TEST_F(PlanLevelModelTest, DurationsAreReadAndShownInThePlanFormat) {
  PlanLevelModel model(*document, true);
  const int threeDays = 3 * document->SubUnitsPerDay();
  // A bare number counts as days: "3" becomes 3 * SubUnitsPerDay() and is then shown in the plan's
  // duration format.
  EXPECT_EQ(model.LeaveMinWork("3"), document->FormatDuration(threeDays, false));
  // The minimum work has no unlimited state, so zero is shown here as an ordinary zero duration.
  EXPECT_EQ(model.LeaveMinWork("0"), document->FormatDuration(0, false));
  EXPECT_EQ(model.DurationValue("3"), threeDays);
  // Refused by the duration reader: whole days, words give 0.
  EXPECT_EQ(model.DurationValue("Unlimited"), 0);
  // A negative count is brought up to 0, which the plan reads as no limit on splits.
  EXPECT_EQ(PlanLevelModel::SplitsValue("-4"), 0);
}

TEST_F(PlanLevelModelTest, OkStoresTheSuspendValuesEvenWhenSuspendingIsOff) {
  PlanLevelModel model(*document, false);
  // Suspending is off while the three fields hold values different from each other, so a value
  // that was dropped or stored in the wrong setting would show below.
  model.splitAllowed = false;
  model.maxSplitsText = "5";
  model.minWorkText = "2";
  model.maxNonWorkText = "4";
  model.stepThrough = true;
  model.resetFirst = false;
  model.Ok();
  EXPECT_FALSE(Levelling().SplitDefaultAllowed);
  EXPECT_EQ(Levelling().SplitDefaultMaxSplits, 5);
  EXPECT_EQ(Levelling().SplitDefaultMinWork, 2 * document->SubUnitsPerDay());
  EXPECT_EQ(Levelling().SplitDefaultMaxNonWork, 4 * document->SubUnitsPerDay());
  EXPECT_TRUE(Levelling().LevelStepThrough);
  EXPECT_FALSE(Levelling().LevelResetFirst);
}

}  // namespace

}  // namespace quel
