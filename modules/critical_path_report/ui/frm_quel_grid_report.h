#pragma once
// The report window "Criticality Path Report": heading and legend, the
// report's grid, the "View in Excel" button and the File menu (View in
// Microsoft Excel, Close and bookmark tasks, Close), laid out again at
// every resize.
#include <QDialog>

#include "modules/critical_path_report/path_report_form.h"

class QAction;
class QLabel;
class QPushButton;

namespace quel {
class QuelGridWidget;
}

namespace quel::critpath {

class frmQuelGridReport final : public QDialog {
 public:
  frmQuelGridReport(PathReportForm& form, QWidget* parent = nullptr);

  QuelGridWidget& Grid() { return *grid_; }
  QLabel& Heading() { return *heading_; }
  QPushButton& ExcelButton() { return *excel_; }
  QAction& ExcelItem() { return *excelItem_; }
  QAction& BookmarkItem() { return *bookmarkItem_; }
  QAction& CloseItem() { return *closeItem_; }
  const PathReportGeometry& Geometry() const { return geometry_; }
  // After the build: the bookmark command follows the path.
  void ReportBuilt();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();
  void Export();
  void Bookmark();

  PathReportForm& form_;
  QLabel* heading_ = nullptr;
  QPushButton* excel_ = nullptr;
  QPushButton* closeBook_ = nullptr;
  QuelGridWidget* grid_ = nullptr;
  QAction* excelItem_ = nullptr;
  QAction* bookmarkItem_ = nullptr;
  QAction* closeItem_ = nullptr;
  QWidget* body_ = nullptr;
  PathReportGeometry geometry_;
};

// Makes the window, has the form write its grid, then shows it maximised
// until it is closed. A build that throws shows nothing.
void ShowPathReport(PathReportForm& form, QWidget* parent);

}  // namespace quel::critpath
