/*
 * Shows a filled criticality form as a Qt dialog with a plot and a Close button. The constructor
 * creates both widgets and places them by the default geometry. A later resize lets
 * ResizeCriticalityProfile update the stored geometry, which Place then copies to the widgets.
 */
#include "modules/criticality_dist_report/ui/frm_criticality_profile.h"

#include <QPushButton>
#include <QResizeEvent>

#include "platform/ui/plot/plot_widget.h"

namespace quel {
namespace {

// QRect takes a corner and a size where CanvasRect holds edges: {520, 504, 593, 537} becomes 73
// wide and 33 high.
QRect RectOf(const CanvasRect& rect) { return {rect.left, rect.top, rect.Width(), rect.Height()}; }

}  // namespace

frmCriticalityProfile::frmCriticalityProfile(CriticalityProfileForm& form, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(kCriticalityProfileCaption.data(),
                                   static_cast<qsizetype>(kCriticalityProfileCaption.size())));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  chart_ = new PlotWidget(form.Chart(), this);
  close_ = new QPushButton(QString::fromUtf8(kCriticalityProfileClose.data(),
                                             static_cast<qsizetype>(kCriticalityProfileClose.size())),
                           this);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  // Place uses both widgets, and resizeEvent calls it too, so they must exist before this point.
  Place();
  resize(kCriticalityProfileWidth, kCriticalityProfileHeight);
}

void frmCriticalityProfile::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (ResizeCriticalityProfile(event->size().width(), event->size().height(), geometry_)) Place();
}

void frmCriticalityProfile::Place() {
  chart_->setGeometry(RectOf(geometry_.chart));
  close_->setGeometry(RectOf(geometry_.close));
  chart_->Refresh();
}

void ShowCriticalityProfile(CriticalityProfileForm& form, QWidget* parent) {
  frmCriticalityProfile window(form, parent);
  window.setWindowState(window.windowState() | Qt::WindowMaximized);
  window.exec();
}

}  // namespace quel
