/*
 * Paints style samples into small pixmaps and uses them as combo box entries. StyleItemIcon()
 * picks the item painter for the kind of list, and MakeLineStyleCombo() calls it for its entries.
 */
#include "views/barchart/ui/style_item_icon.h"

#include <QComboBox>
#include <QPainter>
#include <QPixmap>

#include "platform/drawing/shape_drawing.h"
#include "platform/ui/qt_chart_canvas.h"

namespace quel {

namespace {

constexpr int kCentredSymbol = 6;

}  // namespace

// The symbol is placed by its middle across and by its top down: a square from 10 to 25 gives x =
// 10 + 15 / 2 = 17.
void DrawCentredListSymbol(ChartCanvas& canvas, int symbol, const CanvasRect& square, ColourRef colour) {
  DrawSymbolInColour(canvas, symbol, square.Width(), square.Height(), square.left + square.Width() / 2, square.top,
                     colour, kCentredSymbol);
}

QIcon StyleItemIcon(StyleListKind kind, bool hasDefault, int data) {
  QPixmap pixmap(kStyleSampleWidth, kStyleSampleHeight);
  // A new pixmap's contents are undefined until filled.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QtChartCanvas canvas(painter);
  const OwnerDrawItem item{&canvas, {0, 0, kStyleSampleWidth, kStyleSampleHeight}, data, kItemDrawEntire, 0};
  switch (kind) {
    case StyleListKind::fillPatterns: DrawFillPatternItem(item, hasDefault); break;
    case StyleListKind::barShapes: DrawBarShapeItem(item, hasDefault); break;
    case StyleListKind::symbols: DrawSymbolItem(item, hasDefault, DrawCentredListSymbol); break;
    case StyleListKind::lineStyles: DrawLineStyleItem(item, hasDefault); break;
  }
  return QIcon(pixmap);
}

QComboBox* MakeLineStyleCombo(bool hasDefault, int count, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setItemDelegate(new StyleListDelegate(StyleListKind::lineStyles, hasDefault, {}, combo));
  combo->setIconSize(QSize(kStyleSampleWidth, kStyleSampleHeight));
  // Exactly count entries are added, so a default entry takes one of them. The text stays empty
  // because the icon shows the sample.
  for (int index = 0; index < count; ++index)
    combo->addItem(StyleItemIcon(StyleListKind::lineStyles, hasDefault, index), QString(), index);
  return combo;
}

}  // namespace quel
