#include "views/barchart/ui/barchart_widget.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/ui/qt_chart_canvas.h"
#include "views/barchart/barchart_geometry.h"
#include "views/barchart/ui/barchart_cell_edit_binding.h"
#include "views/barchart/view_barchart.h"
#include "views/common/ui/view_widget.h"

namespace quel {

namespace {

void Place(QScrollBar* bar, const ScrollBarPlace& place) {
  bar->setGeometry(place.x, place.y, std::max(place.width, 0), std::max(place.height, 0));
}

}  // namespace

BarchartWidget::BarchartWidget(CViewBarchart& view, QWidget* parent) : QWidget(parent), view_(view) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  static constexpr const char* kNames[] = {"H1", "H2", "H3"};
  for (std::size_t i = 0; i < horizontal_.size(); ++i) {
    horizontal_[i] = new QScrollBar(Qt::Horizontal, this);
    horizontal_[i]->setObjectName(QString::fromLatin1(kNames[i]));
  }
  vertical_ = new QScrollBar(Qt::Vertical, this);
  vertical_->setObjectName(QStringLiteral("V1"));
  connect(H2(), &QScrollBar::valueChanged, this, [this](int time) {
    if (!settingBars_) view_.ScrollChartTo(time);
  });
  connect(V1(), &QScrollBar::valueChanged, this, [this](int row) {
    if (!settingBars_) view_.ScrollRowsTo(row);
  });
  view_.SetTextMeasurer(&measurer_);
  view_.SetHost(this);
  if (view_.GetDocument() != nullptr) new BarchartCellEditBinding(*this, view_);
}

BarchartWidget::~BarchartWidget() {
  if (view_.GetHost() == this) view_.SetHost(nullptr);
  view_.SetTextMeasurer(nullptr);
}

void BarchartWidget::Invalidate(bool now) {
  if (now)
    repaint();
  else
    update();
}

QScrollBar* BarchartWidget::Bar(ViewScrollBar bar, int id) const {
  if (bar == ViewScrollBar::Vertical) return vertical_;
  return id >= 0 && id < static_cast<int>(horizontal_.size()) ? horizontal_[static_cast<std::size_t>(id)] : nullptr;
}

void BarchartWidget::SetScrollRange(ViewScrollBar bar, int id, int minimum, int maximum, int page) {
  QScrollBar* scrollBar = Bar(bar, id);
  if (scrollBar == nullptr) return;
  settingBars_ = true;
  scrollBar->setRange(minimum, maximum);
  scrollBar->setPageStep(page);
  settingBars_ = false;
}

void BarchartWidget::SetScrollPosition(ViewScrollBar bar, int id, int position) {
  QScrollBar* scrollBar = Bar(bar, id);
  if (scrollBar == nullptr) return;
  settingBars_ = true;
  scrollBar->setValue(position);
  settingBars_ = false;
}

void BarchartWidget::SetCursor(ViewCursor cursor) { setCursor(ViewCursorShape(cursor)); }

int BarchartWidget::ScreenWidth() const { return ScreenWidthOf(*this); }

void BarchartWidget::paintEvent(QPaintEvent* /*event*/) {
  // The view paints the whole client area into the back buffer, which then
  // goes to the screen in one copy.
  QImage buffer(size(), QImage::Format_RGB32);
  buffer.fill(Qt::white);
  {
    QPainter painter(&buffer);
    QtChartCanvas canvas(painter, measurer_);
    view_.Draw(canvas, hasFocus());
  }
  QPainter(this).drawImage(0, 0, buffer);
  PlaceScrollBars();
}

void BarchartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceScrollBars();
  view_.OnSize(width(), height());
}

void BarchartWidget::PlaceScrollBars() {
  const BarchartSettings& settings = view_.Settings();
  const BarchartScrollBars bars =
      LayoutScrollBars(width(), height(), settings.m_leftSplitterX, settings.m_rightSplitterX);
  Place(H1(), bars.h1);
  Place(H2(), bars.h2);
  Place(H3(), bars.h3);
  Place(V1(), bars.v1);
}

}  // namespace quel
