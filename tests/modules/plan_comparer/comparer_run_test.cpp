// A comparison run from Launch: the checks of the open plans, the dialog's
// rules over the real object model, the settings it keeps, and the plan the
// run opened closed again.
#include <fstream>
#include <iterator>

#include "tests/modules/plan_comparer/comparer_fixture.h"

namespace quel::comparer {
namespace {

// Runs the comparer from Launch to its end and checks what the user saw and which plans are still
// open. The tests save plans through the fixture and, where the run gets as far as the dialog, put
// the user's actions into windows_.onDialog, which runs inside the Launch call. Messages, dialog
// and report counts, stored settings and the Plans count then show how far the run went. FileBytes
// reads a plan file unchanged, without newline translation, so a test can prove that closing a
// plan wrote nothing to it.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ComparerTest, MoreThanTwoPlansOpenIsTheOnlyThingShown) {
  for (const char* name : {"a.plan", "b.plan", "c.plan"}) MakeSavedPlan(name, name, {{"A1", "Task"}});
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"There are more than two plans open.\n\nPlease close all plans "
                                                 "except the two plans you wish to compare."});
  EXPECT_EQ(prompt_->Shown().front().caption, "Compare Plans");
  EXPECT_EQ(prompt_->Shown().front().buttons, PromptButtons::Ok);
  EXPECT_EQ(windows_.dialogs, 0);
  // The early exit must also leave the wait pointer off.
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(ComparerTest, APlanNeverSavedIsTheOnlyThingShown) {
  MakeSavedPlan("a.plan", "A", {});
  // Added without SaveAs, so this plan has no file name. It is the second open plan, which keeps
  // the run below the limit of two and lets it reach the file name check.
  GetObjectValue(*Plans(), "Add");
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Both plans must have file names before the compare can be run. "
                                                 "Save the plans to a file and re-run."});
  EXPECT_EQ(windows_.dialogs, 0);
}

TEST_F(ComparerTest, WithOnePlanTheDialogOffersOpenAndCompareNeedsASecondPlan) {
  MakeSavedPlan("a.plan", "A", {});
  // Starts as true, so the check after Launch also fails if the dialog script never ran.
  bool compared = true;
  windows_.onDialog = [&](ComparePlansDialog& dialog) {
    EXPECT_TRUE(dialog.OpenEnabled());
    EXPECT_EQ(dialog.ComparePlanText(), "");
    EXPECT_EQ(dialog.BasePlanText(), Path("a.plan").string());
    compared = dialog.Compare();
  };
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_FALSE(compared);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Please open a plan to compare the base plan with"});
  EXPECT_EQ(windows_.reports, 0);
}

