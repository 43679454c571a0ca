// One task, its risk inputs, assignments and links as the object-model
// reader takes them from Project XML files opened in the stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_user_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "tests/exchange/msproject/fileimport/msp_reader_fixture.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// These IDs are used on both sides of a test: in the mappings that tell the reader which field to
// use, and in the FieldID of the XML value. A test that maps one constant and writes another would
// read no value.
constexpr long kReaderDuration1 = 188743783;
constexpr long kReaderDuration3 = 188743785;
constexpr long kReaderNumber1 = 188743767;
constexpr long kReaderCost1 = 188743786;
constexpr long kReaderCost2 = 188743787;
constexpr long kReaderCost3 = 188743788;
constexpr long kReaderText1 = 188743731;

// The value goes in unescaped, so it must not contain XML markup characters.
std::string TaskReaderAttribute(long field, const std::string& value) {
  return "<ExtendedAttribute><FieldID>" + std::to_string(field) + "</FieldID><Value>" + value +
         "</Value></ExtendedAttribute>";
}

// Adds reading of a small project and lookup by task name to the reader fixture. Each test sets
// its mappings first, because ReadTasks runs the whole import.
class MspTaskReaderTest : public MspReaderTest {
 protected:
  // Reads a project of these tasks (and resources); the plan task of a name.
  bool ReadTasks(const std::string& tasks, const std::string& resources = "", const std::string& assignments = "") {
    std::string project = MspReaderProject("Tasks", kMspReaderStart, MspReaderStandardCalendar(), resources, tasks);
    // The assignments are spliced in before the last closing project tag. The 10 is the length of
    // "</Project>", which the replacement text puts back at its end.
    if (!assignments.empty())
      project.replace(project.rfind("</Project>"), 10, "<Assignments>" + assignments + "</Assignments></Project>");
    return Read(Write("Tasks.xml", project));
  }
  // Finds a task by its description, so tests don't depend on plan order. The first match wins.
  const CTask& Named(const std::string& name) const {
    for (int t = 0; t < plan->GetTaskCount(); ++t)
      if (plan->GetTask(t)->Description == name) return *plan->GetTask(t);
    static const CTask none;
    ADD_FAILURE() << name;
    return none;
  }
  // Counts the entries that contain the text, not how often it occurs in them. Tests expecting 1
  // thus catch both a missing and a repeated message.
  int CountLog(const std::string& part) const {
    const std::vector<std::string> texts = LogTexts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& t) { return t.find(part) != std::string::npos; }));
  }
};

// Each of the four tasks carries one special case, so a failing check points at one rule: plain
// durations, a milestone, an elapsed duration, and a finished task with a deadline.
TEST_F(MspTaskReaderTest, IdsDurationsDatesAndConstraintsOfATask) {
  const std::string tasks =
      MspReaderTask(70, "Seven", "1", "<Duration>PT40H0M0S</Duration><RemainingDuration>PT40H0M0S</RemainingDuration>") +
      MspReaderTask(71, "Mile", "2", "<Milestone>1</Milestone>") +
      MspReaderTask(72, "Elapsed", "3",
                    "<DurationFormat>8</DurationFormat><Duration>PT96H0M0S</Duration><RemainingDuration>PT96H0M0S</RemainingDuration>") +
      MspReaderTask(73, "Done", "4",
                    "<Duration>PT16H0M0S</Duration><ActualFinish>2024-03-08T17:00:00</ActualFinish>"
                    "<ConstraintType>4</ConstraintType><ConstraintDate>2024-03-05T08:00:00</ConstraintDate>"
                    "<Deadline>2024-03-20T17:00:00</Deadline>");
  ASSERT_TRUE(ReadTasks(tasks));
  // IDs are the task IDs padded to six digits once the structure is built.
  EXPECT_EQ(Named("Seven").ID, "000070");
  // Forty hours at eight hours a day make five days, the unit the plan counts in.
  EXPECT_EQ(Named("Seven").RemainingDuration, 5);
  EXPECT_EQ(Named("Seven").OriginalDuration, 5);
  // The milestone has no links, and without any it comes in as a start milestone.
  EXPECT_EQ(Named("Mile").TaskType, kTaskStartMilestone);
  EXPECT_EQ(Named("Mile").PercentComplete, 0);
  // "4 edays": the elapsed calendar and one entry.
  EXPECT_EQ(Named("Elapsed").Calendar, plan->FindCalendar("MSP eDays"));
  // An elapsed day has 24 hours, so 96 hours are 4 days. Divided by eight working hours they would
  // wrongly come out as 12.
  EXPECT_EQ(Named("Elapsed").RemainingDuration, 4);
  EXPECT_EQ(CountLog("Task now using 'MSP eDays' calendar because duration was elapsed."), 1);
  // An actual finish without actual start: the start one original duration earlier.
  const CTask& done = Named("Done");
  // Only the finish is in the XML. The expected start is worked out from the imported task's own
  // finish and duration, so the check does not depend on how dates are numbered.
  EXPECT_EQ(done.ActualStart, done.ActualFinish - done.OriginalDuration);
  // The deadline overrides the constraint.
  EXPECT_EQ(done.ConstraintType, kConstraintFinishOnOrBefore);
  // The XML holds a constraint date of 5 March and a deadline of 20 March; the deadline's day must
  // be the one stored. Comparing formatted text keeps the check to what the plan displays.
  EXPECT_EQ(plan->FormatDate(done.ConstraintDate, true), plan->FormatDate(plan->GetDates().ParseDateXml("2024-03-20", false, true), true));
}

