/*
 * Draws list rows whose texts have columns separated by tabs, with the stops given in dialog
 * units, each a quarter of the font's average character width. A delegate replaces the list's own;
 * its painting and its size hint both convert the units through TabPixels, so a row asks for room
 * for the text as it is drawn. ListTabStopPixels gives callers the distance in whole pixels for
 * the list's font.
 */
#include "platform/ui/widgets/tab_stop_list.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace quel {
namespace {

class TabStopDelegate final : public QStyledItemDelegate {
 public:
  TabStopDelegate(QListWidget& list, int dialogUnits) : QStyledItemDelegate(&list), dialogUnits_(dialogUnits) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString text = item.text;
    // Cleared before the style draws the row, or the text would appear twice, once without these
    // tab stops.
    item.text.clear();
    const QWidget* widget = item.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // Ground, selection and focus as the style draws them; the text with
    // its tabs expanded on top.
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabStopDistance(TabPixels(item.font));
    painter->save();
    painter->setFont(item.font);
    const bool selected = (item.state & QStyle::State_Selected) != 0;
    painter->setPen(item.palette.color(item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                       selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(textRect).adjusted(kTextMargin, 0, 0, 0), text, layout);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QFontMetrics metrics(item.font);
    const int expanded =
        metrics.size(Qt::TextSingleLine | Qt::TextExpandTabs, item.text, static_cast<int>(TabPixels(item.font)))
            .width();
    // The base hint does not know these stops, so the larger of the two widths is taken; a margin
    // is added on both sides of the expanded text.
    size.setWidth(std::max(size.width(), expanded + 2 * kTextMargin));
    return size;
  }

  double TabPixels(const QFont& font) const {
    return static_cast<double>(dialogUnits_) * QFontMetrics(font).averageCharWidth() / 4.0;
  }

 private:
  static constexpr int kTextMargin = 2;
  int dialogUnits_;
};

}  // namespace

void SetListTabStops(QListWidget& list, int dialogUnits) {
  list.setItemDelegate(new TabStopDelegate(list, dialogUnits));
}

int ListTabStopPixels(const QListWidget& list, int dialogUnits) {
  // Integer division drops the fraction: 30 units at an average width of 7 give 210 / 4 = 52,
  // where the delegate draws with 52.5.
  return dialogUnits * QFontMetrics(list.font()).averageCharWidth() / 4;
}

}  // namespace quel
