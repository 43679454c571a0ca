/*
 * Declares two dialogs of the same shape, each holding a reference to its model and a pointer to
 * the grid shown over it.
 */
#pragma once
// "Calendar Export" and "Calendar Import": check-box grids over their engine
// halves.
#include <QDialog>

namespace quel {

class CalendarExportModel;
class CalendarImportModel;
class GridWidget;

class CCalendarExportDlg final : public QDialog {
 public:
  CCalendarExportDlg(CalendarExportModel& model, QWidget* parent = nullptr);
  GridWidget* Grid() const { return grid_; }
  void accept() override;

 private:
  // Held by reference and also behind the grid's cells, so the model has to outlive the dialog.
  CalendarExportModel& model_;
  GridWidget* grid_ = nullptr;
};

class CCalendarImportDlg final : public QDialog {
 public:
  CCalendarImportDlg(CalendarImportModel& model, QWidget* parent = nullptr);
  GridWidget* Grid() const { return grid_; }
  void accept() override;

 private:
  CalendarImportModel& model_;
  GridWidget* grid_ = nullptr;
};

}  // namespace quel
