// Plans and Plan through late-bound calls, on real plans of the headless
// host: members, refusals, the guards and the plan events.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "core/application_context.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Counts the plan events it hears; a handler may act on each.
class CountingPlanSink final : public PlanEventsSink {
 public:
  // The handler runs inside the event, before control returns to the plan, so a test can make
  // further calls while the event is still being fired.
  HRESULT AfterTimeAnalysis() override {
    ++afterTimeAnalysis;
    if (onAfterTimeAnalysis) onAfterTimeAnalysis();
    return S_OK;
  }
  // Cancel is written only to stop a save; otherwise the caller's value stays as it came.
  HRESULT BeforeSave(std::int16_t* Cancel) override {
    ++beforeSave;
    if (cancelSaves) *Cancel = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT AfterSave() override {
    ++afterSave;
    return S_OK;
  }
  // The cancel argument is left alone, so this sink counts the event but never holds a close back.
  HRESULT BeforeClose(std::int16_t*) override {
    ++beforeClose;
    return S_OK;
  }
  HRESULT AfterPlanModify() override {
    ++afterPlanModify;
    return S_OK;
  }
  // Keeps the numbers themselves, so a test can check the order of iterations as well as their
  // count.
  HRESULT AfterRiskIteration(std::int32_t Iteration) override {
    iterations.push_back(Iteration);
    return S_OK;
  }
  HRESULT AfterRiskAnalysis() override {
    ++afterRiskAnalysis;
    return S_OK;
  }
  HRESULT AfterBuildImpactedRiskPlan() override {
    ++afterBuild;
    return S_OK;
  }
  HRESULT AfterOpen() override {
    ++afterOpen;
    return S_OK;
  }
  // Notes whether the event brought an object or a null reference.
  HRESULT AfterTaskAdd(const Ref<Dispatch>& NewTask) override {
    ++afterTaskAdd;
    taskWasNothing = NewTask.Get() == nullptr;
    return S_OK;
  }

  int afterTimeAnalysis = 0;
  int beforeSave = 0;
  int afterSave = 0;
  int beforeClose = 0;
  int afterPlanModify = 0;
  int afterRiskAnalysis = 0;
  int afterBuild = 0;
  int afterOpen = 0;
  int afterTaskAdd = 0;
  // False also before the first event, so it means something only together with afterTaskAdd.
  bool taskWasNothing = false;
  std::vector<int> iterations;
  bool cancelSaves = false;
  // May be empty, in which case the event is just counted.
  std::function<void()> onAfterTimeAnalysis;
};

// Listens to the application instead of a single plan and keeps the plan object it was given.
class OpenedPlanSink final : public ApplicationEventsSink {
 public:
  HRESULT PlanAfterOpen(const Ref<Dispatch>& Plan) override {
    opened = Plan;
    return S_OK;
  }
  // Null until the event arrives; holding a reference lets the test compare the object afterwards.
  Ref<Dispatch> opened;
};

// Tests act through Dispatch objects by member name, as a client would, and use DocumentOf to set
// up or inspect the document behind a plan.
class PlanObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_plan_objects_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", ObjectsSamplePlan());
    // Done before the application object is created and the first plan is opened.
    host_.EventHub().SetStartupComplete(true);
    app_ = CCOMApplication::Create(host_);
    // Taken once and kept for the whole test, so it has to follow plans that open and close later.
    plans_ = Ref<Dispatch>(Get(*app_, "Plans").value.ObjectValue());
  }
  void TearDown() override {
    // The collection goes first and then the application, both while the host still exists.
    plans_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  std::filesystem::path ObjectsSamplePlan() const { return folder_ / "Building Plan.plan"; }
  InvokeResult Get(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::PropertyGet, std::move(args));
  }
  InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }
  // Passes the path alone, so the optional second argument takes its default and notes are not
  // suppressed.
  Ref<Dispatch> OpenSamplePlan() {
    const InvokeResult opened = Call(*plans_, "OpenPlan", {Variant::Text(ObjectsSamplePlan().string())});
    EXPECT_EQ(opened.hr, S_OK);
    // The result is a local, so the object is put in a Ref before it goes away.
    return Ref<Dispatch>(opened.value.ObjectValue());
  }
  Ref<Dispatch> AddPlan() { return Ref<Dispatch>(Call(*plans_, "Add").value.ObjectValue()); }
  // An object that is no CCOMPlan makes the cast throw, and a closed plan throws here, so a test
  // fails with a message instead of using a null document.
  CBrenmoDoc& DocumentOf(Dispatch& plan) {
    CBrenmoDoc* document = dynamic_cast<CCOMPlan&>(plan).GetDocument();
    if (document == nullptr) throw std::logic_error("the plan closed");
    return *document;
  }
  // Connects a new sink and returns it with its own type, so the test can read its counters. The
  // cookie is dropped because these tests never disconnect a sink.
  template <typename Sink>
  Ref<Sink> Advise(Dispatch& source) {
    Ref<Sink> sink = MakeRef<Sink>();
    std::uint32_t cookie = 0;
    EXPECT_EQ(source.Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
    return sink;
  }

  std::filesystem::path folder_;
  ApplicationContext context_;
  // Built from context_ above it; app_ and plans_ come after it and are therefore destroyed before
  // it.
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plans_;
};