// Six digits are a minimum width and not a limit: longer unique IDs must keep all their digits.
TEST_F(MspTaskReaderTest, UniqueIdsPadToSixDigitsAndNeverCollide) {
  mappings.settings.uniqueIdAsTaskName = 1;
  // The first two IDs share their last six digits, 234567. Cutting them to six would give two
  // tasks the same ID.
  ASSERT_TRUE(ReadTasks(MspReaderTask(1234567, "A", "1") + MspReaderTask(2234567, "B", "2") + MspReaderTask(7, "C", "3")));
  EXPECT_EQ(Named("A").ID, "1234567");
  EXPECT_EQ(Named("B").ID, "2234567");
  EXPECT_EQ(Named("C").ID, "000007");
}

// Only the minimum and maximum are mapped here; the most likely value has to come from the
// remaining duration.
TEST_F(MspTaskReaderTest, DurationFieldsBecomeTheDurationRisk) {
  mappings.fields.durMin = kReaderDuration1;
  mappings.fields.durMax = kReaderDuration3;
  // Minimum and maximum equal to the remaining duration: no risk.
  const std::string tenDays = "PT80H0M0S";
  // Eighty hours are ten days, the remaining duration against which both tasks' minimum and
  // maximum are compared.
  const std::string remaining10 = "<Duration>PT80H0M0S</Duration><RemainingDuration>PT80H0M0S</RemainingDuration>";
  const std::string tasks =
      MspReaderTask(1, "Flat", "1",
                    remaining10 + TaskReaderAttribute(kReaderDuration1, tenDays) + TaskReaderAttribute(kReaderDuration3, tenDays)) +
      MspReaderTask(2, "Spread", "2",
                    remaining10 + TaskReaderAttribute(kReaderDuration1, "PT64H0M0S") + TaskReaderAttribute(kReaderDuration3, "PT120H0M0S"));
  ASSERT_TRUE(ReadTasks(tasks));
  // A negative index means the task has no risk. Minimum, most likely and maximum are all ten days
  // here, so there is no spread to store.
  EXPECT_LT(Named("Flat").DurationRisk, 0);
  const CRisk* risk = plan->GetRisk(Named("Spread").DurationRisk);
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->m_nType, 0);
  double minimum = 0, mostLikely = 0, maximum = 0;
  // Each getter reports whether it could give a value, and the outputs are compared only after all
  // three succeeded.
  ASSERT_TRUE(risk->GetMinimum(minimum) && risk->GetMostLikely(mostLikely) && risk->GetMaximum(maximum));
  // The hours turn into days of eight hours: 64 / 8 = 8 for the minimum, 80 / 8 = 10 for the
  // remaining duration and 120 / 8 = 15 for the maximum.
  EXPECT_DOUBLE_EQ(minimum, 8);
  EXPECT_DOUBLE_EQ(mostLikely, 10);
  EXPECT_DOUBLE_EQ(maximum, 15);
}

