// While the program shows its window the module's boxes, file dialogs,
// pages and windows go through what the program gives every module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/common/module_host.h"
#include "modules/common/module_window.h"
#include "modules/risk_factors/module_ui.h"
#include "modules/risk_factors/options_form.h"
#include "tests/support/scripted_prompt.h"

namespace quel::riskfactors {
namespace {

// The program's window port as a test sees it: the forms asked for, each
// answered by the step given.
class RecordingWindowPort final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    forms.emplace_back(window.FormName());
    // With no answer set, the port still records the form name but returns false, as for a window
    // that was not accepted. The cancelled-window test depends on this default.
    return answer ? answer(window) : false;
  }
  std::vector<std::string> forms;
  std::function<bool(ModuleWindow&)> answer;
};

class ProgramUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.prompt = &prompt_;
    host_.windows = &port_;
    // Each file request is flattened into one string of title, filter name, default extension,
    // folder and mode, split by bars, such as "Save|Risk Factors (*.xml)|xml|/home|save", so one
    // comparison covers the arguments and the order of the calls.
    host_.chooseFileIn = [this](const ModuleFileRequest& request, const std::string& folder, bool save) {
      requests_.push_back(request.title + "|" + request.filterName + "|" + request.defaultExtension + "|" + folder +
                          (save ? "|save" : "|open"));
      return std::string("/tmp/chosen.xml");
    };
    host_.openPage = [this](const std::string& path) {
      pages_.push_back(path);
      return true;
    };
    // The host is handed over by address, so it has to stay alive while it is registered. The port
    // and prompt it points to are members of the same fixture.
    SetModuleHost(&host_);
  }
  // GoogleTest calls TearDown before it destroys the fixture, so the registered pointer is cleared
  // while host_ still exists. Without this, later tests could reach a destroyed host.
  void TearDown() override { SetModuleHost(nullptr); }

  ScriptedPrompt prompt_;
  RecordingWindowPort port_;
  ModuleHost host_;
  std::vector<std::string> requests_;
  std::vector<std::string> pages_;
  ProgramRiskFactorsUi ui_;
};

TEST_F(ProgramUiTest, MessagesGoThroughTheProgramsPromptUnderTheModulesTitle) {
  // Answers are scripted before the calls and used in order: No goes to the first message, Cancel
  // to the second.
  prompt_.Script(PromptResult::No);
  prompt_.Script(PromptResult::Cancel);
  EXPECT_EQ(ui_.Message("Continue?", "Risk Factors", MessageButtons::YesNo), MessageAnswer::No);
  EXPECT_EQ(ui_.Message("Replace?", "Risk Factors", MessageButtons::OkCancel), MessageAnswer::Cancel);
  ASSERT_EQ(prompt_.Shown().size(), 2u);
  EXPECT_EQ(prompt_.Shown()[0].caption, "Risk Factors");
  EXPECT_EQ(prompt_.Shown()[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(prompt_.Shown()[1].buttons, PromptButtons::OkCancel);
}

TEST_F(ProgramUiTest, FileDialogsOpenInTheFolderGivenWithTheFilterBuiltFromItsPattern) {
  // The first filter name has no pattern, so " (*.xml)" is added to it; the second already ends
  // with it and comes through unchanged. Opening passes no default extension, which leaves an
  // empty field between two bars.
  EXPECT_EQ(ui_.OpenFile("Risk Factors", "/opt/Samples/", "Risk Factors", "*.xml"), "/tmp/chosen.xml");
  EXPECT_EQ(ui_.SaveFile("Save", "/home", "Risk Factors (*.xml)", "*.xml", "xml"), "/tmp/chosen.xml");
  EXPECT_EQ(requests_, (std::vector<std::string>{"Risk Factors|Risk Factors (*.xml)||/opt/Samples/|open",
                                                 "Save|Risk Factors (*.xml)|xml|/home|save"}));
  EXPECT_TRUE(ui_.OpenHelpPage("/opt/Help/page.html"));
  EXPECT_EQ(pages_, std::vector<std::string>{"/opt/Help/page.html"});
}

TEST_F(ProgramUiTest, TheChooserAndTheOptionsAreTheProgramsWindowsByFormName) {
  port_.answer = [](ModuleWindow& window) {
    // The form name alone decides which type the window is cast to. The static_cast checks
    // nothing, so each name must stay paired with its own window class.
    if (window.FormName() == kCommandChooserFormName) {
      auto& chooser = static_cast<CommandChooserForm&>(window);
      chooser.command = "save";
      chooser.ok = true;
    } else if (window.FormName() == kOptionsFormName) {
      auto& options = static_cast<OptionsWindow&>(window);
      // The option is chosen on the window's form, yet the test reads it from its own form
      // afterwards. That proves ShowOptions brings the accepted choice back to the caller.
      options.form.SelectOption(3);
      options.actions.help();
      options.accepted = true;
    }
    return true;
  };
  std::string word;
  EXPECT_TRUE(ui_.ChooseCommand(word));
  EXPECT_EQ(word, "save");
  OptionsForm form;
  int helped = 0;
  EXPECT_TRUE(ui_.ShowOptions(form, {[] {}, [&] { ++helped; }}));
  EXPECT_EQ(form.option, 3);
  EXPECT_EQ(helped, 1);
  EXPECT_EQ(port_.forms, (std::vector<std::string>{"frmCommandSelect", "frmLoadRiskFactors"}));
}

TEST_F(ProgramUiTest, AWindowTheProgramCannotShowReadsAsCancelled) {
  std::string word = "kept";
  // A host is still registered here, but its port declines the window. The caller's word must then
  // stay untouched.
  EXPECT_FALSE(ui_.ChooseCommand(word));
  EXPECT_EQ(word, "kept");
  // From here there is no host at all, so the calls below must cope with a null one and report
  // failure through their return values.
  SetModuleHost(nullptr);
  OptionsForm form;
  EXPECT_FALSE(ui_.ShowOptions(form, {}));
  EXPECT_EQ(ui_.OpenFile("Risk Factors", "", "", ""), "");
  EXPECT_FALSE(ui_.OpenHelpPage("/opt/Help/page.html"));
}

}  // namespace
}  // namespace quel::riskfactors
