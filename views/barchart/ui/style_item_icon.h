#pragma once
// The pictures of the style lists' entries (fill patterns, bar shapes,
// symbols, line styles), drawn by the same item painters the open lists
// use, and a line-style list built from them.
#include <QIcon>

#include "platform/ui/style_list_delegate.h"

class QComboBox;
class QWidget;

namespace quel {

inline constexpr int kStyleSampleWidth = 90;
inline constexpr int kStyleSampleHeight = 15;

// A symbol list's entry: the symbol centred in its square.
void DrawCentredListSymbol(ChartCanvas& canvas, int symbol, const CanvasRect& square, ColourRef colour);
// The closed list's picture of entry `data`.
QIcon StyleItemIcon(StyleListKind kind, bool hasDefault, int data);
// A list of `count` line samples (with "<default>" first when asked, and
// "<no line>" for style 0), drawn in the list and in the closed box.
QComboBox* MakeLineStyleCombo(bool hasDefault, int count, QWidget* parent);

}  // namespace quel
