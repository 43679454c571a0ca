/*
 * Passes a colour between the program's ColourRef, Qt's colour dialog and an owner-drawn button. A
 * click on the button runs the dialog on a copy of its colour, and only an accepted choice reaches
 * SetColour, which schedules the repaint.
 */
#include "platform/ui/colour_picker.h"

#include <QColorDialog>
#include <QPainter>

#include "platform/drawing/style_list_items.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {

bool PickColourForControl(QWidget* dialog, QWidget* control, ColourRef& colour) {
  // ColourRef keeps red in the lowest byte: 0xFF8000 opens the dialog with red 0, green 128 and
  // blue 255.
  QColorDialog picker(QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                             static_cast<int>((colour >> 16) & 0xFF)),
                      dialog);
  if (picker.exec() != QDialog::Accepted) return false;
  const QColor chosen = picker.selectedColor();
  colour = MakeRgb(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                   static_cast<std::uint8_t>(chosen.blue()));
  if (control != nullptr) control->repaint();
  return true;
}

ColourButton::ColourButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Pick(); });
}

void ColourButton::SetColour(int colour) {
  colour_ = colour;
  update();
}

void ColourButton::SetEmptyText(const std::string& text) {
  emptyText_ = text;
  update();
}

void ColourButton::Pick() {
  // A button without a colour starts the dialog at black; after Cancel `colour_` is still
  // negative, so the text stays.
  ColourRef colour = colour_ < 0 ? 0 : static_cast<ColourRef>(colour_);
  if (PickColourForControl(window(), this, colour)) SetColour(static_cast<int>(colour));
}

void ColourButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QtChartCanvas canvas(painter);
  unsigned state = 0;
  if (!isEnabled()) state |= kItemDisabled;
  if (hasFocus()) state |= kItemFocused;
  if (isDown()) state |= kItemSelected;
  const OwnerDrawItem item{&canvas, {0, 0, width(), height()}, 0, kItemDrawEntire, state};
  DrawColourButton(item, colour_, emptyText_);
}

}  // namespace quel