TEST_F(PlanObjectTest, PlansListsTheOpenPlansInOpeningOrder) {
  EXPECT_EQ(Get(*plans_, "Count").value, Variant::I4(0));
  // Items count from 1, so with no plan open even the first index is out of range.
  EXPECT_EQ(Get(*plans_, "Item", {Variant::I4(1)}).hr, MakeInterfaceError(5000));
  const Ref<Dispatch> first = OpenSamplePlan();
  const Ref<Dispatch> second = AddPlan();
  EXPECT_EQ(Get(*plans_, "Count").value, Variant::I4(2)) << "a Plans taken before counts the new plans";
  // Compares object addresses: asking for an item gives the object handed out on opening, not a
  // new one.
  EXPECT_EQ(Get(*plans_, "Item", {Variant::I4(1)}).value.ObjectValue(), first.Get());
  EXPECT_EQ(Get(*plans_, "Item", {Variant::I4(2)}).value.ObjectValue(), second.Get());
  EXPECT_EQ(Get(*app_, "ActivePlan").value.ObjectValue(), second.Get()) << "one object per plan";
  // A title finds nothing even though that plan is open; the text is refused with the same error
  // as a bad index.
  const InvokeResult byTitle = Get(*plans_, "Item", {Variant::Text(DocumentOf(*first).GetTitle())});
  EXPECT_EQ(byTitle.hr, MakeInterfaceError(5000));
  EXPECT_EQ(byTitle.error->description, "Error - Index out of range.");
  // The full path does not serve as a key either.
  EXPECT_EQ(Get(*plans_, "Item", {Variant::Text(ObjectsSamplePlan().string())}).hr, MakeInterfaceError(5000));
  EXPECT_EQ(Call(*first, "Close", {Variant::Bool(false)}).hr, S_OK);
  EXPECT_EQ(Get(*plans_, "Count").value, Variant::I4(1));
  // With the first plan gone the second moves from item 2 to item 1, so an index is good only
  // until the next close.
  EXPECT_EQ(Get(*plans_, "Item", {Variant::I4(1)}).value.ObjectValue(), second.Get());
}

TEST_F(PlanObjectTest, OpeningARefusedFileLeavesNoPlan) {
  const std::filesystem::path damaged = folder_ / "damaged.plan";
  // Not empty and not missing: the file can be read but its content is no plan.
  std::ofstream(damaged) << "QUEL but not a plan header";
  for (const std::filesystem::path& path : {damaged, folder_}) {
    const InvokeResult refused = Call(*plans_, "OpenPlan", {Variant::Text(path.string()), Variant::Bool(true)});
    EXPECT_EQ(refused.hr, MakeInterfaceError(5622)) << path;
    EXPECT_EQ(refused.error->description, "Error - The plan cannot be opened.");
    // The error names the Plans interface because the call was made on the collection; errors from
    // a plan's own members name the Plan interface.
    EXPECT_EQ(refused.error->iid, PlansInterfaceInfo().iid);
  }
  EXPECT_EQ(Get(*plans_, "Count").value, Variant::I4(0));
}

