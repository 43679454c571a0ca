// The progress wizard's pieces without its window: task snapshots, the
// change report, the resource texts of the window and the ten tests.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "companions/msp_addin/progress_wizard/cls_tasks.h"
#include "companions/msp_addin/progress_wizard/progress_questions.h"
#include "companions/msp_addin/progress_wizard/progress_report.h"
#include "companions/msp_addin/progress_wizard/resource_texts.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "exchange/msproject/facade/msp_application.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// These tests drive the wizard's parts directly, with no window open. Snapshots of a task's values
// go into a keyed collection, and the report compares such a snapshot with the live task to word
// each change. The window's texts come from a numbered resource table and reach the controls
// through callbacks. The question rules are judged on plain value structs around a fixed status
// date, so only the report test needs a project file.
TEST(ClsTasksTest, KeysAreUniqueAndChildCollectionsAreMadeOnce) {
  clsTasks tasks;
  tasks.Add(Variant::I4(600), Variant::I4(0), Variant::Text("NA"), Variant::Text("NA"), {}, {}, 12);
  tasks.Add(Variant::I4(60), Variant::I4(0), {}, {}, {}, {}, 13, nullptr, "Pour");
  EXPECT_EQ(tasks.Count(), 2);
  // Keys ignore case, so "POUR" collides with "Pour" and throws. The count checked next shows that
  // the refused Add left no entry behind.
  EXPECT_THROW(tasks.Add({}, {}, {}, {}, {}, {}, 14, nullptr, "POUR"), std::runtime_error);
  EXPECT_EQ(tasks.Count(), 2);
  EXPECT_EQ(tasks.Item(std::string("pour"))->ID, 13);
  // A long selects by position counted from 1, a string selects by key; the L suffix and the
  // explicit std::string pick the overload.
  EXPECT_EQ(tasks.Item(1L)->RemainingDuration.IntValue(), 600);
  const std::shared_ptr<clsTask> first = tasks.Item(1L);
  const std::shared_ptr<clsTasks> children = first->GetClsTasks();
  EXPECT_EQ(children->Count(), 0);
  // The second call has to return the same collection, otherwise children added through one
  // reference would be missing from the next.
  EXPECT_EQ(first->GetClsTasks(), children);
  // Positions close up after a removal: the task with ID 13 moves from position 2 to 1.
  tasks.Remove(1L);
  EXPECT_EQ(tasks.Item(1L)->ID, 13);
}

TEST(ResourceTextsTest, ContinuedEntriesAndTheWindowsButtons) {
  const ResourceTable table{{2000, "Step_"}, {2001, " 1"}, {2002, "Step 2"}};
  long number = 2000;
  // A trailing underscore joins an entry to the next number: "Step_" at 2000 and " 1" at 2001 give
  // "Step 1". The number is passed by reference and ends at 2002, the first entry not yet used, so
  // a caller can go on reading from there.
  EXPECT_EQ(LoadContinuedResourceText(table, number), "Step 1");
  EXPECT_EQ(number, 2002);
  std::string caption;
  // Sized before the controls are built, because each callback writes to its own index through a
  // reference to this vector.
  std::vector<std::string> buttons(5);
  std::vector<ResourceTextControl> controls;
  for (int i = 0; i < 5; ++i)
    controls.push_back({std::to_string(100 + i), "", [&buttons, i](const std::string& text) { buttons[static_cast<std::size_t>(i)] = text; }, {}});
  // A control whose name is not a number must be passed over without an error; its callback fails
  // the test if it is ever called.
  controls.push_back({"not a number", "", [](const std::string&) { FAIL(); }, {}});
  ApplyResourceTexts(AddinResourceTexts(), "10", [&caption](const std::string& text) { caption = text; }, controls);
  EXPECT_EQ(caption, "Wizard Template");
  EXPECT_EQ(buttons, (std::vector<std::string>{"Help", "Cancel", "< &Back", "&Next >", "&Finish"}));
}

