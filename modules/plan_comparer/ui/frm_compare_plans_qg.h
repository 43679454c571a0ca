#pragma once
// The comparison report window: the heading, the "View in Excel" button,
// the report's grid and the File menu, laid out again at every resize.
// Without an export the Excel commands are shown disabled.
#include <QDialog>

#include <functional>

#include "modules/plan_comparer/report_form.h"

class QAction;
class QLabel;
class QPushButton;

namespace quel {
class QuelGrid;
class QuelGridWidget;
}

namespace quel::comparer {

class frmComparePlansQG final : public QDialog {
 public:
  // `exportGrid` writes the grid to a workbook; true closes the window.
  explicit frmComparePlansQG(QWidget* parent = nullptr, std::function<bool(QuelGrid&)> exportGrid = {});

  QuelGridWidget& Grid() { return *grid_; }
  QLabel& Heading() { return *heading_; }
  QPushButton& ExcelButton() { return *excel_; }
  QAction& ExcelItem() { return *excelItem_; }
  QAction& CloseItem() { return *closeItem_; }
  const ReportWindowGeometry& Geometry() const { return geometry_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();
  void Export();

  QLabel* heading_ = nullptr;
  QPushButton* excel_ = nullptr;
  QuelGridWidget* grid_ = nullptr;
  QAction* excelItem_ = nullptr;
  QAction* closeItem_ = nullptr;
  QWidget* body_ = nullptr;
  ReportWindowGeometry geometry_;
  std::function<bool(QuelGrid&)> exportGrid_;
};

// Makes the window, has the form write its grid, then shows it maximised
// until it is closed. A build that throws shows nothing.
void ShowComparePlansReport(ComparePlansReportForm& form, QWidget* parent);

}  // namespace quel::comparer