TEST_F(PlanObjectTest, SuppressedNotesAreNotShownOnOpening) {
  {
    const Ref<Dispatch> plan = OpenSamplePlan();
    // Set on the document and then saved, because the notes must come from the file when it is
    // opened again.
    DocumentOf(*plan).PlanInfo().ShowNotesOnOpen = true;
    DocumentOf(*plan).PlanInfo().Notes = "Read the risk notes first";
    ASSERT_EQ(Call(*plan, "Save").hr, S_OK);
    ASSERT_EQ(Call(*plan, "Close", {Variant::Bool(false)}).hr, S_OK);
  }
  // Installed after the first open and close, so it records only what the two later openings show.
  const auto prompt = std::make_shared<ScriptedPrompt>();
  context_.SetPrompt(prompt);
  // Counts afresh at each call and matches the text, so other prompts do not disturb the result.
  const auto notesShown = [&] {
    return std::count_if(prompt->Shown().begin(), prompt->Shown().end(),
                         [](const PromptRequest& shown) { return shown.text == "Read the risk notes first"; });
  };
  // The second argument set to true holds the notes back.
  const InvokeResult quiet = Call(*plans_, "OpenPlan", {Variant::Text(ObjectsSamplePlan().string()), Variant::Bool(true)});
  ASSERT_EQ(quiet.hr, S_OK);
  EXPECT_EQ(notesShown(), 0);
  // Closed again so that the next call really loads the file and does not meet a plan already
  // open.
  ASSERT_EQ(Call(*quiet.value.ObjectValue(), "Close", {Variant::Bool(false)}).hr, S_OK);
  ASSERT_EQ(Call(*plans_, "OpenPlan", {Variant::Text(ObjectsSamplePlan().string())}).hr, S_OK);
  EXPECT_EQ(notesShown(), 1) << "without the switch the notes show";
}

TEST_F(PlanObjectTest, AddWithNoActivePlanAfterwardsIsRefused) {
  // Makes the host end its new-plan command without an active plan, which leaves Add with nothing
  // to return.
  host_.SetNewPlanLeavesNoActivePlan(true);
  const InvokeResult added = Call(*plans_, "Add");
  // The same number as for a file that cannot be opened.
  EXPECT_EQ(added.hr, MakeInterfaceError(5622));
  EXPECT_EQ(added.value.ObjectValue(), nullptr);
}

TEST_F(PlanObjectTest, SaveSaveAsAndExportFollowTheirPaths) {
  const Ref<Dispatch> fresh = AddPlan();
  // A plan that was never saved has no file to write to, so Save fails until SaveAs has given it a
  // name.
  const InvokeResult unnamed = Call(*fresh, "Save");
  EXPECT_EQ(unnamed.hr, MakeInterfaceError(5621));
  EXPECT_EQ(unnamed.error->description, "Error - The plan needs a name.");
  EXPECT_EQ(unnamed.error->iid, PlanInterfaceInfo().iid);

  const Ref<Dispatch> plan = OpenSamplePlan();
  const std::filesystem::path copy = folder_ / "copy.plan";
  const std::filesystem::path exported = folder_ / "exported.plan";
  // SaveAs moves the plan to the new file; the export below must not.
  EXPECT_EQ(Call(*plan, "SaveAs", {Variant::Text(copy.string())}).hr, S_OK);
  EXPECT_EQ(Get(*plan, "Path").value, Variant::Text(copy.string()));
  EXPECT_EQ(Call(*plan, "Export", {Variant::Text(exported.string())}).hr, S_OK);
  EXPECT_TRUE(std::filesystem::exists(exported));
  EXPECT_EQ(Get(*plan, "Path").value, Variant::Text(copy.string())) << "an export keeps the path";
  // Succeeds without a name because this plan has a file, unlike the new one above.
  EXPECT_EQ(Call(*plan, "Save").hr, S_OK);
}

