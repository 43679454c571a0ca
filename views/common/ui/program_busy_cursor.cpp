/*
 * Chooses a view window's cursor from two remembered states: the cursor the view asked for and the
 * program's busy state, which covers it. Each change clears applied_ and goes through Apply, so
 * the requested cursor comes back when the busy state ends.
 */
#include "views/common/ui/program_busy_cursor.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QWidget>

#include "views/common/ui/view_cursors.h"

namespace quel {
namespace {

// An hourglass with sand in its lower bulb, hot spot in its waist.
QCursor AutomationWaitPicture() {
  constexpr int kSize = 32;
  QPixmap picture(kSize, kSize);
  // A new QPixmap has undefined content, so it is cleared before drawing.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 2));
  painter.drawLine(8, 4, 24, 4);
  painter.drawLine(8, 28, 24, 28);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPolygon(QPolygon({QPoint(10, 5), QPoint(22, 5), QPoint(17, 16), QPoint(22, 27), QPoint(10, 27),
                                QPoint(15, 16)}));
  painter.setBrush(QColor(0xc0, 0x90, 0x30));
  painter.drawPolygon(QPolygon({QPoint(12, 26), QPoint(20, 26), QPoint(16, 21)}));
  // The painter has to let go of the pixmap before the cursor copies it.
  painter.end();
  return QCursor(picture, kSize / 2, kSize / 2);
}

}  // namespace

QCursor ProgramBusyCursor(ProgramBusy busy) {
  switch (busy) {
    case ProgramBusy::ModuleRunning: return QCursor(Qt::BusyCursor);
    case ProgramBusy::AutomationWait: return AutomationWaitPicture();
    case ProgramBusy::None: break;
  }
  return QCursor(Qt::ArrowCursor);
}

void ViewCursorKeeper::Request(ViewCursor cursor) {
  // Drawn cursors are made once per change, not on every mouse move.
  if (cursor == requested_ && applied_) return;
  requested_ = cursor;
  applied_ = false;
  Apply();
}

// Unlike Request, this sets the cursor again even when the arrow was already requested.
void ViewCursorKeeper::ShowArrow() {
  requested_ = ViewCursor::Arrow;
  applied_ = false;
  Apply();
}

void ViewCursorKeeper::SetBusy(ProgramBusy busy) {
  if (busy == busy_) return;
  busy_ = busy;
  applied_ = false;
  Apply();
}

void ViewCursorKeeper::Apply() {
  // A request made while busy is only remembered; the busy cursor stays.
  if (busy_ != ProgramBusy::None)
    window_.setCursor(ProgramBusyCursor(busy_));
  else
    window_.setCursor(ViewCursorOf(requested_));
  applied_ = true;
}

void ShowProgramBusyInViews(const QWidget& top, ProgramBusy busy) {
  // The search covers all descendants but not top itself; widgets that are not a ProgramBusyView
  // are skipped.
  for (QWidget* widget : top.findChildren<QWidget*>())
    if (auto* view = dynamic_cast<ProgramBusyView*>(widget)) view->SetProgramBusy(busy);
}

}  // namespace quel
