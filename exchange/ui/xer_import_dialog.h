#pragma once
// "Varendel XER Import Options" (CVantry_XERImport): the file's projects as
// a list, "Import all projects in the selected file" with the combined
// name, the planning unit with the hours of a day, and the WBS box. Every
// click applies the import's enabling rules at once. "Select Workspace..."
// picks the workspace template through the definition selector.
#include <QDialog>
#include <filesystem>

#include "core/app/choice_prompt.h"
#include "exchange/xer/xer_project_choice.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quel {

class ApplicationContext;
class WorkspaceTemplateBox;

class CVantry_XERImport final : public QDialog {
 public:
  // Without a context the workspace cannot be changed.
  explicit CVantry_XERImport(const ChoicePromptRequest& request, QWidget* parent = nullptr,
                             ApplicationContext* context = nullptr);

  QListWidget* ProjectList() const { return projects_; }
  QLabel* ProjectLabel() const { return projectLabel_; }
  QCheckBox* AllProjects() const { return allProjects_; }
  QLabel* CombinedLabel() const { return combinedLabel_; }
  QLineEdit* CombinedName() const { return combinedName_; }
  QButtonGroup* Units() const { return units_; }
  QLabel* HoursLabel() const { return hoursLabel_; }
  QLineEdit* Hours() const { return hours_; }
  QLabel* HoursUnit() const { return hoursUnit_; }
  QCheckBox* Wbs() const { return wbs_; }
  QLabel* Workspace() const;
  QPushButton* SelectWorkspace() const;
  const std::filesystem::path& WorkspacePath() const;

  ChoicePromptAnswer Answer() const;

 private:
  void ApplyControls();

  // The state the enabling rules read; only its shape and ticks matter.
  XerProjectChoice state_;
  WorkspaceTemplateBox* workspace_ = nullptr;
  QLabel* projectLabel_ = nullptr;
  QListWidget* projects_ = nullptr;
  QCheckBox* allProjects_ = nullptr;
  QLabel* combinedLabel_ = nullptr;
  QLineEdit* combinedName_ = nullptr;
  QButtonGroup* units_ = nullptr;
  QLabel* hoursLabel_ = nullptr;
  QLineEdit* hours_ = nullptr;
  QLabel* hoursUnit_ = nullptr;
  QCheckBox* wbs_ = nullptr;
};

}  // namespace quel