TEST_F(PlanObjectTest, ABeforeSaveSinkThatCancelsKeepsTheFileUntouched) {
  const Ref<Dispatch> plan = OpenSamplePlan();
  const Ref<CountingPlanSink> sink = Advise<CountingPlanSink>(*plan);
  sink->cancelSaves = true;
  const std::filesystem::path target = folder_ / "target.plan";
  // Three known bytes: if the size is still 3 after the cancelled save, the target was not even
  // truncated.
  std::ofstream(target) << "old";
  const InvokeResult cancelled = Call(*plan, "SaveAs", {Variant::Text(target.string())});
  EXPECT_EQ(cancelled.hr, MakeInterfaceError(5623));
  EXPECT_EQ(cancelled.error->description, "Error - The plan wasn't saved.");
  // The sink was asked once, and its answer alone stopped the save.
  EXPECT_EQ(sink->beforeSave, 1);
  EXPECT_EQ(std::filesystem::file_size(target), 3u);
  // A cancelled SaveAs must not leave the plan pointing at the new path.
  EXPECT_EQ(Get(*plan, "Path").value, Variant::Text(ObjectsSamplePlan().string()));
  sink->cancelSaves = false;
  EXPECT_EQ(Call(*plan, "SaveAs", {Variant::Text(target.string())}).hr, S_OK);
  // The total over both attempts, so the cancelled one raised no AfterSave.
  EXPECT_EQ(sink->afterSave, 1);
}

TEST_F(PlanObjectTest, CloseSavesWhenAskedAndNeverAsksTheSinks) {
  const Ref<Dispatch> plan = OpenSamplePlan();
  const Ref<CountingPlanSink> sink = Advise<CountingPlanSink>(*plan);
  // A marker to look for after reopening, which proves that the save on closing wrote the data.
  Call(*plan, "SaveCustomData", {Variant::Text("Note"), Variant::Text("kept")});
  // Makes sure there is something to save, whether or not the custom data marked the plan.
  DocumentOf(*plan).SetModifiedFlag(true);
  // An hour back, so that a save within the file system's time step of the
  // copy still shows.
  const auto before = std::filesystem::last_write_time(ObjectsSamplePlan()) - std::chrono::hours(1);
  std::filesystem::last_write_time(ObjectsSamplePlan(), before);
  EXPECT_EQ(Call(*plan, "Close", {Variant::Bool(true)}).hr, S_OK);
  // A close through automation does not raise BeforeClose, so a sink has no chance to cancel it.
  EXPECT_EQ(sink->beforeClose, 0);
  EXPECT_EQ(Get(*plans_, "Count").value, Variant::I4(0));
  EXPECT_NE(std::filesystem::last_write_time(ObjectsSamplePlan()), before) << "saved before closing";
  const Ref<Dispatch> reopened = OpenSamplePlan();
  EXPECT_EQ(Call(*reopened, "GetCustomData", {Variant::Text("Note")}).value, Variant::Text("kept"));

  // Only the flag is set and no analysis runs; the guard looks at the flag.
  DocumentOf(*reopened).SetRiskRunning(true);
  const InvokeResult during = Call(*reopened, "Close", {Variant::Bool(false)});
  EXPECT_EQ(during.hr, MakeInterfaceError(5005));
  EXPECT_EQ(during.error->description, "Error - Sorry, this function is not available during a risk analysis");
  EXPECT_EQ(Get(*plans_, "Count").value, Variant::I4(1)) << "the plan stays open";
  // Cleared again so that the plan does not go down with the fixture while marked as running.
  DocumentOf(*reopened).SetRiskRunning(false);
}

TEST_F(PlanObjectTest, ChangesARunningAnalysisReadAreRefused) {
  const Ref<Dispatch> plan = OpenSamplePlan();
  DocumentOf(*plan).SetRiskRunning(true);
  // Each of these changes the plan or its undo list, which a running analysis depends on.
  for (const char* member : {"ResourceLevel", "DeleteBookMarkedTasks", "Baseline", "EmptyUndoList"})
    EXPECT_EQ(Call(*plan, member).hr, MakeInterfaceError(5005)) << member;
  EXPECT_EQ(Get(*plan, "Path").hr, S_OK) << "an unmarked getter still answers";
  DocumentOf(*plan).SetRiskRunning(false);
  // The same calls now succeed, so the flag was what refused them and not their arguments or the
  // sample plan.
  for (const char* member : {"ResourceLevel", "DeleteBookMarkedTasks", "Baseline", "EmptyUndoList"})
    EXPECT_EQ(Call(*plan, member).hr, S_OK) << member;
}

