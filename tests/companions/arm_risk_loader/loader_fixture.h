/*
 * Runs the loader inside the sample plan program and records what it does. SetUp wraps the
 * application in a LoaderProgram whose callback notes each command and the "RR2" text at that
 * moment. Start makes a fresh loader from the scripted prompt, the counting factory and an open
 * dialog that answers with chosen. The records add up over several Starts in one test, so a test
 * that loads again has to reset them or allow for the earlier entries.
 */
#pragma once
// The loader against the headless program's object model with a saved plan
// open: scripted messages and open dialog, the commands it sends, and the
// plan's "RR2" as the program holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/arm_risk_loader/arm_risk_loader.h"
#include "companions/arm_risk_loader/loader_program.h"
#include "modules/common/register_progress.h"
#include "tests/modules/register_export/sample_plan_program.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel::armloader {

// Counts the spreadsheet applications made.
class CountingExcelFactory final : public ExcelFactory {
 public:
  std::unique_ptr<ExcelApplication> CreateExcelApplication() override {
    ++created;
    return std::make_unique<ExcelApplication>(shell, UserLocale{});
  }
  // Shared by the applications made here and those the tests make directly, so both work on the
  // same shell.
  HeadlessShell shell;
  int created = 0;
};

class LoaderTest : public SamplePlanProgram {
 protected:
  void SetUp() override {
    SamplePlanProgram::SetUp();
    // The base SetUp must have run, since app_ is wrapped here.
    program_ = std::make_unique<LoaderProgram>(Ref<Dispatch>(app_), [this](int command) {
      commands.push_back(command);
      registerAtCommand = RR2();
      return S_OK;
    });
  }
  void TearDown() override {
    // Released before the base tears down the application it refers to.
    program_.reset();
    SamplePlanProgram::TearDown();
  }
  std::string RR2() {
    return CallMember(*plan_, "GetCustomData", InvokeKind::Method, {Variant::Text("RR2")}).value.TextValue();
  }
  void SetRR2(const std::string& text) {
    CallMember(*plan_, "SaveCustomData", InvokeKind::Method, {Variant::Text("RR2"), Variant::Text(text)});
  }
  ArmRiskLoader MakeLoader() {
    return ArmRiskLoader({*program_, prompt, excel, view,
                          [this](const LoaderOpenRequest& request) {
                            openRequests.push_back(request);
                            // An empty chosen stands for a cancelled dialog.
                            return chosen;
                          },
                          locale, folder_ / "RiskRegister"});
  }
  void Start(const std::string& commandLine) { MakeLoader().Start(commandLine); }
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt.Shown()) texts.push_back(request.text);
    return texts;
  }
  static std::filesystem::path Data(const std::string& name) { return SourceTreePath("tests/data/" + name); }

  std::unique_ptr<LoaderProgram> program_;
  ScriptedPrompt prompt;
  CountingExcelFactory excel;
  HeadlessRegisterProgressView view;
  UserLocale locale;
  std::string chosen;
  std::vector<LoaderOpenRequest> openRequests;
  std::vector<int> commands;
  std::string registerAtCommand;
};

}  // namespace quel::armloader
