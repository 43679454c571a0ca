// The field helper, the plan handle and the plan wrapper on real plans of the
// headless host.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/binding/ccom_helper.h"
#include "automation/binding/ghost_plan.h"
#include "automation/binding/plan_wrapper.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/plan_automation_link.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"
#include "tests/support/program_folder.h"

namespace quel {
namespace {

// Runs CCOMHelper, CGhostPlan and CPlanWrapper directly on documents of a headless host, with no
// late-bound calls in between. The fixture gives each test its own copy of the sample plan; a test
// opens it through the host and either passes the document to the helper or binds a handle or
// wrapper to it by the reference from PlanAutomationLink. The wrapper's save, open and working
// time calls answer true or false and leave number and text of a failure in the wrapper, so the
// tests read them right after the refused call. Path, modified flag, undo count and files then
// show what a call changed or left alone.
std::filesystem::path BindingSampleSource() { return BuildProgramFolder() / "Samples" / "Building Plan.plan"; }

class PlanBindingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_plan_binding_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // copy_file creates no folders, so this has to come first.
    std::filesystem::create_directories(folder_);
    // A copy of its own: other tests may hold the sample open meanwhile.
    std::filesystem::copy_file(BindingSampleSource(), BindingSamplePlan());
    host_.EventHub().SetStartupComplete(true);
  }
  std::filesystem::path BindingSamplePlan() const { return folder_ / "Building Plan.plan"; }
  void TearDown() override {
    // With an error code remove_all does not throw, so a failed clean-up does not fail the test.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  CBrenmoDoc& OpenSample() {
    CBrenmoDoc* plan = host_.OpenPlanDocument(BindingSamplePlan().string());
    EXPECT_NE(plan, nullptr);
    return *plan;
  }
  // Binds through the document reference, the same kind of reference a CGhostPlan takes; an empty
  // one stands for no plan.
  CPlanWrapper WrapperOf(CBrenmoDoc& plan) {
    return CPlanWrapper(host_, PlanAutomationLink::Of(host_, plan).DocumentRef());
  }

  std::filesystem::path folder_;
  // Declared before host_, which is built from it and must be destroyed before it.
  ApplicationContext context_;
  HeadlessHost host_{context_};
};

TEST_F(PlanBindingTest, NumberSetsKeepWhatThePlanHoldsAndReportTheRest) {
  CBrenmoDoc& plan = OpenSample();
  const int amount = plan.GetTaskFields().FindOrAddUserField("Amount", 6);
  std::string error;
  // 0 means success; other results are error numbers, with the text in error.
  EXPECT_EQ(CCOMHelper::SetFieldDouble(plan, 0, amount, 12.5, error), 0);
  double value = 0;
  CCOMHelper::GetFieldDouble(plan, 0, amount, value);
  EXPECT_EQ(value, 12.5);
  // An error here does not mean that nothing was written: the field cannot hold 12.3456, keeps
  // 12.35 and reports the difference.
  EXPECT_EQ(CCOMHelper::SetFieldDouble(plan, 0, amount, 12.3456, error), kErrorFieldValueInvalid);
  EXPECT_EQ(error, "Value is invalid.");
  CCOMHelper::GetFieldDouble(plan, 0, amount, value);
  EXPECT_EQ(value, 12.35) << "the field keeps the rounded value";
  // A whole number goes into the same field and is shown with separators and two decimals.
  EXPECT_EQ(CCOMHelper::SetFieldLong(plan, 0, amount, 1234567, error), 0);
  std::string text;
  CCOMHelper::GetFieldText(plan, 0, amount, text);
  EXPECT_EQ(text, "1,234,567.00");
}

TEST_F(PlanBindingTest, TheTextAlreadyShownWritesNothing) {
  CBrenmoDoc& plan = OpenSample();
  std::string shown;
  CCOMHelper::GetFieldText(plan, 1, task_field::kDescription, shown);
  ASSERT_FALSE(plan.IsModified());
  // Taken before the write, because an undo step would betray a write even if the text stayed
  // equal.
  const int undoBefore = plan.GetUndoHistory().GetUndoCount();
  std::string error;
  // Setting the text already shown counts as success, yet it leaves neither an undo step nor a
  // modified plan.
  EXPECT_EQ(CCOMHelper::SetFieldText(plan, 1, task_field::kDescription, shown, error), 0);
  EXPECT_FALSE(plan.IsModified());
  EXPECT_EQ(plan.GetUndoHistory().GetUndoCount(), undoBefore);
  // The counter-check: a text that differs does go through and marks the plan.
  EXPECT_EQ(CCOMHelper::SetFieldText(plan, 1, task_field::kDescription, shown + " (new)", error), 0);
  EXPECT_TRUE(plan.IsModified());
  std::string now;
  CCOMHelper::GetFieldText(plan, 1, task_field::kDescription, now);
  EXPECT_EQ(now, shown + " (new)");
}

