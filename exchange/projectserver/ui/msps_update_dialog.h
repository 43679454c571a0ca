#pragma once
// "Microsoft Project Server Mappings" (CMSPSUpdateDlg): plan task fields to
// the server's task fields, plan risk results to the project's own fields,
// the mapping files, "&Apply settings to all new plans", and "&Update Now",
// which writes the values back under the older planner's progress window and
// leaves it open on its log with "Close". The rules are MspsUpdateModel's.
#include <QDialog>

#include "exchange/projectserver/writeback/msps_update_model.h"
#include "exchange/projectserver/writeback/msps_update_run.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace quel {

class CBrenmoDoc;
class CMallorImport;

class CMSPSUpdateDlg final : public QDialog {
 public:
  CMSPSUpdateDlg(CBrenmoDoc& plan, MspsUpdateServices services, QWidget* parent = nullptr);

  MspsUpdateModel& Model() { return model_; }
  QListWidget& TaskMappings() { return *taskList_; }
  QListWidget& ProjectMappings() { return *projectList_; }
  QComboBox& TaskField() { return *taskField_; }
  QComboBox& TaskTarget() { return *taskTarget_; }
  QComboBox& ResultField() { return *resultField_; }
  QComboBox& ProjectTarget() { return *projectTarget_; }
  QCheckBox& ApplyToNewPlans() { return *applyToNew_; }
  // The run's window, open after Update Now until the user closes it.
  CMallorImport* ProgressWindow() const { return progress_; }

  void OnAddTaskMapping();
  void OnRemoveTaskMapping();
  void OnAddProjectMapping();
  void OnRemoveProjectMapping();
  void OnSaveMappings();
  void OnLoadMappings();
  // Stores the task mappings and runs the write-back; closes with OK when
  // it reached its normal end, else stays open.
  void OnUpdateNow();
  void accept() override;

 private:
  void ShowLists(int taskRow, int projectRow);

  CBrenmoDoc& plan_;
  MspsUpdateServices services_;
  MspsUpdateModel model_;
  QListWidget* taskList_ = nullptr;
  QListWidget* projectList_ = nullptr;
  QComboBox* taskField_ = nullptr;
  QComboBox* taskTarget_ = nullptr;
  QComboBox* resultField_ = nullptr;
  QComboBox* projectTarget_ = nullptr;
  QCheckBox* applyToNew_ = nullptr;
  CMallorImport* progress_ = nullptr;
};

void ShowMspsUpdateDialog(CBrenmoDoc& plan, const MspsUpdateServices& services, QWidget* parent);

}  // namespace quel