// Covers a probability and a cost that can be given in two ways, as three cost fields or as a
// distribution text. Unusable values must leave the field empty and not stop the import.
TEST_F(MspTaskReaderTest, ExistenceAndCostFieldsBecomeRiskTexts) {
  mappings.fields.probExist = kReaderNumber1;
  mappings.fields.costMin = kReaderCost1;
  mappings.fields.costMl = kReaderCost2;
  mappings.fields.costMax = kReaderCost3;
  mappings.fields.costFunc = kReaderText1;
  mappings.settings.createFixedCost = 1;
  // Writes minimum, most likely and maximum in that order, matching the three cost mappings above.
  const auto costs = [](const char* a, const char* b, const char* c) {
    return TaskReaderAttribute(kReaderCost1, a) + TaskReaderAttribute(kReaderCost2, b) + TaskReaderAttribute(kReaderCost3, c);
  };
  // "Likely" has usable values throughout. "Low" has a most likely cost of 90 below its minimum of
  // 100. "High" has a probability over 100 but a proper distribution text, and "Plain" has a text
  // without the distribution form.
  const std::string tasks = MspReaderTask(1, "Likely", "1", TaskReaderAttribute(kReaderNumber1, "99.6") + costs("100", "110", "120")) +
                            MspReaderTask(2, "Low", "2", TaskReaderAttribute(kReaderNumber1, "0.4") + costs("100", "90", "120")) +
                            MspReaderTask(3, "High", "3", TaskReaderAttribute(kReaderNumber1, "150") +
                                                              TaskReaderAttribute(kReaderText1, "MSP COST DISTRIBUTIONS[Uniform(500;700)]")) +
                            MspReaderTask(4, "Plain", "4", TaskReaderAttribute(kReaderText1, "500-700"));
  ASSERT_TRUE(ReadTasks(tasks));
  // Reads a field as the plan shows it, by field number: 158 is checked against the mapped
  // probability, 138 against the cost.
  const auto field = [&](const std::string& name, int id) {
    return plan->GetTaskFieldText(id, Named(name));
  };
  // The 99.6 must come out as 100. It is compared as a number, so the count of decimals in the
  // text does not matter.
  EXPECT_DOUBLE_EQ(plan->ParseNumber(field("Likely", 158), false), 100.0);
  // A probability as small as 0.4 leaves the field empty and does not store a zero.
  EXPECT_EQ(field("Low", 158), "");
  EXPECT_EQ(field("High", 158), "");
  // Written as "MSP COST DISTRIBUTIONS[TRIANGLE(100.000000;110.000000;120.000000)]", shown as the plan reads it.
  EXPECT_EQ(field("Likely", 138), "MSP COST DISTRIBUTIONS[Triangle(100;110;120)]");
  // Minimum 100, most likely 90 and maximum 120 are out of order and make no triangle, so no cost
  // is written.
  EXPECT_EQ(field("Low", 138), "");
  // This task has no values in the three cost fields; the distribution text alone supplies the
  // cost.
  EXPECT_EQ(field("High", 138), "MSP COST DISTRIBUTIONS[Uniform(500;700)]");
  // A bare range such as 500-700 is not read as a distribution and is dropped.
  EXPECT_EQ(field("Plain", 138), "");
}

// The crew's amount is work spread over the duration, while the fixed cost arrives as a second
// assignment to a resource of its own.
TEST_F(MspTaskReaderTest, AssignmentsAndFixedCosts) {
  const std::string resources = "<Resource><UID>1</UID><ID>1</ID><Name>Crew</Name><Type>1</Type></Resource>";
  const std::string tasks =
      MspReaderTask(1, "Dig", "1",
                    "<Duration>PT40H0M0S</Duration><RemainingDuration>PT40H0M0S</RemainingDuration>"
                    "<FixedCost>1000</FixedCost><PercentComplete>40</PercentComplete>");
  // The units of 0.5 are there to differ from the expected amount of 1, so taking them in place of
  // the work would fail the test.
  const std::string assignments =
      "<Assignment><UID>5</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>0.5</Units>"
      "<Work>PT40H0M0S</Work><RemainingWork>PT40H0M0S</RemainingWork></Assignment>";
  ASSERT_TRUE(ReadTasks(tasks, resources, assignments));
  const CTask& dig = Named("Dig");
  ASSERT_EQ(dig.AssignmentCount, 2);
  // Starting at -1 makes an assignment that was never found fail its comparison with a clear
  // value.
  double crew = -1;
  double fixedCost = -1;
  // A task's assignments lie in one unbroken run of the plan's assignments, given by the first
  // index and a count.
  for (int a = dig.FirstAssignment; a < dig.FirstAssignment + dig.AssignmentCount; ++a) {
    const CAssignment& assignment = *plan->GetAssignment(a);
    // The resource "Crew" is found as "CREW" because its ID is upper case in the plan.
    if (plan->GetResource(assignment.Resource)->ID == "CREW") crew = assignment.Amount;
    if (plan->GetResource(assignment.Resource)->ID == "MSP FIXED COST") fixedCost = assignment.Amount;
  }
  // 2400 minutes of work on five days of eight hours: one unit a day.
  EXPECT_DOUBLE_EQ(crew, 1.0);
  // The task is 40 percent complete, so 1000 x 0.4 = 400 is the amount expected; the remaining
  // part would be 600.
  EXPECT_DOUBLE_EQ(fixedCost, 400.0);
}