TEST_F(PlanBindingTest, YesIsTheStringTablesYesExactlyAndCriticalAnyText) {
  CBrenmoDoc& plan = OpenSample();
  const int note = plan.GetTaskFields().FindOrAddUserField("Note", 1);
  std::string error;
  // Starts as true so that the false below must come from the getter.
  bool flag = true;
  // The text is stored without complaint; it just does not read as true.
  ASSERT_EQ(CCOMHelper::SetFieldText(plan, 0, note, "yes", error), 0);
  CCOMHelper::GetFieldBool(plan, 0, note, flag);
  EXPECT_FALSE(flag) << "the comparison is case-sensitive";
  // Writing true stores the table's own text, \"Y\", which the getter then recognises.
  ASSERT_EQ(CCOMHelper::SetFieldBool(plan, 0, note, true, error), 0);
  std::string text;
  CCOMHelper::GetFieldText(plan, 0, note, text);
  EXPECT_EQ(text, "Y");
  CCOMHelper::GetFieldBool(plan, 0, note, flag);
  EXPECT_TRUE(flag);
  // The critical field follows another rule: whatever text it shows reads as true and an empty one
  // as false.
  for (int task = 0; task < plan.GetTaskCount(); ++task) {
    CCOMHelper::GetFieldText(plan, task, task_field::kCritical, text);
    CCOMHelper::GetFieldBool(plan, task, task_field::kCritical, flag);
    EXPECT_EQ(flag, !text.empty()) << "task " << task << " shows '" << text << "'";
  }
}

TEST_F(PlanBindingTest, Round4RoundsHalfUpToFourDecimals) {
  const struct {
    double value;
    double rounded;
  } cases[] = {{1.23456, 1.2346}, {-1.23456, -1.2346}, {2.5, 2.5}, {0.0, 0.0}};
  // 1.23456 times 10000 is 12345.6, which goes to 12346 and back to 1.2346; the negative value
  // mirrors it.
  for (const auto& row : cases) EXPECT_DOUBLE_EQ(CCOMHelper::Round4(row.value), row.rounded) << row.value;
}

TEST_F(PlanBindingTest, AHandleOfAClosedPlanIsNotValidAndItsWrapperRefuses) {
  CBrenmoDoc& plan = OpenSample();
  CGhostPlan ghost;
  // The handle gets a document reference rather than the pointer, which lets it tell later that
  // the plan has closed.
  ghost.Init(host_, PlanAutomationLink::Of(host_, plan).DocumentRef());
  EXPECT_TRUE(ghost.IsValid());
  EXPECT_EQ(ghost.GetDocument(), &plan);
  // From here on the reference plan must not be used; the checks below go through the handle
  // alone.
  host_.ClosePlanDocument(plan);
  EXPECT_FALSE(ghost.IsValid());
  EXPECT_EQ(ghost.GetDocument(), nullptr);
  // The wrapper can still be called after the close; it refuses with its own error and writes no
  // file.
  EXPECT_FALSE(ghost.GetWrapper()->SavePlanAs((folder_ / "x.plan").string(), false, false));
  EXPECT_EQ(ghost.GetWrapper()->GetErrorNumber(), kErrorPlanNotValid);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "x.plan"));
  CGhostPlan unbound;
  // An empty reference differs from one whose plan has closed: the first is valid, the second is
  // not.
  unbound.Init(host_, PlanDocumentRef());
  EXPECT_TRUE(unbound.IsValid()) << "the collection's handle is bound to no plan";
}

