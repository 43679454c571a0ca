/*
 * Builds the mouse cursor shown during a link drag by painting a small pixmap. LinkDragCursor
 * first lets IsLinkCursor turn away other cursors, then PictureOf reduces the cursor to three
 * flags, from which DrawLink draws one or two boxes and the line between their sides. Nothing is
 * cached, so a call for a link cursor paints a new picture.
 */
#include "views/common/ui/link_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

namespace quel {
namespace {

constexpr int kSize = 32;
const QRect kSourceBox(8, 20, 9, 8);
const QRect kTargetBox(22, 20, 9, 8);

struct LinkPicture {
  bool fromFinish = false;
  bool hasTarget = false;
  bool toFinish = false;
};

LinkPicture PictureOf(ViewCursor cursor) {
  switch (cursor) {
    case ViewCursor::LinkFromFinish: return {true, false, false};
    case ViewCursor::LinkStartToStart: return {false, true, false};
    case ViewCursor::LinkFinishToStart: return {true, true, false};
    case ViewCursor::LinkStartToFinish: return {false, true, true};
    case ViewCursor::LinkFinishToFinish: return {true, true, true};
    // LinkFromStart lands here: all flags false mean a line from the start side and no target.
    default: break;
  }
  return {};
}

void DrawPointer(QPainter& painter) {
  const QPolygon pointer({QPoint(0, 0), QPoint(0, 13), QPoint(3, 10), QPoint(6, 16), QPoint(8, 15), QPoint(5, 9),
                          QPoint(9, 9)});
  painter.setPen(Qt::white);
  painter.setBrush(Qt::black);
  painter.drawPolygon(pointer);
}

// A link leaves a side of a box sideways and enters a side of the other
// the same way, as the chart draws them.
void DrawLink(QPainter& painter, const LinkPicture& picture) {
  painter.setBrush(Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(kSourceBox);
  const int y = kSourceBox.center().y();
  // QRect::right() is the last column inside, 16 for the source box, while drawRect puts the
  // outline one further, at 17.
  const int fromX = picture.fromFinish ? kSourceBox.right() + 1 : kSourceBox.left();
  if (!picture.hasTarget) {
    const int reach = picture.fromFinish ? 6 : -6;
    painter.drawLine(fromX, y, fromX + reach, y);
    painter.drawLine(fromX + reach, y, fromX + reach, y - 4);
    return;
  }
  painter.drawRect(kTargetBox);
  const int toX = picture.toFinish ? kTargetBox.right() + 1 : kTargetBox.left();
  // The link runs three pixels above the boxes: finish to start goes from 17,20 up to 17,17,
  // across to 22,17 and down to 22,20.
  const int top = kSourceBox.top() - 3;
  painter.drawLine(fromX, kSourceBox.top(), fromX, top);
  painter.drawLine(fromX, top, toX, top);
  painter.drawLine(toX, top, toX, kTargetBox.top());
}

}  // namespace

bool IsLinkCursor(ViewCursor cursor) {
  // Relies on the link cursors standing together in the enumeration, between these two.
  return cursor >= ViewCursor::LinkFromStart && cursor <= ViewCursor::LinkFinishToFinish;
}

QCursor LinkDragCursor(ViewCursor cursor) {
  if (!IsLinkCursor(cursor)) return QCursor(Qt::ArrowCursor);
  QPixmap picture(kSize, kSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  DrawPointer(painter);
  DrawLink(painter, PictureOf(cursor));
  painter.end();
  // The hot spot 0,0 is the tip of the polygon DrawPointer draws, so both must move together.
  return QCursor(picture, 0, 0);
}

}  // namespace quel