TEST(ProgressReportTest, NamesAndLinesOfTheReport) {
  // The suffix goes between the base name and the new extension. An old extension is dropped, and
  // a name without extension or folder works as well.
  EXPECT_EQ(ReportFilePath("/plans/Bridge.xml", ".txt", " - Progress Report"), "/plans/Bridge - Progress Report.txt");
  EXPECT_EQ(ReportFilePath("/plans/Bridge", ".txt", " - Progress Report"), "/plans/Bridge - Progress Report.txt");
  EXPECT_EQ(ReportFilePath("B", ".txt", " - Progress Report"), "B - Progress Report.txt");

  ScopedConfigHome config;
  TempDir folder;
  const std::filesystem::path file = folder.path() / "Bridge.xml";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before OpenFile reads it. Pour has 4 of its 8 hours remaining.
  std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project"><Name>Bridge.xml</Name><MinutesPerDay>480</MinutesPerDay><Tasks><Task><UID>0</UID><ID>0</ID><Name>Bridge</Name></Task><Task><UID>12</UID><ID>1</ID><Name>Pour</Name><Duration>PT8H0M0S</Duration><RemainingDuration>PT4H0M0S</RemainingDuration></Task></Tasks></Project>)";
  Ref<MspApplication> application = MakeRef<MspApplication>();
  std::string error;
  ASSERT_TRUE(application->OpenFile(file, error)) << error;
  const Ref<Dispatch> task = MspItem(*MspObjectOf(*application->ProjectObject(application->ActiveProject()), "Tasks"), 1);

  ProgressReport report;
  report.StartProgressReport(file.string(), "Bridge");
  clsTasks snapshot;
  // The snapshot holds the old state: 600 minutes remaining, for the task with ID 1.
  snapshot.Add(Variant::I4(600), Variant::I4(0), Variant::Text("NA"), Variant::Text("NA"), {}, {}, 1);
  // Old value from the snapshot, new value from the live task, both divided by the 480 minutes of
  // a day: 600 / 480 = 1.25 and 240 / 480 = 0.5.
  report.AddChangeLine(snapshot, *task, ChangeKind::RemainingDurationChanged, 480);
  report.AddChangeLine(snapshot, *task, ChangeKind::TaskIgnored, 480);
  report.AddChangeLine(snapshot, *task, ChangeKind::ActualStartRemoved, 480);
  report.WriteProgressReport();
  // Binary mode keeps the carriage returns, so the line ends are compared exactly as written.
  std::ifstream in(folder.path() / "Bridge - Progress Report.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(),
            "Project Name: Bridge\r\nTask ID, Name, Details\r\n\r\n"
            "1, Pour, Remaining Duration changed from 1.25 Days to 0.5 Days\r\n"
            "1, Pour, Task was ignored\r\n"
            "1, Pour, Actual Start Removed[NA]\r\n");
  // A run without questions writes the header only.
  ProgressReport empty;
  // The same path as before: finding only the header afterwards also proves that a new report
  // replaces the old file instead of appending to it.
  empty.StartProgressReport(file.string(), "Bridge");
  empty.WriteProgressReport();
  std::ifstream again(folder.path() / "Bridge - Progress Report.txt", std::ios::binary);
  std::stringstream header;
  header << again.rdbuf();
  EXPECT_EQ(header.str(), "Project Name: Bridge\r\nTask ID, Name, Details\r\n\r\n");
}

TEST(ProgressTestsTest, StatusDateBoundariesAndMilestones) {
  const double sd = 100.5;
  // Collects every test that holds, so an expected list of one number also asserts that the other
  // questions stay silent for that task.
  const auto holding = [sd](const ProgressTaskValues& task) {
    std::vector<int> tests;
    for (const ProgressQuestion& question : ProgressQuestions())
      if (ProgressTestHolds(question.test, task, sd)) tests.push_back(question.test);
    return tests;
  };
  ProgressTaskValues started;
  started.percentComplete = 40;
  // An actual start exactly on the status date is already enough for test 1.
  started.actualStart = sd;
  started.start = sd;
  started.finish = sd + 3;
  EXPECT_EQ(holding(started), std::vector<int>{1});
  ProgressTaskValues complete = started;
  complete.percentComplete = 100;
  complete.actualFinish = sd + 1;
  EXPECT_EQ(holding(complete), std::vector<int>{2});
  // With the start now before the status date, test 2 gives way to test 5. The adjusted date is
  // supplied as a callback, here fixed to true.
  complete.actualStart = sd - 2;
  complete.adjustedStatusDateDiffers = [] { return true; };
  EXPECT_EQ(holding(complete), std::vector<int>{5});
  ProgressTaskValues late;
  // A finish exactly on the status date counts as due for an ordinary task: 9 when nothing has
  // started, 8 once it is half done.
  late.finish = sd;
  late.start = sd - 2;
  EXPECT_EQ(holding(late), std::vector<int>{9});
  late.percentComplete = 50;
  late.actualStart = sd - 2;
  EXPECT_EQ(holding(late), std::vector<int>{8});
  ProgressTaskValues milestone;
  milestone.milestone = true;
  // For a milestone the same boundary is not yet due; only a finish before the status date brings
  // up test 10.
  milestone.start = milestone.finish = sd;
  EXPECT_TRUE(holding(milestone).empty());
  milestone.finish = sd - 1;
  EXPECT_EQ(holding(milestone), std::vector<int>{10});
  milestone.percentComplete = 100;
  milestone.actualStart = sd + 1;
  EXPECT_EQ(holding(milestone), std::vector<int>{3});
  // The pages' codes: page 10 passes 27 to 29, page 11 passes 24 to 26.
  EXPECT_EQ(ProgressQuestions()[2].options[0].code, 27);
  // Indexes count from 0, so this is the tenth question. The third one carries the higher codes,
  // so a code cannot be worked out from a question's position.
  EXPECT_EQ(ProgressQuestions()[9].options[0].code, 24);
}

}  // namespace
}  // namespace quel