TEST_F(PlanBindingTest, SavingNeedsANameAndExportKeepsThePath) {
  CBrenmoDoc& sample = OpenSample();
  CPlanWrapper wrapper = WrapperOf(sample);
  EXPECT_FALSE(wrapper.SavePlanAs("", true, false));
  EXPECT_EQ(wrapper.GetErrorNumber(), kErrorPlanNeedsName);
  EXPECT_EQ(wrapper.GetErrorText(), "The plan needs a name.");
  const std::string original = wrapper.GetPath();
  const std::filesystem::path exported = folder_ / "exported.plan";
  // The last argument makes this an export: the file is written but the plan stays with its old
  // path.
  ASSERT_TRUE(wrapper.SavePlanAs(exported.string(), false, true));
  EXPECT_TRUE(std::filesystem::exists(exported));
  EXPECT_EQ(wrapper.GetPath(), original);
  const std::filesystem::path copy = folder_ / "copy.plan";
  // Without the export flag the plan moves to the new path.
  ASSERT_TRUE(wrapper.SavePlanAs(copy.string(), false, false));
  EXPECT_EQ(wrapper.GetPath(), copy.string());

  host_.RunNewPlanCommand();
  CPlanWrapper fresh = WrapperOf(*host_.ActivePlanDocument());
  // A new plan already has some path text, but passing it back does not count as a name.
  EXPECT_FALSE(fresh.SavePlanAs(fresh.GetPath(), true, false)) << "a plan never saved";
  EXPECT_EQ(fresh.GetErrorNumber(), kErrorPlanNeedsName);
}

TEST_F(PlanBindingTest, ASavedCopyReopensFieldByFieldAsTheOriginal) {
  CBrenmoDoc& original = OpenSample();
  CPlanWrapper wrapper = WrapperOf(original);
  const std::filesystem::path copy = folder_ / "reopened.plan";
  // Exported, so the original keeps its path and both plans can be open side by side for the
  // comparison.
  ASSERT_TRUE(wrapper.SavePlanAs(copy.string(), false, true));
  CBrenmoDoc* reopened = host_.OpenPlanDocument(copy.string());
  ASSERT_NE(reopened, nullptr);
  ASSERT_EQ(reopened->GetTaskCount(), original.GetTaskCount());
  for (int task = 0; task < original.GetTaskCount(); ++task) {
    // 190 is the last field number; GetFieldDescription refuses 191.
    for (int field = 0; field <= 190; ++field) {
      std::string was;
      std::string is;
      CCOMHelper::GetFieldText(original, task, field, was);
      CCOMHelper::GetFieldText(*reopened, task, field, is);
      // Stops at the first difference, which names the task and field, instead of listing each one
      // that follows from it.
      ASSERT_EQ(is, was) << "task " << task << " field " << field;
    }
  }
}

TEST_F(PlanBindingTest, SaveAsIntoAnUnwritableFolderKeepsThePlanAsItWas) {
  CBrenmoDoc& sample = OpenSample();
  CPlanWrapper wrapper = WrapperOf(sample);
  // A folder that is a file cannot be written into, not even by root.
  const std::filesystem::path notAFolder = folder_ / "file";
  // The temporary stream closes at the end of this statement, so the file exists before the save
  // is tried.
  std::ofstream(notAFolder) << "x";
  const std::string before = wrapper.GetPath();
  // Compared after the refused save to show that the plan's own file was not cut short or
  // rewritten.
  const auto sizeBefore = std::filesystem::file_size(before);
  EXPECT_FALSE(wrapper.SavePlanAs((notAFolder / "copy.plan").string(), false, false));
  EXPECT_EQ(wrapper.GetErrorNumber(), kErrorPlanNotSaved);
  EXPECT_EQ(wrapper.GetErrorText(), "The plan wasn't saved.");
  EXPECT_EQ(wrapper.GetPath(), before);
  EXPECT_EQ(std::filesystem::file_size(before), sizeBefore);
}