TEST_F(PlanObjectTest, AModalFormLeavesOnlyTheUncheckedMembers) {
  const Ref<Dispatch> plan = OpenSamplePlan();
  // From here members that check for a modal form answer 5004, while the unchecked ones work as
  // usual.
  host_.SetModalFormShowing(true);
  EXPECT_EQ(Call(*plan, "TimeAnalyse").hr, S_OK);
  EXPECT_EQ(Call(*plan, "ResourceLevel").hr, S_OK);
  // Goes through CallMember directly because Get and Call are fixed to their own invoke kinds.
  EXPECT_EQ(CallMember(*plan, "AutoTimeAnalyse", InvokeKind::PropertyPut, {Variant::Bool(false)}).hr, S_OK);
  EXPECT_EQ(Get(*plan, "AutoTimeAnalyse").value, Variant::Bool(false));
  EXPECT_EQ(Get(*plan, "IsModified").value, Variant::Bool(true));
  // A plain getter can be among the checked members, so reading is not exempt from this guard.
  EXPECT_EQ(Get(*plan, "Path").hr, MakeInterfaceError(5004));
  EXPECT_EQ(Get(*plans_, "Count").hr, MakeInterfaceError(5004));
  host_.SetModalFormShowing(false);
}

TEST_F(PlanObjectTest, APlanHeldAfterItClosedRefusesEveryMember) {
  const Ref<Dispatch> plan = OpenSamplePlan();
  // The Ref keeps the automation object alive after its document is gone; what follows checks what
  // such an object answers.
  EXPECT_EQ(Call(*plan, "Close", {Variant::Bool(false)}).hr, S_OK);
  for (const char* member : {"Path", "IsModified", "AutoTimeAnalyse"}) {
    const InvokeResult gone = Get(*plan, member);
    EXPECT_EQ(gone.hr, MakeInterfaceError(6880)) << member;
    EXPECT_EQ(gone.error->description, "Error - This object doesn't belong to a valid plan.");
  }
  // Methods are refused like the getters above, before they touch the closed document.
  for (const char* member : {"TimeAnalyse", "ResourceLevel", "Save"})
    EXPECT_EQ(Call(*plan, member).hr, MakeInterfaceError(6880)) << member;
}

TEST_F(PlanObjectTest, DatesOfTheDayAndWorkingTime) {
  const Ref<Dispatch> plan = AddPlan();
  // A time in the middle of the day, so that dropping it makes a visible difference of half a day.
  const double noon = OleDateTime(2026, 3, 5, 12, 0).GetValue();
  EXPECT_EQ(Call(*plan, "DateFromDateTime", {Variant::Date(noon)}).value,
            Variant::Date(OleDateTime(2026, 3, 5).GetValue()));
  CBrenmoDoc& document = DocumentOf(*plan);
  std::string error;
  // The next counts assume one sub-unit a day; the plan is restructured only if it does not have
  // that already.
  ASSERT_TRUE(document.GetSubUnitsPerDay() == 1 || document.RestructureSubUnits(1, nullptr, error)) << error;
  // With a single sub-unit the whole day is number 1, whatever the time.
  EXPECT_EQ(Call(*plan, "SubUnitsFromDateTime", {Variant::Date(noon)}).value, Variant::I4(1));
  const Variant midnight = Variant::Date(OleDateTime(2026, 3, 5).GetValue());
  EXPECT_EQ(Call(*plan, "GetWorkingTime", {midnight, midnight}).value, Variant::I4(-1)) << "finish to start";
  // From here a sub-unit is one hour.
  ASSERT_TRUE(document.RestructureSubUnits(24, nullptr, error)) << error;
  // Sub-units count from 1: 14:30 falls after 14 full hours, so it lies in number 15.
  EXPECT_EQ(Call(*plan, "SubUnitsFromDateTime", {Variant::Date(OleDateTime(2026, 3, 5, 14, 30).GetValue())}).value,
            Variant::I4(15));
  const Variant later = Variant::Date(OleDateTime(2026, 3, 9, 8, 0).GetValue());
  // Leaving the kind out must give the same count as passing 2.
  EXPECT_EQ(Call(*plan, "GetWorkingTime", {Variant::Date(noon), later}).value,
            Call(*plan, "GetWorkingTime", {Variant::Date(noon), later, Variant::I4(2)}).value)
      << "finish to start by default";

  // Moves two days on from noon; at 24 sub-units a day the count back is 2 times 24, or 48.
  const Variant next = Call(*plan, "GetNextWorkingDate", {Variant::Date(noon), Variant::I4(2), Variant::I4(0)}).value;
  EXPECT_EQ(Call(*plan, "GetWorkingTime", {Variant::Date(noon), next, Variant::I4(0)}).value, Variant::I4(48));
  // Text that is no date fails while the arguments are converted, before any working time is
  // counted.
  EXPECT_EQ(Call(*plan, "GetWorkingTime", {Variant::Text("soon"), Variant::Date(noon)}).hr, DISP_E_TYPEMISMATCH);
  // Both dates lie outside the range, so the number of the error tells which one was looked at
  // first.
  const InvokeResult off = Call(*plan, "GetWorkingTime",
                                {Variant::Date(OleDateTime(2400, 1, 1).GetValue()), Variant::Date(1.0e7)});
  EXPECT_EQ(off.hr, MakeInterfaceError(1)) << "the first date is checked first";
}

