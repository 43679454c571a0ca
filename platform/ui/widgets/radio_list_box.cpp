/*
 * Shows a single-selection list as a group of radio buttons. The mark is not stored anywhere: the
 * delegate reads the selected state that the view passes for each row, so changing the selection
 * is what moves the mark. The list and its delegate share one fill role, which keeps the rows and
 * the empty area the same colour.
 */
#include "platform/ui/widgets/radio_list_box.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace quel {
namespace {

// Draws each item as a radio button followed by its text, in the style's
// own look (there are no visual-styles themes to draw with).
class RadioItemDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QWidget* view = option.widget;
    QStyle* style = view != nullptr ? view->style() : QApplication::style();
    const auto* list = dynamic_cast<const CRadioListBox*>(view);
    painter->fillRect(option.rect, option.palette.brush(list != nullptr ? list->FillRole() : QPalette::Base));
    // The indicator is a square sized from the row height, and the text starts one row height in:
    // a 20-pixel row gives a 15-pixel button at offset 2 and text from 20.
    const int h = option.rect.height();
    QStyleOptionButton radio;
    radio.rect = QRect(option.rect.left() + 2, option.rect.top() + 2, h - 5, h - 5);
    radio.state = QStyle::State_Enabled | ((option.state & QStyle::State_Selected) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, painter, view);
    const QRect textRect = option.rect.adjusted(h, 0, 0, 0);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    if (option.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.rect = textRect;
      focus.palette = option.palette;
      style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
    }
  }
};

}  // namespace

CRadioListBox::CRadioListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setItemDelegate(new RadioItemDelegate(this));
}

void CRadioListBox::SetTransparent(bool transparent) {
  transparent_ = transparent;
  // The viewport's role covers the area without items; the update makes the delegate read the new
  // role for the rows.
  viewport()->setBackgroundRole(FillRole());
  viewport()->update();
}

int CRadioListBox::MarkedCount() const { return static_cast<int>(selectedItems().size()); }

}  // namespace quel
