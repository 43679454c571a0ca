// The loading and the amount of an enterprise resource assignment: the
// cost-type setting of its resource type, the activity's duration type, the
// plan's unit, hammocks and tasks without remaining duration, and values the
// answer leaves out.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "exchange/enterprise/dialogs/import_settings_choice.h"
#include "exchange/enterprise/import/resources_and_risks/assignment_amounts.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/task_record.h"

namespace quel::enterprise {
namespace {

constexpr int kLabor = 0;
constexpr int kMaterial = 2;

// The non-labour setting stays 0 in every case, so the tests vary just the labour and the
// materials setting.
ImportSettingsChoice CostTypes(int labour, int materials) {
  ImportSettingsChoice settings;
  settings.values["LabourCostType"] = MappingValue{true, labour, {}};
  settings.values["NonLabourCostType"] = MappingValue{true, 0, {}};
  settings.values["MaterialsCostType"] = MappingValue{true, materials, {}};
  return settings;
}

// Setting 0 expects normal loading and setting 1 spread. Setting 2 goes by the duration type found
// under the task's id: "UNITS" maps to 3 and expects spread, "FIXED" maps to 1 and expects normal.
// The material cases keep the labour setting at 0, so reading the wrong setting would give normal
// loading where spread is expected.
TEST(AssignmentLoading, TheCostTypeOfTheResourceTypeChoosesIt) {
  // "NONE" is left out on purpose: the lookup must find nothing for it, and the result is then an
  // empty optional, not a loading.
  const std::unordered_map<std::string, int> durationTypes = {{"FIXED", 1}, {"UNITS", 3}};
  const struct {
    int labour;
    int materials;
    int resourceType;
    const char* task;
    std::optional<int> loading;
  } kCases[] = {
      {0, 0, kLabor, "FIXED", kLoadingNormal},     // duration dependent
      {1, 0, kLabor, "FIXED", kLoadingSpread},     // duration independent
      {0, 2, kMaterial, "UNITS", kLoadingSpread},  // the activity's duration type 3
      {0, 2, kMaterial, "FIXED", kLoadingNormal},  // duration type 0 or 1
      {0, 2, kMaterial, "NONE", std::nullopt},     // no duration type: the default stays
      {1, 1, 7, "FIXED", kLoadingNormal},          // another type: as setting 0
      {1, 1, 1246576928, "FIXED", kLoadingNormal}, // absent type
      {-1, -1, kLabor, "FIXED", kLoadingNormal},   // a cancelled dialog's -1
  };
  for (const auto& c : kCases)
    EXPECT_EQ(AssignmentLoading(CostTypes(c.labour, c.materials), c.resourceType, c.task, durationTypes), c.loading)
        << c.labour << "/" << c.materials << " type " << c.resourceType << " " << c.task;
}

// A normal task divides its remaining units by its remaining duration, 80 / 10 = 8 per period,
// while spread loading returns the whole 80. Hammocks and tasks with no remaining duration can't
// be divided this way and go by the hourly rate.
TEST(AssignmentAmount, RemainingUnitsSpreadOrPerPeriod) {
  CTask task;
  task.TaskType = kTaskNormal;
  task.RemainingDuration = 10;
  CTask hammock;
  hammock.TaskType = kTaskHammock;
  hammock.RemainingDuration = 10;
  // Copied after the type and duration are set, so the two hammocks differ in the actual start
  // alone, and that decides between the older interface's two results.
  CTask startedHammock = hammock;
  startedHammock.ActualStart = 5;
  CTask noneLeft;
  noneLeft.TaskType = kTaskNormal;
  noneLeft.RemainingDuration = 0;
  // 80 remaining units and a rate of 1 per hour.
  const AssignmentUnits units{80.0, 1.0};
  const AssignmentUnits noUnits{std::nullopt, std::nullopt};
  // The first number is the plan's periods per day and the second its working hours per day. At a
  // rate of 1, a day plan expects 1 * 8 = 8 per period, an hour plan 1 and a quarter-hour plan 24
  // / 96 = 0.25.
  const AmountBasis dayPlan{1, 8.0, false};
  const AmountBasis hourPlan{24, 8.0, false};
  const AmountBasis quarterPlan{96, 8.0, false};
  const AmountBasis older{1, 8.0, true};
  const struct {
    const char* name;
    const CTask* task;
    int loading;
    AssignmentUnits units;
    AmountBasis basis;
    std::optional<double> amount;
  } kCases[] = {
      {"normal: per period", &task, kLoadingNormal, units, dayPlan, 8.0},
      {"spread: the whole", &task, kLoadingSpread, units, dayPlan, 80.0},
      {"hammock in a day plan", &hammock, kLoadingNormal, units, dayPlan, 8.0},
      {"hammock in an hour plan", &hammock, kLoadingNormal, units, hourPlan, 1.0},
      {"hammock in a quarter-hour plan", &hammock, kLoadingNormal, units, quarterPlan, 0.25},
      {"nothing left: per hour", &noneLeft, kLoadingNormal, units, dayPlan, 8.0},
      {"older interface, started hammock: default", &startedHammock, kLoadingNormal, units, older, std::nullopt},
      {"older interface, hammock not started", &hammock, kLoadingNormal, units, older, 8.0},
      {"newer interface, started hammock", &startedHammock, kLoadingNormal, units, dayPlan, 8.0},
      {"front loading counts per period", &task, 0, units, dayPlan, 8.0},
      {"no units: default", &task, kLoadingNormal, noUnits, dayPlan, std::nullopt},
      {"no units spread: default", &task, kLoadingSpread, noUnits, dayPlan, std::nullopt},
      {"no rate on a hammock: default", &hammock, kLoadingNormal, noUnits, dayPlan, std::nullopt},
  };
  // Exact comparison of doubles holds here because 0.25, 1, 8 and 80 are all exact in binary.
  for (const auto& c : kCases) EXPECT_EQ(AssignmentAmount(*c.task, c.loading, c.units, c.basis), c.amount) << c.name;
}

TEST(RoleCostPerUnit, NeedsBothValuesAndUnits) {
  EXPECT_DOUBLE_EQ(RoleCostPerUnit(1000.0, 10.0), 100.0);
  // Zero units must give a rate of 0, where a plain division would give infinity.
  EXPECT_DOUBLE_EQ(RoleCostPerUnit(1000.0, 0.0), 0.0);
  EXPECT_DOUBLE_EQ(RoleCostPerUnit(std::nullopt, 10.0), 0.0) << "no cost: no rate near -1e9 per unit";
  EXPECT_DOUBLE_EQ(RoleCostPerUnit(1000.0, std::nullopt), 0.0);
}

}  // namespace
}  // namespace quel::enterprise
