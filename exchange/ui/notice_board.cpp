#include "exchange/ui/notice_board.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace quel {
namespace {

// The notice is 302 by 38 dialog units; a dialog unit is a quarter of the
// font's average character width across and an eighth of its height down.
constexpr int kWidthUnits = 302;
constexpr int kHeightUnits = 38;
// The corners are cut by ellipses of this size.
constexpr int kCornerEllipse = 50;

}  // namespace

CNoticeBoard::CNoticeBoard(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  text_ = new QLabel(this);
  text_->setAlignment(Qt::AlignCenter);
  layout->addWidget(text_);
  const QFontMetrics metrics(font());
  setFixedSize(kWidthUnits * metrics.averageCharWidth() / 4, kHeightUnits * metrics.height() / 8);
}

void CNoticeBoard::SetText(const std::string& text) { text_->setText(QString::fromStdString(text)); }

void CNoticeBoard::showEvent(QShowEvent* event) {
  ApplyOutline();
  QDialog::showEvent(event);
}

void CNoticeBoard::resizeEvent(QResizeEvent* event) {
  ApplyOutline();
  QDialog::resizeEvent(event);
}

void CNoticeBoard::ApplyOutline() {
  QPainterPath outline;
  outline.addRoundedRect(QRectF(0, 0, width(), height()), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
  setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

}  // namespace quel
