#pragma once
// Icons of the PERT styles dialogs: a line drawn in a chart line style, and
// a rectangle filled with one of the summary fill patterns.
#include <QIcon>

#include "core/colour_ref.h"

namespace quel {

QIcon PertLineSampleIcon(int lineStyle, ColourRef colour, int width = 60);
QIcon PertFillSampleIcon(int fillStyle, ColourRef colour);
// Qt's pattern for a summary fill style 0-10.
Qt::BrushStyle PertFillPattern(int fillStyle);

}  // namespace quel