// A task takes 254 assignments; its 255th is logged once and the rest are
// left out.
TEST_F(MspTaskReaderTest, ATasksAssignmentsPastThePlansLimitAreLoggedOnce) {
  std::string resources;
  std::string assignments;
  // Builds 256 resources, each assigned once to the same task. That is two past the limit, and two
  // are needed: with only one, logging every rejected assignment would look the same as logging
  // once.
  for (int r = 1; r <= 256; ++r) {
    const std::string uid = std::to_string(r);
    resources += "<Resource><UID>" + uid + "</UID><ID>" + uid + "</ID><Name>R" + uid + "</Name><Type>1</Type></Resource>";
    assignments += "<Assignment><UID>" + uid + "</UID><TaskUID>1</TaskUID><ResourceUID>" + uid +
                   "</ResourceUID><Units>1</Units><Work>PT8H0M0S</Work><RemainingWork>PT8H0M0S</RemainingWork></Assignment>";
  }
  ASSERT_TRUE(ReadTasks(MspReaderTask(1, "Crowded", "1", "<Duration>PT8H0M0S</Duration>"), resources, assignments));
  EXPECT_EQ(Named("Crowded").AssignmentCount, 254);
  const std::vector<std::string> texts = LogTexts();
  // Compares whole entries and not parts of them, so the text here must match the logged one
  // letter for letter.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Maximum number of resource assignemnts added to a task reached."), 1);
}

// The lag is given in tenths of a minute, or in tenths of a percent when the format says
// percentage. The format tells the reader which of these applies and whether the time is elapsed.
std::string TaskReaderLink(int predecessor, int type, int lagTenths, int format) {
  return "<PredecessorLink><PredecessorUID>" + std::to_string(predecessor) + "</PredecessorUID><Type>" +
         std::to_string(type) + "</Type><LinkLag>" + std::to_string(lagTenths) + "</LinkLag><LagFormat>" +
         std::to_string(format) + "</LagFormat></PredecessorLink>";
}

TEST_F(MspTaskReaderTest, LinksWithLagsElapsedLagsAndPercentages) {
  const std::string tenDays = "<Duration>PT80H0M0S</Duration><RemainingDuration>PT80H0M0S</RemainingDuration>";
  // The lags work out as follows. B: 9600 tenths are 960 minutes, two days of eight hours. C:
  // 43200 tenths are 72 hours, given as elapsed time. D: 500 tenths are 50 percent, which is 5 of
  // the ten days.
  const std::string tasks = MspReaderTask(1, "A", "1", tenDays) +
                            MspReaderTask(2, "B", "2", tenDays + TaskReaderLink(1, 1, 9600, 7)) +
                            MspReaderTask(3, "C", "3", tenDays + TaskReaderLink(2, 1, 43200, 8)) +
                            MspReaderTask(4, "D", "4", tenDays + TaskReaderLink(3, 3, 500, 19));
  ASSERT_TRUE(ReadTasks(tasks));
  // Skips hierarchy links, so the result is the task's first logic predecessor, or null if there
  // is none. The return type is written out because the returned pointer and nullptr would not
  // deduce to one type.
  const auto predecessorLink = [&](const std::string& name) -> const CLink* {
    const CTask& task = Named(name);
    // Predecessor links come first in a task's run of links, so FirstLink and PredecessorCount are
    // enough to bound the search.
    for (int l = task.FirstLink; l < task.FirstLink + task.PredecessorCount; ++l)
      if (!IsHierarchyLinkKind(plan->GetLink(l)->Kind)) return plan->GetLink(l);
    return nullptr;
  };
  int links = 0;
  // Only predecessors are added up. Counting both ends would give two for every link and hide a
  // link that was imported twice.
  for (int t = 0; t < plan->GetTaskCount(); ++t) links += plan->GetTask(t)->PredecessorCount;
  EXPECT_EQ(links, 3) << "each link once";
  // Stops the test before the pointer is used when the link is missing.
  ASSERT_NE(predecessorLink("B"), nullptr);
  EXPECT_EQ(predecessorLink("B")->Kind, kLinkFinishToStart);
  EXPECT_EQ(predecessorLink("B")->Lag, 2);
  ASSERT_NE(predecessorLink("C"), nullptr);
  // An elapsed lag switches the link's lag calendar, while the tasks themselves keep their own
  // working durations.
  EXPECT_EQ(predecessorLink("C")->LagCalendar, plan->LagCalendarFromText("MSP eDays"));
  EXPECT_EQ(CountLog("Link now using 'MSP eDays' calendar because duration was elapsed."), 1);
  ASSERT_NE(predecessorLink("D"), nullptr);
  // The file's link type 3 is start-to-start and its type 1 is finish-to-start; the plan's own
  // kinds are compared by name.
  EXPECT_EQ(predecessorLink("D")->Kind, kLinkStartToStart);
  // The plan stores a fixed lag, so the percentage becomes a number of days on import and the
  // entry below tells the user about it.
  EXPECT_EQ(predecessorLink("D")->Lag, 5);
  EXPECT_EQ(CountLog("Link lag percentage has been converted to a number. '50%' became '5'"), 1);
}

