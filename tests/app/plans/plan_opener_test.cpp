/*
 * Drives a PlanOpener with plan files written into a temporary folder and checks what each call
 * leaves behind. The opener works on a PlanDocumentList, which is built on a RecentFileList, so
 * one call can be judged by the plan it returns, the open plans, the recent files, the messages
 * shown and the events raised. The tests cover native, foreign, broken and locked files, then new
 * plans from each template folder down to the blank plan. Where a question is expected, its answer
 * has to be scripted before the call that asks it.
 */
#include "app/plans/plan_opener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "app/plans/recent_file_list.h"
#include "app/string_ids.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_menus.h"
#include "document/plan_settings.h"
#include "model/dates/plan_dates.h"
#include "model/plan_texts.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// Keeps the events in the order they arrive and can veto an open through cancelOpen. The plan
// pointers own nothing and serve for comparing identity.
class RecordedOpenEvents final : public IPlanOpenEvents {
 public:
  void PlanBeforeOpen(const fs::path& path, bool& cancel) override {
    beforeOpen.push_back(path);
    // Assigned on every call, so the value the caller passed in never matters.
    cancel = cancelOpen;
  }
  void PlanAfterOpen(CBrenmoDoc& plan) override { afterOpen.push_back(&plan); }
  void PlanAfterCreate(CBrenmoDoc& plan) override { afterCreate.push_back(&plan); }

  bool cancelOpen = false;
  std::vector<fs::path> beforeOpen;
  std::vector<CBrenmoDoc*> afterOpen;
  std::vector<CBrenmoDoc*> afterCreate;
};

class PlanOpenerTest : public ::testing::Test {
 protected:
  PlanOpenerTest() {
    // All members are built before this body runs, so events exists here although it is declared
    // after opener.
    opener.SetEvents(&events);
    // Each setting gets a folder of its own, so a path read back in a test shows which setting was
    // used. The folders below start empty.
    Context().m_strProgramFolder = folder.path() / "program";
    Context().options.templatesPath = (folder.path() / "user-templates").string();
    Context().options.globalTemplatesPath = (folder.path() / "shared-templates").string();
    Context().options.planPath = (folder.path() / "plans").string();
    for (const char* sub : {"program/Samples", "user-templates", "shared-templates", "plans"})
      fs::create_directories(folder.path() / sub);
  }

  ApplicationContext& Context() { return test.Context(); }

  // A saved plan whose start and data date lie 100 days before today.
  fs::path WritePlan(const fs::path& path) {
    // The plan is local to this function and does not hold the file afterwards, unlike the holder
    // plans further down, which are kept on purpose.
    auto plan = test.MakeNewPlan();
    // Moves the saved dates into the past: if today is day 1000, the file says 900. A new plan
    // that merely kept its template's dates would then fail the comparison with Today().
    plan->PlanInfo().StartDate -= 100;
    plan->PlanInfo().TimeNow -= 100;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(plan->OnSaveDocument(path)) << path;
    return path;
  }

  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> texts;
    // The cast only gives this const method access to Prompt(); the requests are read and not
    // changed.
    for (const PromptRequest& request : const_cast<PlanOpenerTest*>(this)->test.Prompt().Shown())
      texts.push_back(request.text);
    return texts;
  }

  // Takes today from a fresh plan, so it is in the same day numbers as the dates it is compared
  // with.
  int Today() { return test.MakeNewPlan()->PlanInfo().StartDate; }

  // The order of these members matters: each one below uses those above it, and C++ builds them
  // from top to bottom and destroys them in reverse.
  DocumentTestContext test;
  TempDir folder;
  RecentFileList recent{&test.GetProfile()};
  PlanDocumentList plans{test.Context(), recent};
  PlanOpener opener{test.Context(), plans};
  RecordedOpenEvents events;
};

