#pragma once
// "Microsoft Project Import Mappings" (CMSPImportMappings): which Microsoft
// Project fields give the risk inputs, on the pages General, Tasks,
// Probabilistic and Resources and Costs; a project file imported through
// Microsoft Project also gets the elapsed mark, the task ID prefix, the
// master project's unique-ID storage and the "User Defined Fields" page.
// OK is refused, with its message and the page in front, while the answer
// does not pass the checks of the mapping rules.
#include <QDialog>

#include <array>

#include "core/app/choice_prompt.h"
#include "exchange/msp_xml/msp_mapping_pages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QGroupBox;
class QKeyEvent;
class QTabWidget;

namespace quel {

class ApplicationContext;
class MspUserFieldsPage;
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
  // File import mode only (null otherwise).
  QLineEdit* ElapsedChar() const { return elapsed_; }
  QGroupBox* ElapsedGroup() const { return elapsedGroup_; }
  QComboBox* UniqueIdStorage() const { return uniqueId_; }
  QGroupBox* UniqueIdGroup() const { return uniqueIdGroup_; }
  MspUserFieldsPage* UserFields() const { return userFields_; }

  ChoicePromptAnswer Answer() const;
  void accept() override;

 protected:
  // Escape does nothing while the "User Defined Fields" page is in front.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateControls();
  void AddFileImportControls(const ChoicePromptRequest& request, QWidget& general, QWidget& tasks);

  ApplicationContext& context_;
  QTabWidget* pages_ = nullptr;
  std::array<QComboBox*, kMspListCount> lists_{};
  std::array<QLabel*, kMspListCount> labels_{};
  std::array<QCheckBox*, kMspCheckProjectPrefix + 1> checks_{};
  std::size_t checkCount_ = 0;
  std::array<QButtonGroup*, kMspGroupLoading - kMspGroupUnits + 1> radios_{};
  std::array<QWidget*, kMspGroupLoading - kMspGroupUnits + 1> radioBoxes_{};
  QLineEdit* hours_ = nullptr;
  WorkspaceTemplateBox* workspace_ = nullptr;
  QLineEdit* elapsed_ = nullptr;
  QGroupBox* elapsedGroup_ = nullptr;
  QComboBox* uniqueId_ = nullptr;
  QGroupBox* uniqueIdGroup_ = nullptr;
  MspUserFieldsPage* userFields_ = nullptr;
};

}  // namespace quel