TEST_F(ComparerTest, TheOpenCommandChecksTheChosenFile) {
  MakeSavedPlan("a.plan", "A", {});
  // Another letter case is another file here, and passes the check.
  std::filesystem::copy_file(Path("a.plan"), Path("A.plan"));
  struct Case {
    std::string file;
    const char* message;
    bool opened;
  };
  // The empty path stands for a file dialog closed without a choice: no message, and Open stays
  // enabled. The missing and the already open file each give one message and also leave Open
  // enabled. Only the last case adds a plan to the list and disables Open.
  const std::vector<Case> cases = {
      {"", nullptr, false},
      {Path("missing.plan").string(), "Invalid file please try again", false},
      {Path("a.plan").string(), "Plan is already open, please choose another", false},
      {Path("A.plan").string(), nullptr, true},
  };
  for (const Case& c : cases) {
    // A new prompt for each case keeps Messages() to that case alone. The host holds a raw
    // pointer, so it must be pointed at the new prompt before the old one is used again.
    prompt_ = std::make_shared<ScriptedPrompt>();
    moduleHost_.prompt = prompt_.get();
    chosenFile_ = c.file;
    std::vector<std::string> listed;
    bool openAfter = true;
    windows_.onDialog = [&](ComparePlansDialog& dialog) {
      dialog.Open();
      listed = dialog.PlanList();
      openAfter = dialog.OpenEnabled();
      dialog.Cancel();
    };
    EXPECT_EQ(Launch().hr, S_OK) << c.file;
    EXPECT_EQ(Messages(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.file;
    EXPECT_EQ(listed.size(), c.opened ? 2u : 1u) << c.file;
    EXPECT_EQ(openAfter, !c.opened) << c.file;
    // A plan the run opened is closed again when it ends.
    EXPECT_EQ(GetLong(*Plans(), "Count"), 1) << c.file;
  }
  // The file dialog was asked once per case, even when no file came back. The check is fatal
  // because front() needs an entry.
  ASSERT_EQ(fileRequests_.size(), cases.size());
  EXPECT_EQ(fileRequests_.front().title, "Open");
  EXPECT_EQ(fileRequests_.front().filterName, "Quellarion Plan (*.plan)");
}

TEST_F(ComparerTest, AFileTheProgramCannotOpenStillUsesTheOpenCommand) {
  MakeSavedPlan("a.plan", "A", {});
  // The temporary stream is destroyed at the end of this statement, so the text is on disk before
  // Launch reads it.
  std::ofstream(Path("broken.plan")) << "not a plan";
  chosenFile_ = Path("broken.plan").string();
  windows_.onDialog = [&](ComparePlansDialog& dialog) {
    dialog.Open();
    // The command counts as used although no plan was added: the list still holds one entry and
    // Compare still refuses.
    EXPECT_FALSE(dialog.OpenEnabled());
    EXPECT_EQ(dialog.PlanList().size(), 1u);
    EXPECT_EQ(dialog.ComparePlanText(), "");
    EXPECT_FALSE(dialog.Compare());
    dialog.Cancel();
  };
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(Messages().back(), "Please open a plan to compare the base plan with");
  EXPECT_EQ(GetLong(*Plans(), "Count"), 1);
}

TEST_F(ComparerTest, WithTwoPlansTheActiveIsTheBaseAndChoosingTheOtherSwapsThem) {
  MakeSavedPlan("a.plan", "A", {});
  MakeSavedPlan("b.plan", "B", {});
  const std::string a = Path("a.plan").string();
  const std::string b = Path("b.plan").string();
  windows_.onDialog = [&](ComparePlansDialog& dialog) {
    EXPECT_FALSE(dialog.OpenEnabled());
    EXPECT_EQ(dialog.PlanList(), (std::vector<std::string>{a, b}));
    // b.plan was saved last and is the active plan, which makes it the base, while the list keeps
    // the order of opening.
    EXPECT_EQ(dialog.BasePlanText(), b);
    EXPECT_EQ(dialog.ComparePlanText(), a);
    dialog.ChooseBasePlan(a);
    EXPECT_EQ(dialog.BasePlanText(), a);
    EXPECT_EQ(dialog.ComparePlanText(), b);
    // Text that matches no listed plan is ignored, and the base chosen before it stays.
    dialog.ChooseBasePlan("typed into the box");
    EXPECT_EQ(dialog.BasePlanText(), a);
    dialog.Cancel();
  };
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(windows_.dialogs, 1);
  EXPECT_EQ(windows_.reports, 0);
  EXPECT_EQ(GetLong(*Plans(), "Count"), 2) << "a run that opened no plan closes none";
}

TEST_F(ComparerTest, CompareStoresAll21ChoicesAndOnlyYesTicksABox) {
  MakeSavedPlan("a.plan", "A", {});
  MakeSavedPlan("b.plan", "B", {});
  // The default "unset" tells a key that was never stored apart from one stored as "NO".
  const auto setting = [this](const char* section, const char* key) {
    return GetText(App(), "GetModuleSetting",
                   {Variant::Text("ComparePlans"), Variant::Text(section), Variant::Text(key), Variant::Text("unset")});
  };
  // First run: nothing stored, every box clear; Cancel stores nothing.
  windows_.onDialog = [](ComparePlansDialog& dialog) {
    for (std::size_t i = 0; i < kCategoryCount; ++i) EXPECT_FALSE(dialog.Checked(i)) << i;
    // Ticked before Cancel so that there is a change for Cancel to drop.
    dialog.SetChecked(0, true);
    dialog.Cancel();
  };
  Launch();
  EXPECT_EQ(setting("Plan", "StartDate"), "unset");

  CompareWith({CompareCategory::PlanEscalution, CompareCategory::ParentTask});
  Launch();
  EXPECT_EQ(setting("Plan", "PlanEscalution"), "YES");
  EXPECT_EQ(setting("Plan", "PlanEscalutionVal"), "NO");
  EXPECT_EQ(setting("Task", "Parent_Task"), "YES");
  EXPECT_EQ(setting("Task", "RiskResources"), "NO");
  for (const CategoryInfo& category : kCompareCategories)
    EXPECT_NE(setting(std::string(category.section).c_str(), std::string(category.key).c_str()), "unset")
        << category.key;

  // Stored directly in lower case to show that reading is case-sensitive: "yes" leaves the box
  // clear, while the "YES" kept from the run before still ticks its own.
  CallMethod(App(), "SaveModuleSetting",
             {Variant::Text("ComparePlans"), Variant::Text("Task"), Variant::Text("Parent_Task"), Variant::Text("yes")});
  windows_.onDialog = [](ComparePlansDialog& dialog) {
    EXPECT_TRUE(dialog.Checked(IndexOf(CompareCategory::PlanEscalution)));
    EXPECT_FALSE(dialog.Checked(IndexOf(CompareCategory::ParentTask)));
    dialog.Cancel();
  };
  Launch();
}

TEST_F(ComparerTest, ThePlanTheRunOpenedIsClosedWithoutSavingAndTheOthersStay) {
  MakeSavedPlan("b.plan", "B", {{"A1", "Old"}});
  // b.plan has to exist on disk without being open, so it is closed again before a.plan is made.
  // Item counts from 1.
  CallMethod(*GetObjectValue(*Plans(), "Item", {Variant::I4(1)}), "Close", {Variant::Bool(false)});
  MakeSavedPlan("a.plan", "A", {{"A1", "Old"}});
  const std::string before = FileBytes(Path("b.plan"));
  chosenFile_ = Path("b.plan").string();
  windows_.onDialog = [this](ComparePlansDialog& dialog) {
    dialog.Open();
    // The opened plan is changed meanwhile: closing it must not save that.
    const Ref<Dispatch> opened = GetObjectValue(*Plans(), "Item", {Variant::I4(2)});
    PutValue(*GetObjectValue(*GetObjectValue(*opened, "Tasks"), "Item", {Variant::I4(1)}), "Description",
             {Variant::Text("Changed")});
    EXPECT_TRUE(dialog.Compare());
  };
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(windows_.reports, 1);
  // Fatal, because the next line asks for item 1. The plan left must be a.plan, the one that was
  // open before the run.
  ASSERT_EQ(GetLong(*Plans(), "Count"), 1);
  EXPECT_EQ(GetText(*GetObjectValue(*Plans(), "Item", {Variant::I4(1)}), "Path"), Path("a.plan").string());
  EXPECT_EQ(FileBytes(Path("b.plan")), before);
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(ComparerTest, CancelClosesOnlyThePlanTheRunOpened) {
  MakeSavedPlan("b.plan", "B", {});
  CallMethod(*GetObjectValue(*Plans(), "Item", {Variant::I4(1)}), "Close", {Variant::Bool(false)});
  MakeSavedPlan("a.plan", "A", {});
  chosenFile_ = Path("b.plan").string();
  windows_.onDialog = [this](ComparePlansDialog& dialog) {
    dialog.Open();
    EXPECT_EQ(GetLong(*Plans(), "Count"), 2);
    dialog.Cancel();
  };
  EXPECT_EQ(Launch().hr, S_OK);
  ASSERT_EQ(GetLong(*Plans(), "Count"), 1);
  EXPECT_EQ(GetText(*GetObjectValue(*Plans(), "Item", {Variant::I4(1)}), "Path"), Path("a.plan").string());

  // Two plans the user opened: Cancel leaves both.
  MakeSavedPlan("c.plan", "C", {});
  windows_.onDialog = [](ComparePlansDialog& dialog) { dialog.Cancel(); };
  EXPECT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(GetLong(*Plans(), "Count"), 2);
  EXPECT_EQ(windows_.reports, 0);
}

TEST_F(ComparerTest, ARefusedCallEndsTheRunWithTheProgramsCodeAndNothingShown) {
  MakeSavedPlan("a.plan", "A", {});
  MakeSavedPlan("b.plan", "B", {});
  windows_.onDialog = [this](ComparePlansDialog& dialog) {
    EXPECT_TRUE(dialog.Compare());
    // Raised only after Compare has accepted, so the dialog itself works and the program refuses a
    // call that the run makes later.
    host_.SetModalFormShowing(true);
  };
  const InvokeResult result = Launch();
  // Lowered before the checks, since the Count call below goes through the same object model.
  host_.SetModalFormShowing(false);
  // HRESULT is signed, so it is cast before being compared with a literal whose top bit is set.
  EXPECT_EQ(static_cast<std::uint32_t>(result.hr), 0x8004138Cu);
  ASSERT_TRUE(result.error);
  EXPECT_FALSE(result.error->description.empty());
  EXPECT_EQ(windows_.reports, 0);
  EXPECT_FALSE(host_.WaitPointer());
  EXPECT_EQ(GetLong(*Plans(), "Count"), 2);
}

}  // namespace
}  // namespace quel::comparer
