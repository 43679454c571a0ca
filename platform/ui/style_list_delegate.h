#pragma once
// Draws the items of the style lists (bar shapes, line styles, fill patterns,
// symbols) in Qt list and combo boxes. An item's style number plus 1 when
// the list has a "<default>" entry is its Qt::UserRole data.
#include <QStyledItemDelegate>

#include "platform/drawing/style_list_items.h"

namespace quel {

enum class StyleListKind { barShapes, lineStyles, fillPatterns, symbols };

class StyleListDelegate final : public QStyledItemDelegate {
 public:
  StyleListDelegate(StyleListKind kind, bool hasDefault, SymbolPainter symbols = {}, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  StyleListKind kind_;
  bool hasDefault_;
  SymbolPainter symbols_;
};

}  // namespace quel
