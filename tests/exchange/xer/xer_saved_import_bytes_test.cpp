// The native file an XER import saves, pinned byte for byte: a generated
// file with a WBS, calendars, resources, user-field values, activity codes
// and links, imported in each planning unit. The recorded fingerprints are
// those of files known to be right; a change to any byte of the saved plan
// shows here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/guid.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_project_choice.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_file.h"
#include "tests/exchange/xer/xer_test_import.h"

namespace quel {
namespace {

// Builds an XER text in memory from index arithmetic alone, so no clock or random source can alter
// it, and runs it through the importer once per planning unit. SavedImportXerText makes the
// tables, the test writes them to disk, scripts the prompt with the unit, seeds the GUIDs and
// imports, then compares the saved plan's size and hash with the case's figures. The rows refer to
// one another by ids worked out from these counts, so changing a count or a formula changes the
// input and the recorded figures no longer apply.
constexpr int kSavedActivities = 240;
constexpr int kSavedWbsNodes = 30;
constexpr int kSavedCalendars = 3;

std::string SavedNumber(int value) { return std::to_string(value); }

// Whole hours, or with a quarter-hour part when the file is in quarter hours.
std::string SavedHours(int hours, int quarter, bool quarterHours) {
  if (!quarterHours || quarter % 4 == 0) return SavedNumber(hours);
  return SavedNumber(hours) + (quarter % 4 == 1 ? ".25" : quarter % 4 == 2 ? ".5" : ".75");
}

std::string SavedImportXerText(bool quarterHours) {
  std::vector<XerTestTable> tables;
  tables.push_back({"PROJECT",
                    {"proj_id", "proj_short_name", "export_flag", "plan_start_date", "last_recalc_date", "clndr_id"},
                    {{"1", "SAVED", "Y", "2021-03-01 08:00", "2021-03-08 08:00", "1"}}});
  // Days 1 and 7 have no hours. Day 2 is split around 12:00 to 13:00 and days 3 to 6 are one
  // block, yet each adds up to 8 hours, which agrees with the 8 and 40 in the calendar rows.
  const std::string week =
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
      "(0||3()((0||0(s|08:00|f|16:00)())))(0||4()((0||0(s|08:00|f|16:00)())))(0||5()((0||0(s|08:00|f|16:00)())))"
      "(0||6()((0||0(s|08:00|f|16:00)())))(0||7()())))(0||Exceptions()((0||0(d|44287)())(0||1(d|44300)())))))";
  XerTestTable calendars{"CALENDAR", {"clndr_id", "proj_id", "clndr_name", "day_hr_cnt", "week_hr_cnt", "clndr_data"}, {}};
  calendars.rows.push_back({"1", "", "Office", "8", "40", std::string(kXerTestOfficeCalendar)});
  for (int c = 2; c <= kSavedCalendars; ++c)
    calendars.rows.push_back({SavedNumber(c), "", "Shift " + SavedNumber(c), "8", "40", week});
  tables.push_back(calendars);
  XerTestTable resources{"RSRC", {"rsrc_id", "rsrc_short_name", "rsrc_name", "rsrc_type"}, {}};
  // Every fourth resource takes the short name of the one before it, so 3 and 4 are both "R3" and
  // 7 and 8 both "R7", while ids and full names stay distinct.
  for (int r = 1; r <= 8; ++r)
    resources.rows.push_back({SavedNumber(r), "R" + SavedNumber(r % 4 == 0 ? r - 1 : r), "Resource " + SavedNumber(r),
                              r % 3 == 0 ? "RT_Mat" : "RT_Labor"});
  tables.push_back(resources);
  tables.push_back({"UDFTYPE",
                    {"udf_type_id", "table_name", "udf_type_label", "logical_data_type"},
                    {{"1", "TASK", "Owner", "FT_TEXT"},
                     {"2", "TASK", "Review", "FT_START_DATE"},
                     {"3", "TASK", "Weight", "FT_FLOAT_2_DECIMALS"},
                     {"4", "TASK", "Crew", "FT_INT"}}});
  XerTestTable values{"UDFVALUE", {"udf_type_id", "fk_id", "proj_id", "udf_date", "udf_text", "udf_number"}, {}};
  // Runs from 1 because fk_id holds a task_id, and those are 1 to 240. Each row fills just one of
  // the date, text and number columns.
  for (int a = 1; a <= kSavedActivities; ++a) {
    values.rows.push_back({"1", SavedNumber(a), "1", "", "Owner " + SavedNumber(a % 9), ""});
    // a % 7 + 2 stays within 2 to 8, so the single digit after "2021-03-0" always makes a valid
    // day. Every third activity has no date value.
    if (a % 3 != 0) values.rows.push_back({"2", SavedNumber(a), "1", "2021-03-0" + SavedNumber(a % 7 + 2) + " 08:00", "", ""});
    values.rows.push_back({"3", SavedNumber(a), "1", "", "", SavedNumber(a % 100) + ".25"});
    if (a % 2 == 0) values.rows.push_back({"4", SavedNumber(a), "1", "", "", SavedNumber(a % 17)});
  }
  tables.push_back(values);
  tables.push_back({"ACTVTYPE", {"actv_code_type_id", "actv_code_type"}, {{"1", "Phase"}, {"2", "Area"}}});
  XerTestTable codes{"ACTVCODE",
                     {"actv_code_id", "actv_code_type_id", "short_name", "actv_code_name", "seq_num",
                      "parent_actv_code_id"},
                     {}};
  for (int t = 0; t < 2; ++t)
    for (int c = 0; c < 12; ++c) {
      // Type 1 owns ids 1 to 12 and type 2 owns 13 to 24. Codes with c % 4 == 0 are roots and the
      // next three hang below them: t = 1, c = 6 gives id 19 under parent 17. The sequence numbers
      // do not follow row order, as c = 0, 1, 2, 3 get 2, 1, 0, 4.
      const int id = t * 12 + c + 1;
      codes.rows.push_back({SavedNumber(id), SavedNumber(t + 1), "C" + SavedNumber(c), "Code " + SavedNumber(c),
                            SavedNumber((12 - c) % 5), c % 4 == 0 ? "" : SavedNumber(id - c % 4)});
    }
  tables.push_back(codes);
  XerTestTable taskCodes{"TASKACTV", {"task_id", "actv_code_type_id", "actv_code_id", "proj_id"}, {}};
  // The code id stays within its own type's block of twelve: a = 3, t = 1 gives 12 + 22 % 12 + 1 =
  // 23. The skip never drops both types for one activity, since a and a + 1 cannot both be
  // multiples of 5.
  for (int a = 1; a <= kSavedActivities; ++a)
    for (int t = 0; t < 2; ++t)
      if ((a + t) % 5 != 0) taskCodes.rows.push_back({SavedNumber(a), SavedNumber(t + 1), SavedNumber(t * 12 + (a * 7 + t) % 12 + 1), "1"});
  tables.push_back(taskCodes);
  XerTestTable wbs{"PROJWBS",
                   {"wbs_id", "proj_id", "parent_wbs_id", "proj_node_flag", "seq_num", "wbs_short_name", "wbs_name"},
                   {{"1", "1", "0", "Y", "0", "SAVED", "Saved project"}}};
  // Four children per parent, and a parent's id is always lower than its child's, so parents come
  // first in the table: nodes 2 to 5 sit under the root, 6 to 9 under node 2.
  for (int n = 2; n <= kSavedWbsNodes + 1; ++n)
    wbs.rows.push_back({SavedNumber(n), "1", SavedNumber(1 + (n - 2) / 4), "N", SavedNumber(n), "W" + SavedNumber(n),
                        "Node " + SavedNumber(n)});
  tables.push_back(wbs);
  tables.push_back({"SCHEDOPTIONS",
                    {"proj_id", "sched_retained_logic", "sched_calendar_on_relationship_lag", "sched_lag_early_start_flag"},
                    {{"1", "Y", "rcal_Successor", "N"}}});
  XerTestTable tasks{"TASK",
                     {"task_id", "proj_id", "wbs_id", "clndr_id", "task_type", "task_code", "task_name",
                      "remain_drtn_hr_cnt", "target_drtn_hr_cnt", "act_start_date", "cstr_type", "cstr_date",
                      "early_start_date", "early_end_date"},
                     {}};
  // Here a starts at 0, so task_id is a + 1 and activity "A0" is task 1. The WBS remainder
  // includes the root, so some activities sit directly on it. Milestones still carry a remaining
  // duration, and the constrained activities (7, 57 and so on) are never among the started ones.
  for (int a = 0; a < kSavedActivities; ++a)
    tasks.rows.push_back({SavedNumber(a + 1), "1", SavedNumber(a % (kSavedWbsNodes + 1) + 1),
                          SavedNumber(a % kSavedCalendars + 1), a % 25 == 0 ? "TT_Mile" : "TT_Task", "A" + SavedNumber(a),
                          "Activity " + SavedNumber(a), SavedHours(8 * (a % 5 + 1), a, quarterHours), "40",
                          a % 10 == 0 ? "2021-03-01 08:00" : "", a % 50 == 7 ? "CS_MSOA" : "",
                          a % 50 == 7 ? "2021-04-01 08:00" : "", "2021-03-01 08:00", "2021-03-05 16:00"});
  tables.push_back(tasks);
  XerTestTable links{"TASKPRED",
                     {"task_pred_id", "task_id", "pred_task_id", "proj_id", "pred_proj_id", "pred_type", "lag_hr_cnt"},
                     {}};
  const int linkCount = kSavedActivities * 3 / 2;
  for (int l = 0; l < linkCount; ++l) {
    // The first 239 links chain each activity to the one before it. The other 121 give successors
    // 3 to 123 a second predecessor; starting at 3 keeps the divisor successor - 2 from being
    // zero.
    const int successor = l < kSavedActivities - 1 ? l + 2 : l - kSavedActivities + 4;
    // The remainder puts the extra predecessor between 1 and successor - 2, so it never repeats a
    // chain link and every link runs from a lower id to a higher one, which rules out cycles.
    // Successor 5 gives 39595 % 3 + 1 = 2.
    const int predecessor = l < kSavedActivities - 1 ? successor - 1 : (successor * 7919) % (successor - 2) + 1;
    // The SS test comes first, so l = 21 is PR_SS although 7 divides it too. Lags cycle through 0,
    // 8, 16 and 24 hours; in quarter hours they become 0, 8.25, 16.5 and 24.75.
    links.rows.push_back({SavedNumber(l + 1), SavedNumber(successor), SavedNumber(predecessor), "1", "1",
                          l % 3 == 0 ? "PR_SS" : l % 7 == 0 ? "PR_FF" : "PR_FS", SavedHours((l % 4) * 8, l, quarterHours)});
  }
  tables.push_back(links);
  return XerTestFileText("6.0.0", tables);
}

// FNV-1a over the bytes.
std::uint64_t SavedBytesFingerprint(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and flip the
    // upper bits of the hash, making the result depend on the platform. The multiplication wraps
    // modulo 2^64, as unsigned arithmetic defines.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

struct SavedImportCase {
  int unit;
  std::size_t bytes;
  std::uint64_t fingerprint;
};

class XerSavedImportBytesTest : public ::testing::TestWithParam<SavedImportCase> {};

TEST_P(XerSavedImportBytesTest, SavesTheImportedPlanByteForByte) {
  const SavedImportCase& c = GetParam();
  ImportTestContext test;
  const auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  prompt->ScriptChoice({0, c.unit}, {false, true});
  // Only the quarter-hour case gets fractional hours; the day and hour cases import identical
  // text, so their saved plans differ through the chosen unit alone.
  const auto file = test.WriteFile("saved.xer", SavedImportXerText(c.unit == kXerPlanQuarterHours));
  // The user fields' GUIDs are random: the same seed gives the same ones.
  SeedGuidGenerator(80);
  // A failed import stops here, before the output is read.
  ASSERT_EQ(RunXerTestImport(test, file).result, 1);
  const std::string bytes = ReadImportTestFile(test.Files() / "imported.plan");
  // The size is checked apart from the hash because it also shows whether the plan grew or shrank,
  // which a hash mismatch cannot tell.
  EXPECT_EQ(bytes.size(), c.bytes);
  EXPECT_EQ(SavedBytesFingerprint(bytes), c.fingerprint);
}

INSTANTIATE_TEST_SUITE_P(Units, XerSavedImportBytesTest,
                         ::testing::Values(SavedImportCase{kXerPlanDays, 637417, 5894022972330263697ull},
                                           SavedImportCase{kXerPlanHours, 641213, 4779749605109902839ull},
                                           SavedImportCase{kXerPlanQuarterHours, 645085, 12140634554012059535ull}));

}  // namespace
}  // namespace quel