TEST_F(PlanOpenerTest, NativePlanOpensWithItsFolderAndEvents) {
  // The ending in capitals must still count as the native format, and the title must keep the
  // spelling of the file name.
  const fs::path file = WritePlan(folder.path() / "plans" / "Bridge.PLAN");
  CBrenmoDoc* plan = opener.OpenDocumentFile(file);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetTitle(), "Bridge.PLAN");
  // The stored value is the folder without the file name. The "?" default makes a missing entry
  // fail instead of passing unnoticed.
  EXPECT_EQ(plan->GetPlanDataValue("PLAN", "Paths", "LastSavedPath", "?"), (folder.path() / "plans").string());
  EXPECT_EQ(events.beforeOpen, std::vector<fs::path>{file});
  EXPECT_EQ(events.afterOpen, std::vector<CBrenmoDoc*>{plan});
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{file.string()});
  EXPECT_TRUE(plans.Contains(plan));
}

TEST_F(PlanOpenerTest, OtherFormatsGoToTheImportWithoutBeforeOpen) {
  // A missing foreign file gives null without a message. The same call for a file that exists,
  // with no importer set, gives exactly one message that names the ending.
  EXPECT_EQ(opener.OpenDocumentFile(folder.path() / "missing.xer"), nullptr);
  EXPECT_TRUE(ShownTexts().empty());
  std::ofstream(folder.path() / "a.xer") << "%T PROJECT";
  EXPECT_EQ(opener.OpenDocumentFile(folder.path() / "a.xer"), nullptr);
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("\".xer\" files is not available"), std::string::npos) << ShownTexts()[0];

  std::vector<fs::path> imported;
  // Once set, the importer takes the place of the message. It is called for a.mpp but not for
  // missing.mpp, so the opener checks that the file exists before it hands the path over.
  opener.SetImporter([&](const fs::path& path) -> CBrenmoDoc* {
    imported.push_back(path);
    return nullptr;
  });
  EXPECT_EQ(opener.OpenDocumentFile(folder.path() / "missing.mpp"), nullptr);
  std::ofstream(folder.path() / "a.mpp") << "x";
  EXPECT_EQ(opener.OpenDocumentFile(folder.path() / "a.mpp"), nullptr);
  EXPECT_EQ(imported, std::vector<fs::path>{folder.path() / "a.mpp"});
  EXPECT_TRUE(events.beforeOpen.empty());
  EXPECT_TRUE(plans.Plans().empty());
}

TEST_F(PlanOpenerTest, ViewFilesAndCancelledOpensOpenNothing) {
  const fs::path file = WritePlan(folder.path() / "plans" / "a.plan");
  // A view file is turned away before the before-open event is raised, again with its ending in
  // capitals.
  EXPECT_EQ(opener.OpenDocumentFile(folder.path() / "a.VUE"), nullptr);
  EXPECT_TRUE(events.beforeOpen.empty());

  events.cancelOpen = true;
  EXPECT_EQ(opener.OpenDocumentFile(file), nullptr);
  // The event did arrive once; the veto came after it and left neither an open plan nor a recent
  // file.
  EXPECT_EQ(events.beforeOpen.size(), 1u);
  EXPECT_TRUE(recent.Entries().empty());
  EXPECT_TRUE(plans.Plans().empty());
}

TEST_F(PlanOpenerTest, AFailedOpenClosesItsDocumentAndStopsNoOther) {
  const fs::path first = WritePlan(folder.path() / "plans" / "first.plan");
  const fs::path broken = folder.path() / "plans" / "broken.plan";
  std::ofstream(broken) << "not a plan at all";
  const fs::path last = WritePlan(folder.path() / "plans" / "last.plan");

  std::vector<CBrenmoDoc*> opened;
  for (const fs::path& path : {first, broken, last}) opened.push_back(opener.OpenDocumentFile(path));
  EXPECT_NE(opened[0], nullptr);
  EXPECT_EQ(opened[1], nullptr);
  EXPECT_NE(opened[2], nullptr);
  // Three files were tried and two plans remain, so the document begun for the broken file was
  // taken out of the list again.
  EXPECT_EQ(plans.Plans().size(), 2u);
  // Newest first, and the broken file was not entered.
  EXPECT_EQ(recent.Entries(), (std::vector<std::string>{last.string(), first.string()}));
}