TEST_F(PlanObjectTest, CommandsSettingsAndFieldNames) {
  const Ref<Dispatch> plan = OpenSamplePlan();
  // Passes three texts in each call; commands that need no second value get an empty one.
  const auto command = [&](const char* name, const char* data1, const char* data2 = "") {
    return Call(*plan, "Command", {Variant::Text(name), Variant::Text(data1), Variant::Text(data2)});
  };
  // A setter answers with empty text, so success shows in hr and in the read that follows.
  EXPECT_EQ(command("SETLINKCOLOR", "3", "255").value, Variant::Text(""));
  EXPECT_EQ(command("GETLINKCOLOR", "3").value, Variant::Text("255"));
  // strtol skips the blank, accepts the plus sign and stops at the x, which leaves 3.
  EXPECT_EQ(command("GETLINKCOLOR", " +3x").value, Variant::Text("255")) << "read as strtol reads";
  // Command names are case-sensitive, and an unknown one is no error: it succeeds with empty text.
  const InvokeResult lower = command("getlinkcolor", "3");
  EXPECT_EQ(lower.hr, S_OK);
  EXPECT_EQ(lower.value, Variant::Text(""));
  // A copy and not a reference, so that it still holds the old colours after the refused calls.
  const std::vector<ColourRef> colours = DocumentOf(*plan).LinkColours();
  // 256 and -1 are the first values outside the range at either end.
  EXPECT_EQ(command("SETLINKCOLOR", "256", "1").hr, MakeInterfaceError(5001));
  EXPECT_EQ(command("SETLINKCOLOR", "-1", "1").hr, MakeInterfaceError(5001));
  EXPECT_EQ(DocumentOf(*plan).LinkColours(), colours) << "no colour changed";

  EXPECT_EQ(Call(*plan, "SaveCustomSetting", {Variant::Text("D"), Variant::Text("Sec"), Variant::Text("E"),
                                             Variant::Text("7")}).hr,
            S_OK);
  // The section was saved as \"Sec\" and is found as \"sec\". The last argument differs from the
  // saved value, so a fallback to it would show.
  EXPECT_EQ(Call(*plan, "GetCustomSetting", {Variant::Text("D"), Variant::Text("sec"), Variant::Text("E"),
                                            Variant::Text("x")}).value,
            Variant::Text("7"));
  EXPECT_EQ(Call(*plan, "FieldDescription", {Variant::I4(2)}).value,
            Variant::Text(DocumentOf(*plan).GetTaskFields().GetField(2).LongName));
  EXPECT_EQ(Call(*plan, "FieldDescription", {Variant::I4(191)}).hr, MakeInterfaceError(5001));
  // The headless host's plans have no windows: no workspaces, no active view.
  const Ref<Dispatch> workspaces(Get(*plan, "Workspaces").value.ObjectValue());
  ASSERT_TRUE(workspaces);
  // The collection exists and is merely empty, while the active chart below is a null object.
  EXPECT_EQ(Get(*workspaces, "Count").value, Variant::I4(0));
  EXPECT_EQ(Get(*plan, "ActiveGanttChart").value.ObjectValue(), nullptr);
}

