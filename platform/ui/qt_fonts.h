#pragma once
// The Qt font of a logical font. The classic faces map to their metric twins
// (Arial to Liberation Sans, Times New Roman to Liberation Serif, Courier
// New to Liberation Mono), so text keeps its width on any machine. A negative
// height is the character height in pixels, a positive one the cell height,
// 0 the default of 12 pixels. Escapement is left to the canvas.
#include <QFont>
#include <QString>

class QWidget;

#include "platform/log_font.h"

namespace quel {

QString QtFaceName(const std::string& faceName);
QFont ToQFont(const LOGFONT& font);

// The desktop's font dialog on a logical font whose negative height is in
// screen pixels at `pixelsPerInch`; false, the font untouched, when the user
// cancels.
bool ChooseDesktopFont(LOGFONT& font, QWidget* parent, int pixelsPerInch);

}  // namespace quel
