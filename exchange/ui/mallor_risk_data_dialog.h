#pragma once
// "Import Mallor Risk data" (CMallorImportRiskData): which activity code or
// custom data item of an older-planner project gives each risk input, on
// three pages (Tasks, Resources and Costs, Probabilistic), with the
// workspace template, "Organize project by WBS" and "Remember these
// settings". OK is refused, with the page and list in front, until the
// outer durations are chosen and the three costs are all chosen or none.
#include <QDialog>

#include <array>

#include "core/app/choice_prompt.h"
#include "exchange/olderplanner/mallor_risk_choice.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;

namespace quel {

class ApplicationContext;
class WorkspaceTemplateBox;

class CMallorImportRiskData final : public QDialog {
 public:
  CMallorImportRiskData(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent = nullptr);

  QTabWidget* Pages() const { return pages_; }
  QComboBox* List(MallorRiskList list) const { return lists_[static_cast<std::size_t>(list)]; }
  QButtonGroup* CostMode() const { return costMode_; }
  QCheckBox* CreateWbs() const { return createWbs_; }
  QCheckBox* Remember() const { return remember_; }
  WorkspaceTemplateBox* Workspace() const { return workspace_; }

  ChoicePromptAnswer Answer() const;
  void accept() override;

 private:
  void UpdateCostControls();

  ApplicationContext& context_;
  ChoicePromptRequest request_;
  QTabWidget* pages_ = nullptr;
  std::array<QComboBox*, kMallorRiskListCount> lists_{};
  std::array<QLabel*, kMallorRiskListCount> labels_{};
  std::vector<QLabel*> costTexts_;
  QButtonGroup* costMode_ = nullptr;
  QCheckBox* createWbs_ = nullptr;
  QCheckBox* remember_ = nullptr;
  WorkspaceTemplateBox* workspace_ = nullptr;
};

}  // namespace quel
