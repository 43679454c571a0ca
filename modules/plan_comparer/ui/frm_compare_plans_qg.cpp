/*
 * Shows the comparison report in a window whose grid and button are placed by hand from geometry_.
 * A resize passes the body's size to ResizeReportWindow, and Place then applies the geometry. Both
 * Excel commands lead to Export, which closes the window on success or on an exception.
 * ShowComparePlansReport fills the grid before the modal loop starts.
 */
#include "modules/plan_comparer/ui/frm_compare_plans_qg.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "modules/common/module_message.h"
#include "modules/plan_comparer/comparison_request.h"

namespace quel::comparer {
namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

constexpr std::int32_t kBorderInset = 1;

}  // namespace

frmComparePlansQG::frmComparePlansQG(QWidget* parent, std::function<bool(QuelGrid&)> exportGrid)
    : QDialog(parent), exportGrid_(std::move(exportGrid)) {
  setWindowTitle(Text(kReportCaption));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(QStringLiteral("File"));
  excelItem_ = file->addAction(QStringLiteral("View in Microsoft Excel"));
  closeItem_ = file->addAction(QStringLiteral("Close"));
  layout->setMenuBar(menus);
  body_ = new QWidget(this);
  layout->addWidget(body_);

  heading_ = new QLabel(Text(kReportHeading), body_);
  QFont headingFont(QStringLiteral("Arial"));
  headingFont.setPointSizeF(14.25);
  headingFont.setBold(true);
  heading_->setFont(headingFont);
  heading_->setGeometry(8, 16, 305, 33);
  excel_ = new QPushButton(Text(kReportExcelCaption), body_);
  excel_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  // An empty function converts to false, so both Excel commands are disabled when no export was
  // given.
  excel_->setEnabled(static_cast<bool>(exportGrid_));
  excelItem_->setEnabled(static_cast<bool>(exportGrid_));
  connect(excel_, &QPushButton::clicked, this, &frmComparePlansQG::Export);
  connect(excelItem_, &QAction::triggered, this, &frmComparePlansQG::Export);
  grid_ = new QuelGridWidget(body_);
  grid_->Grid().SetCols(4);
  grid_->Grid().SetBorderStyle(kBorderInset);
  connect(closeItem_, &QAction::triggered, this, &QDialog::accept);
  // The first placing uses geometry_ as it was initialised, before any resize event has arrived.
  Place();
  // The menu bar's height is added so that the body itself gets 730 by 536 pixels.
  resize(10950 / 15, 8040 / 15 + menus->sizeHint().height());
}

// The body is measured, not the window, because the menu bar takes part of the window's height.
// The widgets move only when ResizeReportWindow returns true.
void frmComparePlansQG::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (ResizeReportWindow(body_->width(), body_->height(), geometry_)) Place();
}

// All four columns share one width.
void frmComparePlansQG::Place() {
  grid_->setGeometry(geometry_.gridLeft, geometry_.gridTop, geometry_.gridWidth, geometry_.gridHeight);
  excel_->setGeometry(geometry_.buttonLeft, geometry_.buttonTop, geometry_.buttonWidth, geometry_.buttonHeight);
  for (std::int16_t col = 0; col < 4; ++col)
    grid_->Grid().SetColWidth(col, static_cast<std::int16_t>(geometry_.columnWidth));
}

// A failing call is told and ends the window, as the program's error trap
// would end the report.
void frmComparePlansQG::Export() {
  if (!exportGrid_) return;
  try {
    // False leaves the window open, so the user can go on reading or try again.
    if (exportGrid_(grid_->Grid())) accept();
  } catch (const std::exception& error) {
    ShowModuleMessage(kComparerTitle, error.what(), PromptButtons::Ok, PromptIcon::Error);
    accept();
  }
}

// The export lambda holds `form` by reference, which is sound because exec returns before this
// function does. Build gets a callback with which it can hide and show the grid while writing.
void ShowComparePlansReport(ComparePlansReportForm& form, QWidget* parent) {
  frmComparePlansQG window(parent, [&form](QuelGrid& grid) { return form.ExportToExcel(grid); });
  form.Build(window.Grid().Grid(), [&window](bool visible) { window.Grid().setVisible(visible); });
  // Adding the flag to the present state keeps any other state bits the window has.
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

}  // namespace quel::comparer
