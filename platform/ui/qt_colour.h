/*
 * Converts between packed colour integers and QColor one channel at a time, carrying no alpha
 * either way.
 */
#pragma once
// The engine's 0x00BBGGRR colours as Qt's colours.
#include <QColor>

#include "core/colour_ref.h"

namespace quel {

inline QColor ToQColor(ColourRef colour) {
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

inline ColourRef FromQColor(const QColor& colour) {
  return MakeRgb(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
                 static_cast<std::uint8_t>(colour.blue()));
}

}  // namespace quel
