/*
 * Shows one line above the parent's picture by inverting the pixels beneath it.
 */
#include "views/common/ui/rubber_line_overlay.h"

#include <QPainter>
#include <QPen>

namespace quel {

RubberLineOverlay::RubberLineOverlay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void RubberLineOverlay::ShowLine(const QLine& line) {
  line_ = line;
  // Matching the parent's rectangle makes the line's coordinates the parent's own; it is set again
  // per call because the parent may have been resized.
  if (parentWidget() != nullptr) setGeometry(parentWidget()->rect());
  raise();
  show();
  update();
}

void RubberLineOverlay::HideLine() {
  line_.reset();
  hide();
}

void RubberLineOverlay::paintEvent(QPaintEvent* /*event*/) {
  if (!line_) return;
  QPainter painter(this);
  // Inverting what lies under it keeps the line visible on any colour.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // XOR with white flips each bit: a channel of 0x30 shows as 0xCF.
  painter.setPen(QPen(Qt::white, 1));
  painter.drawLine(*line_);
}

}  // namespace quel
