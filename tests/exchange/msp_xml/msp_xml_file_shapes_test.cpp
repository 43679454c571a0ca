// Project XML files of the shapes other programs and older versions write:
// each is taken for Project XML (never sent to the style-sheet prompt),
// opens as a plan and comes out of the time analysis scheduled.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/msp_xml/msp_input_checks.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {
namespace {

// A file saved by the 2003 version: three tasks, the second's assignment
// stopped and resumed inside its work.
MspGeneratedProject MakeSaveVersionNineProject() {
  MspGeneratedProject project;
  project.saveVersion = "9";
  project.tasks = {{.uid = 1, .id = 1, .name = "Survey", .outlineNumber = "1", .duration = "PT16H0M0S"},
                   {.uid = 2, .id = 2, .name = "Excavate", .outlineNumber = "2", .duration = "PT40H0M0S"},
                   {.uid = 3, .id = 3, .name = "Backfill", .outlineNumber = "3", .duration = "PT8H0M0S"}};
  // A link is predecessor UID, type and lag. The tasks are numbered from 1 and the vector from 0,
  // so tasks[1] is UID 2, here following UID 1 finish-to-start.
  project.tasks[1].links = {{1, 1, 0}};
  project.tasks[2].links = {{2, 1, 0}};
  project.resources = {{1, "Digger", 60}};
  MspGeneratedAssignment interrupted{2, 1, 1};
  // Work stops on a Thursday at noon and resumes on Friday at 08:00. With the generator's shifts
  // of 08:00 to 12:00 and 13:00 to 17:00, that leaves four working hours idle.
  interrupted.stop = "2024-03-21T12:00:00";
  interrupted.resume = "2024-03-22T08:00:00";
  project.assignments = {{1, 1, 1}, interrupted};
  return project;
}

// Nineteen tasks under one summary with links of all four types and two
// lags, two resources, a pound sign in the header, and neither a
// "SaveVersion" nor an encoding in the declaration.
MspGeneratedProject MakeUndeclaredSmallProject() {
  MspGeneratedProject project;
  // The generator leaves out the element when the text is empty, so clearing it gives a file
  // without SaveVersion.
  project.saveVersion.clear();
  project.declareEncoding = false;
  // The two bytes are the pound sign in UTF-8, which is what an XML parser assumes when the
  // declaration names no encoding.
  project.currencySymbol = "\xC2\xA3";
  // The summary is the first of the nineteen. UIDs 2 to 19 add eighteen steps, outlined 1.1 to
  // 1.18.
  project.tasks.push_back({.uid = 1, .id = 1, .name = "Fit-out", .outlineNumber = "1", .summary = true});
  for (int uid = 2; uid <= 19; ++uid) {
    MspGeneratedTask task{.uid = uid, .id = uid, .name = "Step " + std::to_string(uid),
                          .outlineNumber = "1." + std::to_string(uid - 1)};
    // Step 2 gets no link, because the task before it is the summary. The later steps form a
    // finish-to-start chain.
    if (uid > 2) task.links = {{uid - 1, 1, 0}};
    project.tasks.push_back(task);
  }
  // Assigning replaces the chain link of that step and does not add to it. tasks[5] is UID 6,
  // which now hangs on step 4, so step 5 has no successor and the network has an open end.
  project.tasks[5].links = {{4, 0, 0}};       // finish-to-finish
  // Lags are in tenths of a minute: 4800 is 480 minutes, one eight-hour day.
  project.tasks[8].links = {{7, 3, 4800}};    // start-to-start, one day
  project.tasks[11].links = {{10, 2, 0}};     // start-to-finish
  project.tasks[14].links = {{13, 1, 9600}};  // finish-to-start, two days
  project.resources = {{1, "Joiner", 35}, {2, "Electrician", 42}};
  project.assignments = {{3, 1, 1}, {4, 2, 1}, {10, 1, 0.5}};
  return project;
}

// Another planner's file: the header and calendars, no task at all.
MspGeneratedProject MakeHeaderOnlyProject() {
  MspGeneratedProject project;
  project.saveVersion.clear();
  // With this off and no tasks added, the Tasks element is written empty.
  project.projectSummaryTask = false;
  // Added to the calendars a new project already has. 2024-03-29 is a Friday, a normal working day
  // in the generated week, so the holiday really takes a day away.
  project.calendars.push_back({2, "Night Shift", true, {"2024-03-29"}});
  return project;
}

// Three tasks, one finish-to-start link, four resources, five assignments.
MspGeneratedProject MakeAssignedThreeTaskProject() {
  MspGeneratedProject project;
  project.tasks = {{.uid = 1, .id = 1, .name = "Design", .outlineNumber = "1", .duration = "PT24H0M0S"},
                   {.uid = 2, .id = 2, .name = "Build", .outlineNumber = "2", .duration = "PT40H0M0S"},
                   {.uid = 3, .id = 3, .name = "Test", .outlineNumber = "3", .duration = "PT16H0M0S"}};
  project.tasks[1].links = {{1, 1, 0}};
  project.resources = {{1, "Architect", 80}, {2, "Mason", 40}, {3, "Labourer", 25}, {4, "Tester", 50}};
  // The assignments cover whole units, two units, a quarter unit, a task with two resources and a
  // resource shared by two tasks.
  project.assignments = {{1, 1, 1}, {2, 2, 1}, {2, 3, 2}, {3, 4, 1}, {3, 1, 0.25}};
  return project;
}

// The project is made by a function, so each test builds its own copy and a case can vary one of
// the shared makers.
struct MspFileShapeCase {
  const char* name;
  std::function<MspGeneratedProject()> make;
  int tasks;  // plan tasks expected
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const MspFileShapeCase& shape, std::ostream* out) { *out << shape.name; }

// The expected counts leave out the project summary row with UID 0, so a file holding nothing else
// gives a plan of zero tasks.
const MspFileShapeCase kMspFileShapes[] = {
    {"SaveVersionNineWithStopAndResume", MakeSaveVersionNineProject, 3},
    {"NoSaveVersionNoEncodingPoundSign", MakeUndeclaredSmallProject, 19},
    {"HeaderAndCalendarsOnly", MakeHeaderOnlyProject, 0},
    {"AssignedTasks", MakeAssignedThreeTaskProject, 3},
    {"NonAsciiNamesWithoutEncoding",
     [] {
       MspGeneratedProject project = MakeAssignedThreeTaskProject();
       project.declareEncoding = false;
       // The literal is split because a hex escape takes every hex digit that follows: the "be" of
       // "berprüfen" and the "fe" of "fen" would be read into \xBC. "Ma\xC3\xA7on" needs no split,
       // since "o" is not a hex digit.
       project.tasks[0].name = "Baugrube \xC3\xBC" "berpr\xC3\xBC" "fen";
       project.resources[1].name = "Ma\xC3\xA7on";
       return project;
     },
     3},
    {"ProjectSummaryOnly",
     [] {
       MspGeneratedProject project;
       return project;
     },
     0},
    {"UnassignedResourceUid",
     [] {
       MspGeneratedProject project = MakeAssignedThreeTaskProject();
       // Project uses the UID -65535 for work that has no resource. Both the resource row and an
       // assignment pointing to it are present, and the file still has to give all three tasks.
       project.resources.push_back({-65535, "Unassigned", 0});
       project.assignments.push_back({1, -65535, 1});
       return project;
     },
     3},
};

class MspXmlFileShape : public MspXmlImportRun, public ::testing::WithParamInterface<MspFileShapeCase> {};

// Each shape is checked twice: first the detection alone on a parsed document, then the whole
// import of the same text.
TEST_P(MspXmlFileShape, IsTakenForProjectXmlAndScheduled) {
  const std::string xml = WriteMspProjectXml(GetParam().make());
  {
    CXmlDocumentWrapper document(&test_.Context());
    ASSERT_TRUE(document.LoadXml(xml));
    EXPECT_TRUE(IsProjectXmlDocument(document));
  }
  ASSERT_NE(Import(xml), 0) << (prompt_->Messages().empty() ? "" : prompt_->Messages().back().text);
  // An import that did not recognise the file would ask for a style sheet, and the host would hold
  // a request. The units dialog, by contrast, must come up exactly once.
  EXPECT_EQ(test_.Host().requests.size(), 0U) << "no style sheet asked for";
  EXPECT_EQ(ChoicesOf(kMspUnitsDialogId), 1);
  ASSERT_EQ(Plan().GetTaskCount(), GetParam().tasks);
  for (int t = 0; t < Plan().GetTaskCount(); ++t) {
    const CTask& task = *Plan().GetTask(t);
    // Zero stands for a date that was not set, so these checks show that the time analysis reached
    // the task. For the shapes with no tasks the loop does nothing.
    EXPECT_NE(task.EarlyStart, 0) << task.ID;
    EXPECT_GE(task.EarlyFinish, task.EarlyStart) << task.ID;
    EXPECT_NE(task.LateFinish, 0) << task.ID;
  }
  for (const std::string& warning : warnings_)
    EXPECT_EQ(warning.find("after the time analysis"), std::string::npos) << warning;
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, MspXmlFileShape, ::testing::ValuesIn(kMspFileShapes),
                         [](const ::testing::TestParamInfo<MspFileShapeCase>& shape) { return std::string(shape.param.name); });

TEST(MspXmlDetection, TheRootAndItsNamespaceDecide) {
  struct Case {
    const char* xml;
    bool projectXml;
  };
  // The local name of the root and its namespace must both match exactly, while the prefix is
  // free. A missing namespace, a longer one, another root name and a Project below another root
  // are all refused.
  for (const Case& c : {Case{"<Project xmlns=\"http://schemas.microsoft.com/project\"/>", true},
                        Case{"<p:Project xmlns:p=\"http://schemas.microsoft.com/project\"><p:SaveVersion>11</p:SaveVersion></p:Project>", true},
                        Case{"<Project/>", false},
                        Case{"<Project xmlns=\"http://schemas.microsoft.com/projectx\"/>", false},
                        Case{"<Plan xmlns=\"http://schemas.microsoft.com/project\"/>", false},
                        Case{"<Other><Project xmlns=\"http://schemas.microsoft.com/project\"/></Other>", false}}) {
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.LoadXml(c.xml)) << c.xml;
    EXPECT_EQ(IsProjectXmlDocument(document), c.projectXml) << c.xml;
  }
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

struct MspDamagedCase {
  const char* name;
  std::function<MspGeneratedProject()> make;
  int tasks;
  // Lines the import log must hold.
  std::vector<std::string> logged;
};

void PrintTo(const MspDamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

// The log counts Task elements of the file, and the project summary row comes first. tasks[2],
// with ID 3, is therefore reported as "task 4".
const MspDamagedCase kMspDamagedFiles[] = {
    {"TaskWithoutUid",
     [] {
       MspGeneratedProject project = MakeAssignedThreeTaskProject();
       // Only the UID is left out. The ID and name are still written, so the log can name the task
       // that was passed over, and two of the three tasks remain.
       project.tasks[2].withoutUid = true;
       return project;
     },
     2,
     {"WARNING: 1 Project XML tasks without a UID passed over; the first: task 4 (ID 3, \"Test\")",
      "1 records of the file were left out; the import log names them."}},
    {"TasksSharingAUid",
     [] {
       MspGeneratedProject project = MakeAssignedThreeTaskProject();
       // "Test" now shares UID 2 with "Build". The task is kept under UID 3, which is free because
       // it was the one "Test" gave up, so the count stays at three.
       project.tasks[2].uid = 2;
       return project;
     },
     3,
     {"WARNING: task 4 (ID 3, \"Test\") carries the UID 2 of an earlier task and was given the UID 3; links and "
      "assignments naming 2 stay with the earlier task."}},
    {"DatesOutOfRange",
     [] {
       MspGeneratedProject project = MakeAssignedThreeTaskProject();
       project.tasks[1].constraintType = 4;
       // Month, day and hour are all out of range here. The other date has the right shape but
       // names 29 February in 2006, which is not a leap year.
       project.tasks[1].constraintDate = "2006-13-45T25:00:00";
       project.tasks[2].actualStart = "2006-02-29T08:00:00";
       return project;
     },
     3,
     {"WARNING: task 3 (ID 2, \"Build\"): ConstraintDate \"2006-13-45T25:00:00\" is not a date and was read as no date.",
      "WARNING: task 4 (ID 3, \"Test\"): ActualStart \"2006-02-29T08:00:00\" is not a date and was read as no date."}},
    {"NegativeDuration",
     [] {
       MspGeneratedProject project = MakeAssignedThreeTaskProject();
       project.tasks[1].duration = "PT-5H";
       return project;
     },
     3,
     {"WARNING: task 3 (ID 2, \"Build\"): Duration \"PT-5H\" is not a duration of zero or more and was read as none."}},
    {"PredecessorsOfMissingUids",
     [] {
       MspGeneratedProject project = MakeAssignedThreeTaskProject();
       // Gives predecessors 1001, 1002 and 1003, none of which is in the file. The tasks
       // themselves stay, and the first and last lost links are looked for in the log.
       for (MspGeneratedTask& task : project.tasks) task.links = {{task.uid + 1000, 1, 0}};
       return project;
     },
     3,
     {"The link from \"1001\" to \"1\" names a task the plan does not have and was not read",
      "The link from \"1003\" to \"3\" names a task the plan does not have and was not read"}},
};

class MspXmlDamagedFile : public MspXmlImportRun, public ::testing::WithParamInterface<MspDamagedCase> {};

TEST_P(MspXmlDamagedFile, GivesAPlanOfWhatCouldBeReadAndALogLinePerFault) {
  ASSERT_NE(Import(WriteMspProjectXml(GetParam().make())), 0);
  std::string all;
  for (const std::string& warning : warnings_) all += warning + "\n";
  // Each expected line must appear exactly once, so a record reported twice fails too. The joined
  // log is there for the failure text.
  for (const std::string& line : GetParam().logged) EXPECT_EQ(WarningCount(line), 1) << line << "\nin\n" << all;
  ASSERT_EQ(Plan().GetTaskCount(), GetParam().tasks);
  for (int t = 0; t < Plan().GetTaskCount(); ++t) {
    const CTask& task = *Plan().GetTask(t);
    // The rest of the plan must still be scheduled, including a task whose date or duration was
    // discarded.
    EXPECT_NE(task.EarlyStart, 0) << task.ID;
    EXPECT_GE(task.RemainingDuration, 0) << task.ID;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, MspXmlDamagedFile, ::testing::ValuesIn(kMspDamagedFiles),
                         [](const ::testing::TestParamInfo<MspDamagedCase>& damaged) { return std::string(damaged.param.name); });

TEST_F(MspXmlImportRun, ASharedUidKeepsTheLinkWithTheTaskThatHadItFirst) {
  MspGeneratedProject project = MakeAssignedThreeTaskProject();
  project.tasks[2].uid = 2;
  ASSERT_NE(Import(WriteMspProjectXml(project)), 0);
  // Predecessors are asked by ID, which stays distinct when the UIDs clash. "Build" keeps its link
  // from task 1, where file type 1 reads as 2, and "Test" must not pick it up.
  EXPECT_EQ(Predecessors("2"), "1:2:0 ");
  EXPECT_EQ(Predecessors("3"), "");
}

TEST(MspXmlValues, DateAndDurationTexts) {
  // 24:00:00 is accepted as the end of a day, but 24:01:00 below is not. 29 February passes for
  // 2024 and fails for 2023, and the year 1800 lies before the accepted range.
  for (const char* good : {"2024-02-29T08:00:00", "2023-12-31T24:00:00", "1984-01-01T00:00:00"})
    EXPECT_TRUE(IsValidMspDateTime(good)) << good;
  for (const char* bad : {"2006-13-45T25:00:00", "2023-02-29T08:00:00", "2023-04-31T08:00:00", "2023-01-01T24:01:00",
                          "2023-01-01T08:60:00", "20a3-01-01T08:00:00", "1800-01-01T08:00:00"})
    EXPECT_FALSE(IsValidMspDateTime(bad)) << bad;
  // The shape check is separate from the validity check: a text with no time part is not judged as
  // a date and time at all.
  EXPECT_FALSE(IsDateTimeShape("2023-01-01")) << "other shapes are no business of the check";
  // At least one number with a unit is needed, units run from large to small, and hours come only
  // after the "T". So "P", "PT", "PT5M3H" and "P1H" fail while "P1DT4H" passes.
  for (const char* good : {"PT8H0M0S", "P2D", "PT1.5H", "P1DT4H", "PT0H0M0S", "P0D"}) EXPECT_TRUE(IsValidMspDuration(good)) << good;
  for (const char* bad : {"PT-5H", "-PT5H", "P", "PT", "8H", "PT5X", "PT5M3H", "PT1..5H", "P1H"})
    EXPECT_FALSE(IsValidMspDuration(bad)) << bad;
}

}  // namespace
}  // namespace quel
