// The three-point estimates of quick risks and the profile settings they read.
#include <gtest/gtest.h>

#include "platform/profile/profile.h"
#include "risk/inputs/quick_risk_values.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// One row of input and expected triple for the percentage test. The rows fill it by position, so
// the order of the fields matters: value, round and swap first, then the three estimates.
struct ExpectedQuickValues {
  double value;
  bool round;
  bool swap;
  double minimum;
  double mostLikely;
  double maximum;
};

// The defaults are 75, 100 and 125 percent. Rounded, 10 gives 7.5 and 12.5, so 8 and 13. For -4
// the scaled ends are -3 and -5, and swap puts the smaller first; for 8 they are already in order,
// so swap changes nothing.
TEST(QuickRiskValues, DefaultPercentagesGiveTheDocumentedTriples) {
  const QuickRiskPercents defaults;
  for (const ExpectedQuickValues& e : {ExpectedQuickValues{10, true, false, 8, 10, 13}, ExpectedQuickValues{1, true, false, 1, 1, 1},
                            ExpectedQuickValues{0, true, false, 0, 0, 0}, ExpectedQuickValues{4, true, false, 3, 4, 5},
                            ExpectedQuickValues{-4, false, true, -5, -4, -3}, ExpectedQuickValues{-4, false, false, -3, -4, -5},
                            ExpectedQuickValues{8, false, true, 6, 8, 10}, ExpectedQuickValues{3, false, false, 2.25, 3, 3.75}}) {
    const QuickRiskTriple triple = QuickRiskFromPercents(e.value, defaults, true, e.round, e.swap);
    EXPECT_DOUBLE_EQ(triple.minimum, e.minimum) << e.value;
    EXPECT_DOUBLE_EQ(triple.mostLikely, e.mostLikely) << e.value;
    EXPECT_DOUBLE_EQ(triple.maximum, e.maximum) << e.value;
  }
}

TEST(QuickRiskValues, WithoutPercentagesAllThreeAreTheValue) {
  // The false turns percentages off, so 50, 60 and 300 have no effect.
  const QuickRiskTriple triple = QuickRiskFromPercents(7, QuickRiskPercents{50, 60, 300}, false, true, false);
  EXPECT_EQ(triple.minimum, 7);
  EXPECT_EQ(triple.mostLikely, 7);
  EXPECT_EQ(triple.maximum, 7);
}

TEST(QuickRiskValues, MultipliersAreFractionsAndDurationsRoundHalfUp) {
  const QuickRiskTriple triple = ScaleQuickRisk(10, 0.75, 0.95, 1.25, true, false);
  EXPECT_EQ(triple.minimum, 8);
  EXPECT_EQ(triple.mostLikely, 10);  // 9.5
  EXPECT_EQ(triple.maximum, 13);     // 12.5
}

TEST(QuickRiskValues, ProfileKeysByElementAndTheAutoCompleteSwitch) {
  // Declared before the profile, so it is in place first and destroyed last.
  ScopedConfigHome home;
  Profile profile(std::string(kDefaultProfileCompany), "quick-risk-tests");
  EXPECT_TRUE(ReadAutoComplete3Pt(&profile));
  // Without a profile the switch falls back to on.
  EXPECT_TRUE(ReadAutoComplete3Pt(nullptr));
  profile.WriteProfileString("Options", "AutoComplete3Pt", "false");
  EXPECT_FALSE(ReadAutoComplete3Pt(&profile));
  profile.WriteProfileString("Options", "AutoComplete3Pt", "True");
  EXPECT_TRUE(ReadAutoComplete3Pt(&profile));

  // Each element reads its own keys and falls back to the defaults for those not written: the 50
  // set for tasks leaves the other two minimums at 75.
  profile.WriteProfileInt("Risk", "QuickRiskMinPercent", 50);
  profile.WriteProfileInt("Risk", "QuickRiskResMaxPercent", 200);
  profile.WriteProfileInt("Risk", "QuickRiskSubResMLPercent", 90);
  const QuickRiskPercents task = ReadQuickRiskPercents(&profile, QuickRiskElement::TaskDuration);
  const QuickRiskPercents assignment = ReadQuickRiskPercents(&profile, QuickRiskElement::Assignment);
  const QuickRiskPercents sub = ReadQuickRiskPercents(&profile, QuickRiskElement::SubResource);
  EXPECT_EQ(task.minimum, 50);
  EXPECT_EQ(task.maximum, 125);
  EXPECT_EQ(assignment.minimum, 75);
  EXPECT_EQ(assignment.maximum, 200);
  EXPECT_EQ(sub.mostLikely, 90);
  EXPECT_EQ(sub.minimum, 75);
}

}  // namespace

}  // namespace quel
