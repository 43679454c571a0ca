#pragma once
// "Add reports to menu" (`frmCheckMenu`): the definitions of the folder with
// a check mark on those in the program's custom reports list; closing it
// writes the Risk Register Reports menu from the marks.
#include <QDialog>

#include "companions/report_organizer/report_list.h"

class QListWidget;

namespace quel {

class ReportOrganizer;

class frmCheckMenu final : public QDialog {
  Q_OBJECT

 public:
  frmCheckMenu(ReportOrganizer& organizer, QWidget* parent = nullptr);
  QListWidget* List() const { return list_; }
  ReportList& Model() { return model_; }

 protected:
  void done(int result) override;

 private:
  void ShowModel();
  void TakeMarks();
  ReportOrganizer& organizer_;
  ReportList model_;
  QListWidget* list_ = nullptr;
};

}  // namespace quel
