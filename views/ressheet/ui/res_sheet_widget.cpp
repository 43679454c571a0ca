/*
 * Joins a resource sheet view to Qt: events go in as plain coordinates and scroll codes, and the
 * view's drawing comes out through a painter. The constructor gives the view its dialogs and three
 * callbacks, so the view can ask for timescale, setup and export input without knowing any widget.
 * The view must have a size and its initial update before it is painted, and EnsureInitialised
 * sees to both once, from whichever of show, paint or Render comes first. The widget holds the
 * view by reference, so the view has to outlive it.
 */
#include "views/ressheet/ui/res_sheet_widget.h"

#include <QAbstractSlider>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <filesystem>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/native_file_header.h"
#include "platform/outside_program.h"
#include "platform/ui/qt_chart_canvas.h"
#include "platform/ui/qt_file_dialog_system.h"
#include "views/common/ui/timescale_dialog.h"
#include "views/common/ui/view_widget.h"
#include "views/resgraph/ui/res_graph_style_dialogs.h"
#include "views/ressheet/ui/res_sheet_setup_dialog.h"
#include "views/ressheet/view_res_sheet.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Slider actions without a case here, such as SliderToMinimum, end up as Other.
ResSheetScroll ScrollOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return ResSheetScroll::LineBack;
    case QAbstractSlider::SliderSingleStepAdd: return ResSheetScroll::LineOn;
    case QAbstractSlider::SliderPageStepSub: return ResSheetScroll::PageBack;
    case QAbstractSlider::SliderPageStepAdd: return ResSheetScroll::PageOn;
    case QAbstractSlider::SliderMove: return ResSheetScroll::ThumbTrack;
    default: return ResSheetScroll::Other;
  }
}

void PaintView(CViewResSheet& view, QPainter& painter, int height) {
  QtChartCanvas canvas(painter);
  view.OnDraw(canvas);
  // The line of a divider or column edge being dragged.
  const int tracking = view.TrackingPosition();
  // Position 0 is a valid line at the left edge; only negative values mean that nothing is
  // dragged.
  if (tracking >= 0) {
    const int width = view.DragMode() == CViewResSheet::kDragColumn ? 2 : 3;
    // White combined by XOR inverts the pixels below, so the line shows on light and dark cells
    // alike. This works only after OnDraw has put the sheet there.
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.fillRect(tracking, 0, width, height, Qt::white);
  }
}

}  // namespace

ResSheetWidget::ResSheetWidget(CViewResSheet& view, QWidget* parent)
    : QWidget(parent), view_(view), dialogs_(std::make_unique<QtResGraphDialogs>(view.GetDocument(), this)) {
  view_.SetDialogs(dialogs_.get());
  // A pane's window may be made again before the old one goes: the view's
  // runners stop at a widget that is gone instead of being cleared by it.
  const std::weak_ptr<int> alive = alive_;
  view_.SetTimescaleDialog([this, alive](TimescaleDialogFields& fields) {
    if (alive.expired()) return false;
    CBrenmoDoc* document = view_.GetDocument();
    std::function<void()> help;
    // Without a document the help function stays empty, as there is no context to show a topic
    // with.
    if (document != nullptr) help = [document] { ShowHelpTopic(document->Context(), "dlgf_timescale.html"); };
    return RunTimescaleDialog(true, this, fields, {}, std::move(help));
  });
  view_.SetSetupDialog([this, alive](ResSheetSetup& setup, int column) {
    if (alive.expired() || view_.GetDocument() == nullptr) return false;
    ResSheetSetupDialog dialog(setup, column, view_.GetDocument()->Context(), dialogs_.get(), this);
    // The runner is looked up when the dialog opens, so one set after construction is still used.
    return (setupRunner_ ? setupRunner_(dialog) : dialog.exec()) == QDialog::Accepted;
  });
  view_.SetExportPrompt([this, alive](std::filesystem::path& path, bool& tabs) {
    if (alive.expired()) return false;
    CBrenmoDoc* document = view_.GetDocument();
    if (document == nullptr) return false;
    CQLViewExpDlg dialog(QStringLiteral("export"), kOverwritePrompt,
                         QString::fromStdString(GetDocTypeFilter(DocTypeDelimitedText)), this);
    dialog.setWindowTitle(QString::fromStdString(LoadResString(kStrExportViewContentsTitle)));
    dialog.setDirectory(QString::fromStdString(GetDocTypeFolder(document->Context(), DocTypeResSheetView)));
    // `path` and `tabs` are written only past this point, so a cancelled prompt leaves the
    // caller's values alone.
    if (dialog.exec() != QDialog::Accepted || dialog.GetPathName().isEmpty()) return false;
    path = std::filesystem::path(dialog.GetPathName().toStdString());
    // The second filter entry is the tab-delimited one; any other choice exports with commas.
    tabs = dialog.GetFilterIndex() == 2;
    return true;
  });
  // Without tracking, Qt reports moves only while a button is down, and the view would get none
  // for its hover state.
  setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to cover the whole rectangle itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (auto* window = dynamic_cast<ViewWidget*>(parent)) {
    window->SetScrollHandler([this](ViewScrollBar bar, int id, int action, int position) {
      if (bar == ViewScrollBar::Vertical)
        view_.OnVScroll(ScrollOf(action), position);
      else
        view_.OnHScroll(id == kSheetBarColumns ? kSheetBarColumns : kSheetBarTime, ScrollOf(action), position);
    });
  }
}