TEST_F(PlanOpenerTest, APlanInUseOpensAsACopyRenamedInItsFileNameOnly) {
  // Folder and file share the name Bridge on purpose: a rename that replaced text in the whole
  // path would also change the folder and miss the path expected below.
  const fs::path file = folder.path() / "Bridge" / "Bridge.plan";
  fs::create_directories(file.parent_path());
  auto holder = test.MakeNewPlan();
  ASSERT_TRUE(holder->OnSaveDocument(file));  // keeps the file's lock
  test.Prompt().Script(PromptResult::Yes);    // open a copy

  CBrenmoDoc* plan = opener.OpenDocumentFile(file);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetTitle(), "Copy of Bridge.plan");
  EXPECT_EQ(plan->GetPathName(), folder.path() / "Bridge" / "Copy of Bridge.plan");
  EXPECT_FALSE(plan->IsOpenedAsCopy());
  // The recent files get the plan the user asked for, not the copy made from it.
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{file.string()});
}

TEST_F(PlanOpenerTest, ACopyOfASampleGoesToThePlansFolder) {
  const fs::path file = folder.path() / "program" / "Samples" / "Demo.plan";
  auto holder = test.MakeNewPlan();
  // As in the test above, holder stays alive and keeps the file in use, which brings up the
  // question answered by Yes.
  ASSERT_TRUE(holder->OnSaveDocument(file));
  test.Prompt().Script(PromptResult::Yes);

  CBrenmoDoc* plan = opener.OpenDocumentFile(file);
  ASSERT_NE(plan, nullptr);
  const fs::path plansFolder = folder.path() / "plans";
  // A copy normally lands beside its original; for a file in the program's Samples folder it goes
  // to planPath instead, and the saved path and current folder follow it.
  EXPECT_EQ(plan->GetPathName(), plansFolder / "Copy of Demo.plan");
  EXPECT_EQ(plan->GetPlanDataValue("PLAN", "Paths", "LastSavedPath", "?"), plansFolder.string());
  EXPECT_EQ(Context().options.currentPlanFolder, plansFolder.string());
}

TEST_F(PlanOpenerTest, NewPlanTakesTheUserTemplateAsAnUntitledPlanStartingToday) {
  WritePlan(folder.path() / "user-templates" / kNewPlanTemplateName);
  // An entry that is already there lets the test see both faults: a template added to the list and
  // an existing entry removed.
  recent.Add("/elsewhere/kept.plan");

  CBrenmoDoc& first = opener.NewPlan();
  CBrenmoDoc& second = opener.NewPlan();
  EXPECT_EQ(first.GetTitle(), "Untitled Plan 1");
  EXPECT_EQ(second.GetTitle(), "Untitled Plan 2");
  EXPECT_TRUE(second.GetPathName().empty());
  // The template's dates lie 100 days back, so equality here proves that start, data date and the
  // date settings were all moved to today.
  EXPECT_EQ(second.PlanInfo().StartDate, Today());
  EXPECT_EQ(second.PlanInfo().TimeNow, Today());
  EXPECT_EQ(second.GetDates().Settings().dataDate, Today());
  EXPECT_EQ(second.GetPlanDataValue("PLAN", "Paths", "LastSavedPath", ""), "");
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{"/elsewhere/kept.plan"});
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_FALSE(opener.IsOpeningTemplate());
}

TEST_F(PlanOpenerTest, NewPlanFallsBackToTheSharedTemplateWithoutAMessage) {
  WritePlan(folder.path() / "shared-templates" / kNewPlanTemplateName);
  CBrenmoDoc& plan = opener.NewPlan();
  EXPECT_EQ(plan.GetTitle(), "Untitled Plan 1");
  EXPECT_TRUE(ShownTexts().empty());
  // The absent user template raises no event; the only one comes from the shared template.
  EXPECT_EQ(events.beforeOpen.size(), 1u);
}

