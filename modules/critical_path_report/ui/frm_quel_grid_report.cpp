/*
 * Shows the finished report in a window and passes its commands on to the form, which does the
 * real work. ShowPathReport sets the order: make the window, let the form build into its grid,
 * update the bookmark commands, then run the window modally. The button and the menu entry for one
 * command share one slot, so both behave alike. Positions live in the geometry member, which a
 * resize recalculates and Place applies.
 */
#include "modules/critical_path_report/ui/frm_quel_grid_report.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "companions/quelgrid/ui/quel_grid_widget.h"
#include "modules/common/module_message.h"

namespace quel::critpath {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QFont ArialFont(int points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(points);
  font.setBold(bold);
  return font;
}

}  // namespace

frmQuelGridReport::frmQuelGridReport(PathReportForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(Text(kCritPathTitle));
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* menus = new QMenuBar(this);
  QMenu* file = menus->addMenu(QStringLiteral("File"));
  excelItem_ = file->addAction(QStringLiteral("View in Microsoft Excel"));
  bookmarkItem_ = file->addAction(QStringLiteral("Close and bookmark tasks"));
  closeItem_ = file->addAction(QStringLiteral("Close"));
  // As the layout's menu bar it sits above body_, so the coordinates of the controls in body_
  // start below the menu.
  layout->setMenuBar(menus);
  body_ = new QWidget(this);
  layout->addWidget(body_);

  heading_ = new QLabel(Text(kPathReportHeading), body_);
  heading_->setFont(ArialFont(kHeadingFontSize, true));
  heading_->setGeometry(6, 8, 425, 33);
  auto* legendTitle = new QLabel(Text(kLegendTitle), body_);
  legendTitle->setFont(ArialFont(kLegendFontSize, true));
  legendTitle->setGeometry(6, 48, 89, 25);
  auto* completed = new QLabel(Text(kLegendCompleted), body_);
  completed->setFont(ArialFont(kLegendFontSize, false));
  completed->setGeometry(104, 48, 105, 25);
  auto* underway = new QLabel(Text(kLegendUnderway), body_);
  underway->setFont(ArialFont(kLegendFontSize, false));
  underway->setGeometry(216, 48, 113, 25);
  excel_ = new QPushButton(Text(kPathReportExcelCaption), body_);
  excel_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  // Close and its bookmarking twin are reached through the menu.
  closeBook_ = new QPushButton(QStringLiteral("Close and Bookmark Tasks"), body_);
  closeBook_->setGeometry(640, 536, 153, 41);
  // Stays hidden, yet it is connected and enabled like the menu entry.
  closeBook_->hide();
  grid_ = new QuelGridWidget(body_);
  connect(excel_, &QPushButton::clicked, this, &frmQuelGridReport::Export);
  connect(excelItem_, &QAction::triggered, this, &frmQuelGridReport::Export);
  connect(closeBook_, &QPushButton::clicked, this, &frmQuelGridReport::Bookmark);
  connect(bookmarkItem_, &QAction::triggered, this, &frmQuelGridReport::Bookmark);
  connect(closeItem_, &QAction::triggered, this, &QDialog::accept);
  // Applies the default geometry first, so the controls have a place even if a resize changes
  // nothing.
  Place();
  // The menu's height is added on top, which leaves 766 pixels for the body.
  resize(1045, 766 + menus->sizeHint().height());
}

// Must run after Build, since the enabled state depends on the path's task ids; before that the
// list is empty.
void frmQuelGridReport::ReportBuilt() {
  closeBook_->setEnabled(form_.BookmarkEnabled());
  bookmarkItem_->setEnabled(form_.BookmarkEnabled());
}

void frmQuelGridReport::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Measures body_ and not the window, because the geometry is relative to body_. When the size is
  // too small the result is false and the controls keep their last places.
  if (ResizePathReportWindow(body_->width(), body_->height(), geometry_)) Place();
}

void frmQuelGridReport::Place() {
  grid_->setGeometry(geometry_.gridLeft, geometry_.gridTop, geometry_.gridWidth, geometry_.gridHeight);
  excel_->setGeometry(geometry_.buttonLeft, geometry_.buttonTop, geometry_.buttonWidth, geometry_.buttonHeight);
}

// A failing call of a command is told and ends the window, as the
// program's error trap would end the report.
void frmQuelGridReport::Export() {
  try {
    // A false result means the user has already been told, so the window stays open for another
    // try.
    if (form_.ExportToExcel(grid_->Grid())) accept();
  } catch (const std::exception& error) {
    ShowModuleMessage(kCritPathTitle, error.what(), PromptButtons::Ok, PromptIcon::Error);
    accept();
  }
}

void frmQuelGridReport::Bookmark() {
  // The report disappears before the bookmarking starts, so that its progress window is not shown
  // over it.
  hide();
  try {
    form_.CloseAndBookmark();
  } catch (const std::exception& error) {
    ShowModuleMessage(kCritPathTitle, error.what(), PromptButtons::Ok, PromptIcon::Error);
  }
  // Reached after a failure too, so the hidden window is always ended once the message is
  // answered.
  accept();
}

void ShowPathReport(PathReportForm& form, QWidget* parent) {
  frmQuelGridReport window(form, parent);
  // The callback holds the window by reference and is valid only while this function runs. An
  // exception from Build leaves before exec, and the window is destroyed unseen.
  form.Build(window.Grid().Grid(), [&window](bool visible) { window.Grid().setVisible(visible); });
  window.ReportBuilt();
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

}  // namespace quel::critpath