TEST_F(PlanObjectTest, EventsReachThePlansSinksAndShareTheirFlags) {
  const Ref<Dispatch> first = OpenSamplePlan();
  const std::filesystem::path secondFile = folder_ / "second.plan";
  // A file of its own gives the second plan a separate document.
  std::filesystem::copy_file(ObjectsSamplePlan(), secondFile);
  const Ref<Dispatch> second(Call(*plans_, "OpenPlan", {Variant::Text(secondFile.string())}).value.ObjectValue());
  const Ref<CountingPlanSink> firstSink = Advise<CountingPlanSink>(*first);
  const Ref<CountingPlanSink> secondSink = Advise<CountingPlanSink>(*second);
  // Analyses the second plan from within the first one's event, at the moment the shared flag is
  // set.
  firstSink->onAfterTimeAnalysis = [&] { Call(*second, "TimeAnalyse"); };
  EXPECT_EQ(Call(*first, "TimeAnalyse").hr, S_OK);
  EXPECT_EQ(firstSink->afterTimeAnalysis, 1);
  EXPECT_EQ(secondSink->afterTimeAnalysis, 0) << "the flag is shared by every plan";
  // Without the nested call the second plan's event comes through, which shows that the flag was
  // released after the first event.
  firstSink->onAfterTimeAnalysis = nullptr;
  EXPECT_EQ(Call(*second, "TimeAnalyse").hr, S_OK);
  EXPECT_EQ(secondSink->afterTimeAnalysis, 1);

  const Ref<OpenedPlanSink> appSink = MakeRef<OpenedPlanSink>();
  std::uint32_t cookie = 0;
  // Connected only now, so it hears the next opening and not the two before.
  ASSERT_EQ(app_->Events()->Advise(Ref<Dispatch>(appSink), cookie), S_OK);
  const std::filesystem::path other = folder_ / "other.plan";
  std::filesystem::copy_file(ObjectsSamplePlan(), other);
  ASSERT_EQ(Call(*plans_, "OpenPlan", {Variant::Text(other.string())}).hr, S_OK);
  ASSERT_NE(appSink->opened.Get(), nullptr);
  // Clients get the same object from the event as from the application, so they can compare the
  // two.
  EXPECT_EQ(appSink->opened.Get(), Get(*app_, "ActivePlan").value.ObjectValue());
}

TEST_F(PlanObjectTest, TheApplicationsPlanEventsReachThePlanFirst) {
  const Ref<Dispatch> plan = OpenSamplePlan();
  CBrenmoDoc& document = DocumentOf(*plan);
  ApplicationEventHub& hub = host_.EventHub();
  // Checked before a sink is connected, so the change below is due to that sink.
  EXPECT_FALSE(hub.HasRiskIterationListeners());
  const Ref<CountingPlanSink> sink = Advise<CountingPlanSink>(*plan);
  EXPECT_TRUE(hub.HasRiskIterationListeners()) << "a sink of the iteration events keeps the run on one thread";
  // The hub is fired by hand in the order of a run, so no risk analysis is needed to test the
  // routing.
  hub.FirePlanAfterRiskIteration(&document, 1);
  hub.FirePlanAfterRiskIteration(&document, 2);
  hub.FirePlanAfterRiskAnalysis(&document);
  hub.FirePlanAfterBuildImpactedRiskPlan(&document);
  hub.FirePlanAfterOpen(&document);
  // Both events arrived once each and in order.
  EXPECT_EQ(sink->iterations, (std::vector<int>{1, 2}));
  EXPECT_EQ(sink->afterRiskAnalysis, 1);
  EXPECT_EQ(sink->afterBuild, 1);
  EXPECT_EQ(sink->afterOpen, 1);
  document.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  EXPECT_EQ(sink->afterPlanModify, 1) << "from the document's modify hook";
  // Differs from the call above only in the third argument, which switches the modify events, so
  // the count stays at 1.
  document.SetModifiedAndUpdate(false, true, false, nullptr, 0);
  EXPECT_EQ(sink->afterPlanModify, 1) << "unless the caller leaves the modify events out";
  const int tasks = document.GetTaskCount();
  // A result of 0 or more means the task was inserted; a negative one would make the checks below
  // pointless.
  ASSERT_GE(document.InsertNewTask(nullptr, 0, true, nullptr, false, true), 0);
  EXPECT_EQ(document.GetTaskCount(), tasks + 1);
  EXPECT_EQ(sink->afterTaskAdd, 1);
  EXPECT_FALSE(sink->taskWasNothing) << "the event carries the new task's object";
}

}  // namespace
}  // namespace quel