// The chosen custom fields with values that do not read as their kind: the
// task comes in with its other values, no date, and the 0 Microsoft Project
// shows in an unset number or duration.
TEST_F(MspTaskReaderTest, UnreadableCustomValuesGiveNoValueAndKeepTheTask) {
  std::vector<std::string> rows;
  // The field list comes from the data map in the source tree, so the test needs that tree at hand
  // when it runs.
  ASSERT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
  mappings.customFields = BuildMspCustomFields(rows);
  constexpr long kDate1 = 188743945;
  constexpr long kDuration4 = 188743955;
  mappings.chosenUserFields = {kReaderNumber1, kDate1, kDuration4, kReaderText1};
  // Has to follow BuildMspCustomFields, whose result it receives. The labelled fields are looked
  // up by names such as "MSP Number1" below.
  LabelChosenMspFields(mappings.customFields, mappings.chosenUserFields, CollectMspUserFieldCandidates(nullptr));
  // Text1 is the same readable value in both tasks, which shows that a bad neighbour does not cost
  // a task its good values.
  const auto values = [](const std::string& number, const std::string& date, const std::string& duration) {
    return TaskReaderAttribute(kReaderNumber1, number) + TaskReaderAttribute(kDate1, date) +
           TaskReaderAttribute(kDuration4, duration) + TaskReaderAttribute(kReaderText1, "kept");
  };
  // The second task uses the same four fields with readable values, so the zeros of the first
  // can't come from fields that were never imported.
  ASSERT_TRUE(ReadTasks(MspReaderTask(1, "Bad", "1", values("many", "soon", "a while")) +
                        MspReaderTask(2, "Good", "2", values("12.5", "2024-03-06T08:00:00", "PT16H0M0S"))));
  ASSERT_EQ(plan->GetTaskCount(), 2);
  const CTask& bad = Named("Bad");
  const CTask& good = Named("Good");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(bad, "MSP Text1"), "kept");
  // Number and duration fields of Microsoft Project always hold a value: 0 when unset.
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(bad, "MSP Number1"), "0.00");
  // An unreadable date ends as 0, which is no date, and not as some default day.
  EXPECT_EQ(plan->GetTaskUserDateByName(bad, "MSP Date1"), 0);
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(bad, "MSP Duration4"), "0");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(good, "MSP Number1"), "12.50");
  EXPECT_GT(plan->GetTaskUserDateByName(good, "MSP Date1"), 0);
  // Sixteen hours are two days of eight hours, shown without decimals, unlike the number field
  // with its two.
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(good, "MSP Duration4"), "2");
  EXPECT_EQ(plan->GetTaskUserFieldTextByName(good, "MSP Text1"), "kept");
}

// A master project whose unique IDs have nowhere to go stops at its first
// task with that message; no task is half read and none is logged as failed.
TEST_F(MspTaskReaderTest, AMasterProjectWithoutItsUniqueIdFieldStopsTheImport) {
  import->hasSubProjects = true;
  // A field of -1 is no mapping. The reader needs one here because hasSubProjects is set, as
  // unique IDs can repeat across inserted projects.
  mappings.fields.uniqueId = -1;
  EXPECT_FALSE(ReadTasks(MspReaderTask(1, "First", "1") + MspReaderTask(2, "Second", "2")));
  // Stopping at the first task must leave the plan empty, not holding a part of it.
  EXPECT_EQ(plan->GetTaskCount(), 0);
  // The stop concerns the whole import, so it must not also appear as a failure of a single task.
  EXPECT_EQ(CountLog("Failed to add task"), 0);
}

}  // namespace
}  // namespace quel