TEST_F(PlanOpenerTest, NewPlanFallsBackToTheProgramFolderWithAMessage) {
  WritePlan(folder.path() / "program" / kNewPlanTemplateName);
  opener.NewPlan();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{LoadResString(kStrProgramTemplateUsed)});
  EXPECT_EQ(plans.Plans().size(), 1u);
}

TEST_F(PlanOpenerTest, WithoutAnyTemplateABlankPlanFollowsItsMessage) {
  recent.Add("/elsewhere/kept.plan");
  CBrenmoDoc& plan = opener.NewPlan();
  // The order counts: the program folder's template is announced first, and only when that fails
  // too does the blank plan's message follow.
  EXPECT_EQ(ShownTexts(),
            (std::vector<std::string>{LoadResString(kStrProgramTemplateUsed), LoadResString(kStrBlankPlanCreated)}));
  EXPECT_EQ(plan.GetTitle(), "Untitled Plan 1");
  EXPECT_EQ(plan.PlanInfo().StartDate, Today());
  EXPECT_EQ(events.afterCreate, std::vector<CBrenmoDoc*>{&plan});
  // A failed template open leaves the recent files alone.
  EXPECT_EQ(recent.Entries(), std::vector<std::string>{"/elsewhere/kept.plan"});
  // The failed attempt at a template leaves no document beside the blank one.
  EXPECT_EQ(plans.Plans().size(), 1u);
}

TEST_F(PlanOpenerTest, NewPlanCarriesTheDefaultGraphSettingsThatExist) {
  WritePlan(folder.path() / "user-templates" / kNewPlanTemplateName);
  const fs::path appData = folder.path() / "appdata";
  fs::create_directories(appData);
  std::ofstream(appData / "TornadoGraphDefaultSettings.xml") << "<Tornado Bars=\"12\"/>";
  // The folder must be known before NewPlan, which picks up the defaults. Only the tornado file
  // exists, so the histogram text stays empty rather than failing the new plan.
  opener.SetAppDataFolder(appData);

  CBrenmoDoc& plan = opener.NewPlan();
  EXPECT_NE(plan.GetPlanTexts().GetPlanData("TORNADO").find("Bars=\"12\""), std::string::npos);
  EXPECT_EQ(plan.GetPlanTexts().GetPlanData("HISTOGRAM"), "");
}

TEST_F(PlanOpenerTest, ClosingAModifiedPlanAsksAndCancelKeepsItOpen) {
  CBrenmoDoc& plan = opener.NewBlankPlan();
  // Without the flag there would be no unsaved change to ask about.
  plan.SetModifiedFlag(true);
  test.Prompt().Script(PromptResult::Cancel);
  EXPECT_FALSE(plans.Close(plan));
  EXPECT_EQ(plans.Plans().size(), 1u);
  // Cancel made Close return false and kept the plan; No lets the second Close finish and empties
  // the list.
  test.Prompt().Script(PromptResult::No);
  EXPECT_TRUE(plans.Close(plan));
  EXPECT_TRUE(plans.Plans().empty());
}

TEST_F(PlanOpenerTest, CreatedAndOpenedPlansListTheSavedDefinitions) {
  const fs::path others = folder.path() / "others";
  fs::create_directories(others);
  Context().options.otherPath = others.string();
  // The file has to be in place before the plans are made, since each lists the definitions when
  // it is created or opened.
  std::ofstream(others / "Mine.qrt") << "x";
  CBrenmoDoc& created = opener.NewBlankPlan();
  ASSERT_EQ(created.GetDefinitionMenus().quickRisks.Entries().size(), 1u);
  EXPECT_EQ(*created.GetDefinitionMenus().quickRisks.FindFile(kQuickRiskMenuFirstId), others / "Mine.qrt");
  CBrenmoDoc* opened = opener.OpenDocumentFile(WritePlan(folder.path() / "plans" / "Bridge.plan"));
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(opened->GetDefinitionMenus().quickRisks.Entries().size(), 1u);
}

}  // namespace
}  // namespace quel
