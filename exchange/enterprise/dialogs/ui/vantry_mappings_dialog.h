#pragma once
// "Varendel Mappings" (CVantryJMappingsUDFDlg, template 2549): plan task
// fields to user fields of the enterprise activities, plan results to user
// fields of the project, "&Apply settings to all new plans", the mapping
// files, and "&Update Now" (105) after the "Varendel Update" warning. The
// rules are VantryMappingsModel's.
#include <QDialog>

#include "exchange/enterprise/dialogs/vantry_mappings_model.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace quel {
class CBrenmoDoc;
}

namespace quel::enterprise {

class CVantryJMappingsUDFDlg final : public QDialog {
 public:
  // Shows 8574 (no activity fields known for the database) once the
  // dialog is made.
  CVantryJMappingsUDFDlg(VantryMappingsModel& model, CBrenmoDoc& plan, QWidget* parent = nullptr);

  QListWidget& TaskMappings() { return *taskList_; }
  QListWidget& ProjectMappings() { return *projectList_; }
  QComboBox& PlanField() { return *planField_; }
  QComboBox& ActivityField() { return *activityField_; }
  QComboBox& ResultCode() { return *resultCode_; }
  QComboBox& ProjectField() { return *projectField_; }
  QCheckBox& ApplyToNewPlans() { return *applyToNew_; }

  void OnAddTaskMapping();
  void OnRemoveTaskMapping();
  void OnAddProjectMapping();
  void OnRemoveProjectMapping();
  void OnSaveMappings();
  void OnLoadMappings();
  // The warning (key "VantryUpdateWarning"); No stays, else the defaults
  // are saved and the dialog closes with kVantryUpdateNow.
  void OnUpdateNow();
  void accept() override;

 private:
  void ShowLists(int taskRow, int projectRow);

  VantryMappingsModel& model_;
  CBrenmoDoc& plan_;
  QListWidget* taskList_ = nullptr;
  QListWidget* projectList_ = nullptr;
  QComboBox* planField_ = nullptr;
  QComboBox* activityField_ = nullptr;
  QComboBox* resultCode_ = nullptr;
  QComboBox* projectField_ = nullptr;
  QCheckBox* applyToNew_ = nullptr;
  QWidget* projectControls_[4] = {};
};

}  // namespace quel::enterprise
