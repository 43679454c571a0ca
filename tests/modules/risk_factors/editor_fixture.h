#pragma once
// The risk factor editor over the grid control's real engine and the
// headless program's plan: the grid raises its key and row events to the
// editor as the window's grid does.
#include <memory>
#include <string>
#include <vector>

#include "companions/quelgrid/quel_grid.h"
#include "modules/risk_factors/editor/risk_factor_editor.h"
#include "modules/risk_factors/module_settings.h"
#include "modules/risk_factors/plan_risk_factors.h"
#include "tests/companions/quelgrid/recording_grid_host.h"
#include "tests/modules/risk_factors/module_plan_fixture.h"

namespace quel::riskfactors {

class EditorGridHost final : public RecordingGridHost {
 public:
  void KeyDown(std::int16_t& keyCode, std::int16_t& shift) override {
    if (editor != nullptr) editor->KeyDown(keyCode, shift);
  }
  void KeyPress(std::int16_t& keyAscii) override {
    if (editor != nullptr) editor->KeyPress(keyAscii);
  }
  void ValidateRow() override {
    if (editor != nullptr) editor->ValidateRow();
  }
  RiskFactorEditor* editor = nullptr;
};

class EditorTest : public ModulePlanTest {
 protected:
  void SetUp() override {
    ModulePlanTest::SetUp();
    hostPlan_ = std::make_unique<HostPlan>(plan_);
    settings_ = std::make_unique<ModuleSettings>(*app_);
    store_ = std::make_unique<PlanRiskFactors>(lists_, *hostPlan_, *ui_);
    // A plan without factors opens an empty grid unless a test says otherwise.
    settings_->SaveOptionSetting("3");
  }
  void TearDown() override {
    editor_.reset();
    store_.reset();
    settings_.reset();
    hostPlan_.reset();
    ModulePlanTest::TearDown();
  }
  // An editor over the plan, not yet given a grid.
  std::unique_ptr<RiskFactorEditor> MakeEditor() {
    return std::make_unique<RiskFactorEditor>(
        RiskFactorEditorServices{*ui_, *hostPlan_, *settings_, *store_, lists_, true});
  }
  RiskFactorEditor& Open() {
    editor_ = MakeEditor();
    editor_->Attach(grid_);
    gridHost_.editor = editor_.get();
    opened_ = editor_->Activate();
    return *editor_;
  }
  // Types the text as the user does on the selected cell, then commits with
  // Enter.
  void Type(const std::string& text) {
    for (char c : text) {
      std::int16_t key = static_cast<std::int16_t>(c);
      grid_.KeyPress(key);
    }
  }
  void Key(std::int16_t code, std::int16_t shift = 0) { grid_.KeyDown(code, shift); }
  void At(std::int32_t row, std::int16_t col) { grid_.CurrentPos(row, col); }
  std::vector<std::string> Row(std::int16_t row) {
    std::vector<std::string> cells;
    for (std::int16_t col = -1; col < RiskFactorEditor::kColumns; ++col) cells.push_back(grid_.Text(row, col));
    return cells;
  }
  // Factor rows typed in: each description, then Enter.
  void AddFactors(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      At(grid_.Rows() - 1, 0);
      Type(name);
      Key(13);
    }
  }

  EditorGridHost gridHost_;
  QuelGrid grid_{gridHost_};
  RiskFactorsContext lists_;
  std::unique_ptr<HostPlan> hostPlan_;
  std::unique_ptr<ModuleSettings> settings_;
  std::unique_ptr<PlanRiskFactors> store_;
  std::unique_ptr<RiskFactorEditor> editor_;
  bool opened_ = false;
};

}  // namespace quel::riskfactors