TEST_F(PlanBindingTest, BadFilesOpenNoPlan) {
  const std::filesystem::path damaged = folder_ / "damaged.plan";
  std::ofstream(damaged) << "not a plan at all";
  const std::filesystem::path truncated = folder_ / "truncated.plan";
  {
    // The first third of a real plan: it begins as a plan should and then ends too early, unlike
    // the damaged file.
    const auto size = std::filesystem::file_size(BindingSamplePlan());
    std::string bytes(static_cast<std::size_t>(size / 3), '\0');
    std::ifstream(BindingSamplePlan(), std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(truncated, std::ios::binary) << bytes;
  }
  // A wrapper bound to no plan is enough for opening, since the plan comes back through the last
  // argument.
  CPlanWrapper wrapper(host_, PlanDocumentRef());
  // Besides the two bad files, a folder and a path that does not exist must fail in the same way.
  for (const std::filesystem::path& path : {damaged, truncated, folder_, folder_ / "missing.plan"}) {
    CBrenmoDoc* opened = nullptr;
    EXPECT_FALSE(wrapper.OpenPlan(path.string(), false, opened)) << path;
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(wrapper.GetErrorNumber(), kErrorPlanCannotOpen) << path;
    EXPECT_EQ(wrapper.GetErrorText(), "The plan cannot be opened.");
    // A load that broke off must not leave a half-read document in the host's list.
    EXPECT_TRUE(host_.OpenPlanDocuments().empty()) << path;
  }
}

TEST_F(PlanBindingTest, WorkingTimeCountsSubUnitsByKind) {
  host_.RunNewPlanCommand();
  CBrenmoDoc& plan = *host_.ActivePlanDocument();
  CPlanWrapper wrapper = WrapperOf(plan);
  const double day = OleDateTime(2026, 3, 5).GetValue();
  const double later = OleDateTime(2026, 3, 9).GetValue();
  // What each kind counts between a date and itself: nothing for 0 and 3, one sub-unit for 1,
  // minus one for 2.
  const int expected[] = {0, 1, -1, 0};
  for (int kind = 0; kind < 4; ++kind) {
    // 99 is none of the expected counts, so an output that was never written would show.
    int count = 99;
    ASSERT_TRUE(wrapper.GetWorkingTime(day, day, kind, count));
    EXPECT_EQ(count, expected[kind]) << "kind " << kind;
    int forward = 0;
    int backward = 0;
    ASSERT_TRUE(wrapper.GetWorkingTime(day, later, kind, forward));
    ASSERT_TRUE(wrapper.GetWorkingTime(later, day, kind, backward));
    // Swapping the dates may turn the sign but not change the size of the count.
    EXPECT_EQ(forward, -backward) << "kind " << kind;
  }
  double next = 0;
  // Moves two days on and measures the way back with the same kind, so the two calls check each
  // other.
  ASSERT_TRUE(wrapper.GetNextWorkingDate(day, 2, 0, next));
  int moved = 0;
  ASSERT_TRUE(wrapper.GetWorkingTime(day, next, 0, moved));
  EXPECT_EQ(moved, 2 * plan.GetSubUnitsPerDay());
  int refused = 0;
  // The second date is a valid one used above, so the first is the cause of the refusal.
  EXPECT_FALSE(wrapper.GetWorkingTime(OleDateTime(2400, 1, 1).GetValue(), day, 0, refused)) << "off the time axis";
  EXPECT_EQ(wrapper.GetErrorNumber(), kErrorInvalidDate);
  EXPECT_FALSE(wrapper.GetErrorText().empty());
  EXPECT_TRUE(wrapper.GetWorkingTime(0.0, day, 0, refused)) << "the zero date is plan time 0";
}

TEST_F(PlanBindingTest, AfterChangeMarksThePlanAndFieldNamesAreRanged) {
  CBrenmoDoc& plan = OpenSample();
  CPlanWrapper wrapper = WrapperOf(plan);
  EXPECT_EQ(wrapper.AfterChange(), 0);
  EXPECT_TRUE(plan.IsModified());
  std::string description;
  EXPECT_TRUE(wrapper.GetFieldDescription(2, description));
  EXPECT_EQ(description, plan.GetTaskFields().GetField(2).LongName);
  // One past the last field; the call fails with the range error instead of giving an empty name.
  EXPECT_FALSE(wrapper.GetFieldDescription(191, description));
  EXPECT_EQ(wrapper.GetErrorNumber(), 5001);
}

TEST_F(PlanBindingTest, AnAfterChangeAnalysisThatFailsIsRecordedAndTheChangeStands) {
  CBrenmoDoc& plan = OpenSample();
  // With automatic analysis on, AfterChange runs the analysis too, and that is the part made to
  // fail here.
  plan.GetTimeAnalysis().SetAutoTimeAnalyse(true);
  // A task longer than the plan's time axis: the analysis walks off it.
  plan.GetTask(0)->RemainingDuration = 2 * plan.GetTimeAxisLength();
  CPlanWrapper wrapper = WrapperOf(plan);
  // The error reports the analysis alone; the modified flag and the long duration stay, with
  // nothing rolled back.
  EXPECT_EQ(wrapper.AfterChange(), kErrorPlanAnalysisProblem);
  EXPECT_EQ(wrapper.GetErrorText(), "Problem analyzing plan.");
  EXPECT_TRUE(plan.IsModified());
  EXPECT_EQ(plan.GetTask(0)->RemainingDuration, 2 * plan.GetTimeAxisLength());
}

}  // namespace
}  // namespace quel
