#pragma once
// "Microsoft Project Import Mappings" (CMSPImportMappings): which Microsoft
// Project fields give the risk inputs, on the pages General, Tasks,
// Probabilistic and Resources and Costs. OK is refused, with its message
// and the page in front, while the answer does not pass the checks of the
// mapping rules.
#include <QDialog>

#include <array>

#include "core/app/choice_prompt.h"
#include "exchange/msp_xml/msp_mapping_pages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace quel {

class ApplicationContext;
class WorkspaceTemplateBox;

class CMSPImportMappings final : public QDialog {
 public:
  CMSPImportMappings(ApplicationContext& context, const ChoicePromptRequest& request, QWidget* parent = nullptr);

  QTabWidget* Pages() const { return pages_; }
  QComboBox* List(int list) const { return lists_[static_cast<std::size_t>(list)]; }
  QCheckBox* Check(int check) const { return checks_[static_cast<std::size_t>(check)]; }
  QButtonGroup* Group(int group) const { return radios_[static_cast<std::size_t>(group - kMspGroupUnits)]; }
  QLineEdit* HoursPerDay() const { return hours_; }
  WorkspaceTemplateBox* Workspace() const { return workspace_; }

  ChoicePromptAnswer Answer() const;
  void accept() override;

 private:
  void UpdateControls();

  ApplicationContext& context_;
  QTabWidget* pages_ = nullptr;
  std::array<QComboBox*, kMspListCount> lists_{};
  std::array<QLabel*, kMspListCount> labels_{};
  std::array<QCheckBox*, kMspCheckRemember + 1> checks_{};
  std::array<QButtonGroup*, kMspGroupLoading - kMspGroupUnits + 1> radios_{};
  std::array<QWidget*, kMspGroupLoading - kMspGroupUnits + 1> radioBoxes_{};
  QLineEdit* hours_ = nullptr;
  WorkspaceTemplateBox* workspace_ = nullptr;
};

}  // namespace quel
