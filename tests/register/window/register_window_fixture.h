/*
 * Connects a register dialog to a prompt that answers from a script and to a window that merely
 * records, so a test can drive the dialog and then check what was asked, shown and ended. The
 * fixture hands the prompt to the plan's context before a dialog is built, because the dialog can
 * ask its first question in its constructor. OpenRegister then builds the dialog, attaches the
 * window and starts it, in that order. Registers opened in one test share the plan, prompt and
 * window, so their records add up.
 */
#pragma once
// A plan for the tests of the register window's engine: a scripted prompt
// that also answers choice requests, a window that records what the engine
// asked of it, and helpers to open a register over the plan.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/plan_texts.h"
#include "register/register_format.h"
#include "register/window/register_window_host.h"
#include "register/window/risk_register_dlg.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/register/register_test_plan.h"

namespace quel {

class RecordingRegisterWindow final : public IRiskRegisterWindow {
 public:
  void ShowPage(int page) override { pages.push_back(page); }
  void SetResultsPageAvailable(bool available) override { resultsAvailable = available; }
  void SetStatusLine(const std::string& text) override { status = text; }
  void RefreshCommandStates() override { ++refreshes; }
  void SetToolbarVisible(bool visible) override { toolbarVisible = visible; }
  void SetCustomMenu(bool remove, const std::string& caption) override {
    customRemoved = remove;
    customCaption = caption;
  }
  void SetCustomMenuItems(const std::vector<RegisterMenuEntry>& reports,
                          const std::vector<RegisterMenuEntry>* modules) override {
    reportItems = reports;
    // A null list leaves moduleItems as an earlier call set it, so this flag tells whether the
    // last call gave one.
    moduleItemsGiven = modules != nullptr;
    if (modules != nullptr) moduleItems = *modules;
  }
  void PlaceControls(const RegisterRect& tabs, const RegisterRect& statusLine) override {
    tabRect = tabs;
    statusRect = statusLine;
  }
  bool IsMaximised() const override { return maximised; }
  void StoreWindowPosition(const std::string& name) override { stored.push_back(name); }
  void RestoreWindowPosition(const std::string& name) override { restored.push_back(name); }
  void EndDialog(int result) override { ends.push_back(result); }

  std::vector<int> pages;
  bool resultsAvailable = false;
  std::string status;
  int refreshes = 0;
  bool toolbarVisible = false;
  bool customRemoved = false;
  std::string customCaption;
  std::vector<RegisterMenuEntry> reportItems;
  std::vector<RegisterMenuEntry> moduleItems;
  bool moduleItemsGiven = false;
  RegisterRect tabRect;
  RegisterRect statusRect;
  bool maximised = false;
  std::vector<std::string> stored;
  std::vector<std::string> restored;
  std::vector<int> ends;
};

class RegisterWindowTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so prompt_ already exists here although it is
  // declared further down.
  RegisterWindowTest() { plan_.Context().SetPrompt(prompt_); }

  CBrenmoDoc& Doc() { return plan_.Doc(); }
  Profile& TheProfile() { return *plan_.Context().GetProfile(); }
  std::string PlanText(std::string_view name) { return Doc().GetPlanTexts().GetPlanData(name); }
  // A register opened over the plan with the recording window.
  std::unique_ptr<CRiskRegisterDlg> OpenRegister(bool buildMode = false) {
    auto dlg = std::make_unique<CRiskRegisterDlg>(&Doc(), buildMode);
    dlg->SetWindow(&window_);
    // The result is dropped, so a refused start still returns a dialog; tests of a refusal build
    // the dialog themselves.
    dlg->OnInitDialog();
    return dlg;
  }
  // No load-options question for plans without a register.
  void SkipLoadOptions() { TheProfile().WriteProfileInt("RiskRegister", "ShowLoadOptionsDlg", 0); }

  RegisterTestPlan plan_;
  std::shared_ptr<ScriptedChoicePrompt> prompt_ = std::make_shared<ScriptedChoicePrompt>();
  RecordingRegisterWindow window_;
};

}  // namespace quel
