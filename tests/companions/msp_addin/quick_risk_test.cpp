// Quick risk over a real project of the stand-in: the worked example, the
// tasks left alone, the refusals, the key filter and the stored settings.
#include <gtest/gtest.h>

#include "companions/msp_addin/quick_risk.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "exchange/msproject/facade/msp_application.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Quick risk writes three estimates and a mark into the tasks of a project, and these tests read
// them back as the texts a user would see. The fixture opens a private copy of a sample project
// for each test, so changes never reach the source data. The rules for percentages, keys and
// rounding are tested as plain functions, and the settings by storing and loading them again.
class QuickRiskTest : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so the folder and the application already exist
  // here. EXPECT is used because the ASSERT macros return from the function, which a constructor
  // does not allow.
  QuickRiskTest() {
    const std::filesystem::path file = folder_.path() / "Deck.xml";
    std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Deck.xml"), file);
    std::string error;
    EXPECT_TRUE(application_->OpenFile(file, error)) << error;
    project_ = application_->ProjectObject(application_->ActiveProject());
  }
  // GetField returns display text, so the expectations cover the unit as well as the number.
  std::string Field(long row, std::int32_t field) {
    return MspCall(*MspItem(*MspObjectOf(*project_, "Tasks"), row), "GetField", {Variant::I4(field)}).TextValue();
  }

  // Declaration order matters: members are destroyed in reverse, so the project and the
  // application are released before their folder goes.
  ScopedConfigHome config_;
  TempDir folder_;
  Ref<MspApplication> application_ = MakeRef<MspApplication>();
  Ref<Dispatch> project_;
};

TEST_F(QuickRiskTest, EstimatesAreWholeUnitsWithTheirUnitAndFlag20) {
  ApplyQuickRisk(*project_, QuickRiskSettings());
  // Rail: 2400 minutes at 90/100/125 % in days of 8 hours: 4.5 -> 4, 5, 6.25 -> 6.
  EXPECT_EQ(Field(4, 188743783), "4 days");
  EXPECT_EQ(Field(4, 188743784), "5 days");
  EXPECT_EQ(Field(4, 188743785), "6 days");
  EXPECT_EQ(Field(4, 188743981), "Yes");
  // The milestone has no remaining work: nothing.
  EXPECT_EQ(Field(3, 188743783), "0 days");
  EXPECT_EQ(Field(3, 188743981), "No");
  QuickRiskSettings hours;
  hours.rounding = "Hour";
  hours.overwriteExisting = false;
  // Flag20 marks a task as estimated. Clearing it between the two runs is what lets the second one
  // touch Rail while overwriting is off.
  MspPut(*MspItem(*MspObjectOf(*project_, "Tasks"), 4), "Flag20", Variant::Bool(false));
  ApplyQuickRisk(*project_, hours);
  // Rail was unmarked, so it is estimated again (36 hours, shown in the
  // task's unit); Pour kept its days.
  EXPECT_EQ(Field(4, 188743783), "4.5 days");
  EXPECT_EQ(Field(1, 188743783), "9 days");
}

TEST(QuickRiskRulesTest, RefusalsKeysAndRounding) {
  QuickRiskSettings equal;
  // Equal values are refused too, although the text says "greater".
  equal.minimum = equal.mostLikely = "100";
  ASSERT_TRUE(CheckQuickRiskPercentages(equal));
  EXPECT_EQ(CheckQuickRiskPercentages(equal)->text, "The Minimum is greater than the Most Likely");
  EXPECT_EQ(CheckQuickRiskPercentages(equal)->box, 0);
  QuickRiskSettings high;
  high.mostLikely = "125";
  EXPECT_EQ(CheckQuickRiskPercentages(high)->text, "The Most Likely is greater than the Maximum");
  // The box index names the field at fault: 0 for the minimum above, 2 here, where the most likely
  // value equals the default maximum of 125.
  EXPECT_EQ(CheckQuickRiskPercentages(high)->box, 2);
  QuickRiskSettings empty;
  empty.maximum = "";
  EXPECT_EQ(CheckQuickRiskPercentages(empty)->text, "Please enter a number.");
  EXPECT_FALSE(CheckQuickRiskPercentages(QuickRiskSettings()));
  // 48 and 58 pass while 47 and 59 do not, which pins both ends of the accepted run of key codes.
  for (int key : {48, 57, 58, 37, 40, 190, 8, 46}) EXPECT_TRUE(IsNumericKey(key)) << key;
  for (int key : {47, 59, 65, 189, 32}) EXPECT_FALSE(IsNumericKey(key)) << key;
  EXPECT_EQ(QuickRiskUnits(0.9, 2400, 480), 4);
  // 20 % of 50 minutes is 10 minutes, or 0.67 of a 15 minute unit, and gives 1: the fraction is
  // not simply cut off, while the 4.5 days above give 4.
  EXPECT_EQ(QuickRiskUnits(0.2, 50, 15), 1);
}

TEST(QuickRiskRulesTest, SettingsAreKeptUnderTheProfileKey) {
  ScopedConfigHome config;
  const std::string key = "SOFTWARE\\Quellarion Software\\quellarion8x";
  // Nothing is stored yet, so loading has to fall back to the defaults.
  EXPECT_EQ(LoadQuickRiskSettings(key).maximum, "125");
  QuickRiskSettings settings;
  settings.minimum = "80";
  settings.rounding = "15 Minute";
  settings.overwriteExisting = false;
  StoreQuickRiskSettings(key, settings);
  // Loaded into a new object, so the values can only come from the store; 80 differs from the
  // default minimum of 90.
  const QuickRiskSettings again = LoadQuickRiskSettings(key);
  EXPECT_EQ(again.minimum, "80");
  EXPECT_EQ(again.rounding, "15 Minute");
  EXPECT_FALSE(again.overwriteExisting);
}

}  // namespace
}  // namespace quel