ResSheetWidget::~ResSheetWidget() {
  // Another widget may have set its own dialogs on the view by now; only this widget's pointer,
  // about to dangle, is cleared.
  if (view_.Dialogs() == dialogs_.get()) view_.SetDialogs(nullptr);
}

// The bars lie outside this widget, so their thickness is added to both sides; the view takes it
// off again to get its drawing area.
void ResSheetWidget::PassSize() {
  view_.OnSize(width() + kResSheetScrollBarSize, height() + kResSheetScrollBarSize);
}

void ResSheetWidget::EnsureInitialised() {
  if (initialised_) return;
  // Set before the calls below, so an event that arrives during them does not start the initial
  // update twice.
  initialised_ = true;
  PassSize();
  view_.OnInitialUpdate();
}

QImage ResSheetWidget::Render(int width, int height) {
  resize(width, height);
  EnsureInitialised();
  // Qt defers the resize event of a hidden widget, and EnsureInitialised passes the size only the
  // first time. A second Render at another size depends on this call.
  PassSize();
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  PaintView(view_, painter, height);
  return image;
}

void ResSheetWidget::paintEvent(QPaintEvent* /*event*/) {
  EnsureInitialised();
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintView(view_, painter, height());
}

void ResSheetWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PassSize();
}

void ResSheetWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  EnsureInitialised();
}

void ResSheetWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonDown(at.x(), at.y());
  if (event->button() == Qt::RightButton) view_.OnRButtonDown(at.x(), at.y());
  // The base handler ignores the press, so Qt offers it to the parent window too; moves, releases
  // and double clicks end here.
  QWidget::mousePressEvent(event);
}

void ResSheetWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  view_.OnMouseMove(at.x(), at.y());
}

void ResSheetWidget::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonUp(at.x(), at.y());
}

// Qt sends this in place of the second press, so OnLButtonDown runs once for a double click, while
// OnLButtonUp runs for both releases.
void ResSheetWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) view_.OnLButtonDblClk(at.x(), at.y());
}

void ResSheetWidget::wheelEvent(QWheelEvent* event) {
  const QPoint at = event->position().toPoint();
  // One notch of a common wheel gives 120, positive when turned away from the user, which is the
  // sign the view expects.
  view_.OnMouseWheel(event->angleDelta().y(), (event->modifiers() & Qt::ControlModifier) != 0, at.x(), at.y());
  event->accept();
}

}  // namespace quel
