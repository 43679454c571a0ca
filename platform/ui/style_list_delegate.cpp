/*
 * Paints style list entries by handing Qt's paint request to the shared owner-draw functions.
 * paint wraps the painter in a chart canvas, turns Qt's state flags and rectangle into an
 * OwnerDrawItem, and picks the drawing function by the list's kind.
 */
#include "platform/ui/style_list_delegate.h"

#include <QPainter>

#include "platform/ui/qt_chart_canvas.h"

namespace quel {
namespace {

constexpr int kItemHeight = 16;

}  // namespace

StyleListDelegate::StyleListDelegate(StyleListKind kind, bool hasDefault, SymbolPainter symbols, QObject* parent)
    : QStyledItemDelegate(parent), kind_(kind), hasDefault_(hasDefault), symbols_(std::move(symbols)) {}

void StyleListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  // Paired with the restore at the end, so pen, brush and other painter settings do not leak into
  // the next item.
  painter->save();
  QtChartCanvas canvas(*painter);
  unsigned state = 0;
  if ((option.state & QStyle::State_Selected) != 0) state |= kItemSelected;
  if ((option.state & QStyle::State_HasFocus) != 0) state |= kItemFocused;
  const QRect r = option.rect;
  // An item without data passes -1, which keeps it apart from a stored 0.
  const int data = index.data(Qt::UserRole).isValid() ? index.data(Qt::UserRole).toInt() : -1;
  // The edges are left plus width and top plus height because QRect::right() is one less: left 10
  // and width 50 give 60, not 59.
  const OwnerDrawItem item{&canvas, {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}, data,
                           kItemDrawEntire, state};
  switch (kind_) {
    case StyleListKind::barShapes: DrawBarShapeItem(item, hasDefault_); break;
    case StyleListKind::lineStyles: DrawLineStyleItem(item, hasDefault_); break;
    case StyleListKind::fillPatterns: DrawFillPatternItem(item, hasDefault_); break;
    case StyleListKind::symbols: DrawSymbolItem(item, hasDefault_, symbols_); break;
  }
  painter->restore();
}

QSize StyleListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // The width stays the base class's; the height is the same for every item.
  size.setHeight(kItemHeight);
  return size;
}

}  // namespace quel
