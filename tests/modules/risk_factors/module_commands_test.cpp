// The module's command dispatch, its version requirement, its settings and
// options, its listener and the "assign" command, on the headless
// program's real object model.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "automation/plans/ccom_plan.h"
#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/options_form.h"
#include "tests/modules/risk_factors/module_plan_fixture.h"

namespace quel::riskfactors {
namespace {

using ModuleCommandsTest = ModulePlanTest;

// The required product is 1, and a higher one is refused just like a lower one. After that the
// first part that differs decides: 8.1.0 meets 8.0.100 because minor 1 is above 0, whatever the
// build; 8.0.99 misses by one build, and 7.9.900 fails on the major number.
TEST(HostVersionRequirement, ComparesProductThenEachPart) {
  struct Case {
    HostVersion host;
    bool met;
  };
  for (const Case& c : {Case{{1, 8, 7, 12}, true}, Case{{1, 8, 0, 100}, true}, Case{{1, 9, 0, 0}, true},
                        Case{{1, 8, 1, 0}, true}, Case{{1, 7, 9, 900}, false}, Case{{1, 8, 0, 99}, false},
                        Case{{0, 9, 9, 999}, false}, Case{{2, 9, 0, 0}, false}})
    EXPECT_EQ(MeetsHostVersion(c.host, 8, 0, 100), c.met)
        << c.host.product << " " << c.host.major << "." << c.host.minor << "." << c.host.build;
  EXPECT_EQ(HostVersionMessage(8, 0, 100),
            "This functionality requires Varendel Risk Analysis version 8.0.100 or later.\r\n\r\n"
            "Please upgrade to the latest version or contact your administrator.");
}

TEST_F(ModuleCommandsTest, RunsCommandWordsInAnyCase) {
  struct Case {
    const char* word;
    const char* ran;
  };
  for (const Case& c : {Case{"Show", "show"}, Case{"SAVE", "save"}, Case{"Load", "load"}, Case{"foo", ""},
                        Case{"edits", ""}}) {
    // A new module for each word, so the last command of an earlier word cannot pass for this
    // one's.
    module_ = MakeRef<clsRiskFactorsModule>(Ref<Dispatch>(app_));
    module_->SetUi(ui_);
    module_->RunCommand(c.word);
    EXPECT_EQ(module_->LastCommand(), c.ran) << c.word;
  }
  // Only save and load ask for a file, in the order in which the words ran. The unknown words open
  // no dialog, and they do not fall back to the chooser either.
  EXPECT_EQ(ui_->dialogs, (std::vector<std::string>{"Save Risk Factors and Assignments",
                                                     "Load Risk Factors and Assignments"}));
  EXPECT_EQ(ui_->chooserShown, 0);
}

TEST_F(ModuleCommandsTest, AnEmptyWordAsksTheChooser) {
  ui_->chosenCommand = "edit";
  // The word is already chosen while the answer is Cancel, so the test shows that the answer
  // decides and not the choice.
  ui_->chooserOk = false;
  module_->RunCommand("");
  EXPECT_EQ(ui_->chooserShown, 1);
  EXPECT_EQ(module_->LastCommand(), "") << "Cancel runs nothing";
  ui_->chooserOk = true;
  module_->RunCommand("");
  EXPECT_EQ(module_->LastCommand(), "edit") << "an untouched OK runs the first word";
  EXPECT_TRUE(module_->ShowRiskFactorEditor());
}

TEST_F(ModuleCommandsTest, TheRunningProgramMeetsTheRequirementOnceStarted) {
  EXPECT_TRUE(module_->RequireHostVersion(8, 0, 100, true));
  EXPECT_TRUE(ui_->shown.empty());
  // Version 99 is refused by a started program as well. The last argument says whether a refusal
  // shows the message.
  EXPECT_FALSE(module_->RequireHostVersion(99, 0, 0, false));
  EXPECT_TRUE(ui_->shown.empty()) << "no message without the flag";
  // Product 0 fails at the first comparison, so the options command is refused although the same
  // program met 8.0.100 above.
  host_.EventHub().SetStartupComplete(false);
  module_->RunCommand("options");
  ASSERT_EQ(ui_->Texts(), (std::vector<std::string>{HostVersionMessage(8, 0, 100)}))
      << "a program still starting reports product 0";
  // Had the window opened on the default settings, option 2 would have been recorded here.
  EXPECT_EQ(ui_->optionsOpened.option, 0) << "the options window did not open";
}

TEST_F(ModuleCommandsTest, SettingsReadTheirDefaultsAndWriteText) {
  // The settings class reads and writes through the live Application, and the values come back as
  // text apart from the iterations flag.
  ModuleSettings settings(*app_);
  EXPECT_EQ(settings.GetOptionSetting(), "2");
  EXPECT_FALSE(settings.GetShowIterations());
  EXPECT_EQ(settings.GetAssignView(), "1");
  EXPECT_EQ(settings.GetDialogTop(), "180");
  EXPECT_EQ(settings.GetDialogLeft(), "20.25");
  EXPECT_EQ(settings.GetCalculationOption(), "1");
  // The default location is built from the program folder, which the fixture points at its
  // temporary folder. The comparison is between paths, so it does not depend on how separators
  // were joined.
  EXPECT_EQ(std::filesystem::path(settings.GetFileLocation()), folder_ / "Samples" / "SampleRiskFactors.xml");

  settings.SaveShowIterations(true);
  EXPECT_TRUE(settings.GetShowIterations());
  // Writes the setting past the settings class, in lower case, to show that a value other than the
  // exact stored form reads as false.
  CallMember(*app_, "SaveModuleSetting", InvokeKind::Method,
             {Variant::Text("RiskFactors"), Variant::Text("RiskFactors"), Variant::Text("ShowIterations"),
              Variant::Text("true")});
  EXPECT_FALSE(settings.GetShowIterations()) << "only the exact text counts";
  settings.SaveOptionSetting("3");
  settings.SaveDialogTop("1200");
  EXPECT_EQ(settings.GetOptionSetting(), "3");
  EXPECT_EQ(settings.GetDialogTop(), "1200");
  // Asking the Application directly shows that the value was stored there and not just remembered
  // by the settings object.
  EXPECT_EQ(CallMember(*app_, "GetModuleSetting", InvokeKind::Method,
                       {Variant::Text("RiskFactors"), Variant::Text("RiskFactors"), Variant::Text("Top"),
                        Variant::Text("")})
                .value,
            Variant::Text("1200"))
      << "kept by the program under the module's name";
}

TEST_F(ModuleCommandsTest, OptionsOpenOnTheDefaultsAndCancelStoresNothing) {
  // The script plays the user: it edits the form and returns false for Cancel. The form is
  // recorded as it opened, before these edits, so the checks below still see option 2 and not the
  // selected 1.
  ui_->onOptions = [](OptionsForm& form, const OptionsActions&) {
    form.SelectOption(1);
    form.fileName = "/elsewhere.xml";
    form.showIterations = true;
    return false;
  };
  module_->RunCommand("options");
  EXPECT_EQ(ui_->optionsOpened.option, 2);
  EXPECT_FALSE(ui_->optionsOpened.fileControlsEnabled);
  EXPECT_FALSE(ui_->optionsOpened.showIterations);
  EXPECT_EQ(std::filesystem::path(ui_->optionsOpened.fileName), folder_ / "Samples" / "SampleRiskFactors.xml");
  ModuleSettings settings(*app_);
  EXPECT_EQ(settings.GetOptionSetting(), "2");
  EXPECT_FALSE(settings.GetShowIterations());
  // GetFileLocation would hide a missing value behind its default. Reading with a default of
  // "unset" proves that nothing was written.
  EXPECT_EQ(CallMember(*app_, "GetModuleSetting", InvokeKind::Method,
                       {Variant::Text("RiskFactors"), Variant::Text("RiskFactors"), Variant::Text("FileLocation"),
                        Variant::Text("unset")})
                .value,
            Variant::Text("unset"));
}

TEST_F(ModuleCommandsTest, OptionsOkStoresTheChoiceAndABrowsedFile) {
  const std::filesystem::path chosen = folder_ / "Samples" / "Mine.xml";
  std::ofstream(chosen) << "<RiskFactors/>";
  // The two file dialogs get these paths in turn. The first names no existing file, so the form
  // must keep its name; the second was created above and is taken.
  ui_->paths = {(folder_ / "missing.xml").string(), chosen.string()};
  ui_->onOptions = [](OptionsForm& form, const OptionsActions& actions) {
    // Option 1 is the one that uses a file: choosing it enables the file controls, which were
    // disabled under option 2.
    form.SelectOption(1);
    EXPECT_TRUE(form.fileControlsEnabled);
    const std::string before = form.fileName;
    actions.browse();
    EXPECT_EQ(form.fileName, before) << "a file that does not exist is not taken";
    actions.browse();
    form.showIterations = true;
    return true;
  };
  module_->RunCommand("options");
  ModuleSettings settings(*app_);
  EXPECT_EQ(settings.GetOptionSetting(), "1");
  EXPECT_EQ(settings.GetFileLocation(), chosen.string());
  EXPECT_TRUE(settings.GetShowIterations());
  EXPECT_EQ(ui_->dialogs, (std::vector<std::string>{"Risk Factors", "Risk Factors"}));

  OptionsForm none;
  // No option matches 7, so the form opens with 0 selected and its file controls enabled. Storing
  // that form writes an empty text, which then counts as a set value: reading gives the empty text
  // and not the default 2.
  settings.SaveOptionSetting("7");
  none.Open(settings);
  EXPECT_EQ(none.option, 0) << "an unknown value selects no option";
  EXPECT_TRUE(none.fileControlsEnabled);
  none.Store(settings);
  EXPECT_EQ(settings.GetOptionSetting(), "") << "stored empty when none is selected";
}

TEST_F(ModuleCommandsTest, HelpOpensThePageOrSaysItCannot) {
  // There is no Help folder yet, so the page does not exist and the user gets a message instead of
  // a page.
  ShowHelpTopic(*ui_, folder_.string(), kOptionsHelpTopic);
  EXPECT_TRUE(ui_->pages.empty());
  EXPECT_EQ(ui_->Texts(), (std::vector<std::string>{"There was a problem opening the Risk Factors on-line help.\r\n"
                                                     "Please contact Support for assistance."}));
  std::filesystem::create_directories(folder_ / "Help");
  std::ofstream(folder_ / "Help" / kOptionsHelpTopic) << "<html></html>";
  ShowHelpTopic(*ui_, folder_.string(), kOptionsHelpTopic);
  EXPECT_EQ(ui_->pages, (std::vector<std::string>{(folder_ / "Help" / kOptionsHelpTopic).string()}));
  // The count is still that of the first call, so opening the page added no message.
  EXPECT_EQ(ui_->shown.size(), 1u);
}

TEST_F(ModuleCommandsTest, TheListenerStartsOnceAndStopsForGood) {
  const std::size_t before = host_.EventHub().ListenerCount();
  module_->LaunchStartQuellarion();
  module_->LaunchStartQuellarion();
  EXPECT_TRUE(module_->IsListening());
  host_.EventHub().FirePlanBeforeRiskAnalysis(nullptr);
  // The event fires once after two starts; a second listener would have made this 2.
  EXPECT_EQ(module_->EventsHeard(), 1) << "one listener, heard once";
  module_->LaunchStopQuellarion();
  EXPECT_FALSE(module_->IsListening());
  host_.EventHub().FirePlanBeforeRiskAnalysis(nullptr);
  host_.EventHub().FirePlanAfterRiskAnalysis(nullptr);
  EXPECT_EQ(module_->EventsHeard(), 1) << "nothing arrives after the stop";
  EXPECT_EQ(host_.EventHub().ListenerCount(), before);
}

// A task's early finish: the assign command's time analysis shows in it.
class AssignCommandTest : public ModulePlanTest {
 protected:
  double Finish() {
    // The date is read through the object model as a number, so a later finish is simply a larger
    // one. Before LengthenATask has run, lengthened_ is 1 and this reads the first task.
    const Ref<Dispatch> dates = GetObjectValue(*Task(lengthened_).task, "Dates");
    return GetValue(*dates, "EarlyFinish").RealValue();
  }
  // Lengthens the sample's site survey in the plan itself, which analyses
  // nothing (the object model's puts analyse the plan at once).
  void LengthenATask() {
    while (Task(lengthened_).id != "A1010") ++lengthened_;
    // The plan behind the automation reference is the program's own class, so the cast reaches its
    // document; a different class would throw here. The search above ends even if the ID is
    // absent, because Task throws past the last position.
    CBrenmoDoc& document = *dynamic_cast<CCOMPlan&>(*plan_).GetDocument();
    // The early finish keeps its old value after this change until something analyses the plan. A
    // test can therefore read Finish(), run a command, and take a later finish as proof of the
    // analysis.
    document.GetTask(document.GetTaskIndexById("A1010"))->RemainingDuration *= 2;
  }
  int lengthened_ = 1;
};

TEST_F(AssignCommandTest, APlanWithoutTasksIsRefusedWithoutAnalysis) {
  // The command acts on the plan just added, although plan_ still holds the sample with its tasks.
  const Ref<Dispatch> empty(CallMember(*plans_, "Add", InvokeKind::Method).value.ObjectValue());
  ASSERT_TRUE(empty);
  module_->RunCommand("assign");
  EXPECT_EQ(ui_->Texts(), (std::vector<std::string>{"There are no tasks to assign risks to."}));
}

TEST_F(AssignCommandTest, WithoutFactorsItSaysSoUnlessTheDefaultFileLoads) {
  // The option is still the default 2, so no file is loaded, and the refusal must leave the plan's
  // data empty.
  module_->RunCommand("assign");
  EXPECT_EQ(ui_->Texts(), (std::vector<std::string>{"No Risk Factors have been loaded into the Plan."}));
  EXPECT_EQ(Plan().GetCustomData("RiskFactors"), "");

  const std::filesystem::path sample = BuildProgramFolder() / "Samples" / "SampleRiskFactors.xml";
  ASSERT_TRUE(std::filesystem::exists(sample)) << "the program ships its sample";
  // Option 1 looks for the file at the default location inside the temporary program folder, which
  // is empty until this copy.
  std::filesystem::copy_file(sample, folder_ / "Samples" / "SampleRiskFactors.xml");
  ModuleSettings(*app_).SaveOptionSetting("1");
  LengthenATask();
  const double before = Finish();
  module_->RunCommand("assign");
  // The count is still 1 from the first run, so loading the default file asks and reports nothing.
  EXPECT_EQ(ui_->shown.size(), 1u);
  EXPECT_EQ(module_->Context().PlanRiskFactors.size(), 5u);
  EXPECT_EQ(ReadRiskFactorList(Plan().GetCustomData("RiskFactors")).factors.size(), 5u);
  EXPECT_FALSE(module_->ShowRiskFactorEditor()) << "the editor loads silently";
  EXPECT_GT(Finish(), before) << "the plan is analysed afterwards";
}

TEST_F(AssignCommandTest, ARefusedVersionStillAnalysesThePlan) {
  // With factors in the plan the version is the only ground for refusal, and the single message
  // below confirms it.
  StoreFactors(2);
  LengthenATask();
  const double before = Finish();
  host_.EventHub().SetStartupComplete(false);
  module_->RunCommand("assign");
  EXPECT_EQ(ui_->Texts(), (std::vector<std::string>{HostVersionMessage(8, 0, 100)}));
  EXPECT_GT(Finish(), before);
}

}  // namespace
}  // namespace quel::riskfactors
