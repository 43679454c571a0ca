#pragma once
// "Microsoft Project Mappings" (CMSPUpdateDlg): which plan task fields go to
// which custom fields of the Microsoft Project file the plan came from, the
// mapping files, and Update Now, which writes the values into the file under
// the older planner's progress window and leaves that window open on its
// log with "Close". What the rows and buttons do is MspUpdateModel's.
#include <QDialog>

#include <memory>

#include "exchange/msproject/export/msp_update_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class CMallorImport;

class CMSPUpdateDlg final : public QDialog {
 public:
  explicit CMSPUpdateDlg(CBrenmoDoc& plan, QWidget* parent = nullptr);

  MspUpdateModel& Model() { return model_; }
  QListWidget& Mappings() { return *mappings_; }
  QComboBox& PlanFields() { return *planFields_; }
  QComboBox& MspFields() { return *mspFields_; }
  QLineEdit& FileEdit() { return *file_; }
  QCheckBox& OpenAfterUpdate() { return *openAfter_; }
  QCheckBox& ApplyToNewPlans() { return *applyToNew_; }
  // The run's window, open after Update Now until the user closes it.
  CMallorImport* ProgressWindow() const { return progress_; }

  void OnAddMapping();
  void OnRemoveMapping();
  void OnSaveMappings();
  void OnLoadMappings();
  void OnUpdateNow();
  void accept() override;

 private:
  void ShowMappings(int selected);

  CBrenmoDoc& plan_;
  MspUpdateModel model_;
  QListWidget* mappings_ = nullptr;
  QComboBox* planFields_ = nullptr;
  QComboBox* mspFields_ = nullptr;
  QLineEdit* file_ = nullptr;
  QCheckBox* openAfter_ = nullptr;
  QCheckBox* applyToNew_ = nullptr;
  CMallorImport* progress_ = nullptr;
};

// Command 33308 and the plan's update of a Microsoft Project source.
void ShowMspUpdateDialog(CBrenmoDoc& plan, QWidget* parent);

}  // namespace quel
