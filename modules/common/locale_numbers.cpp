/*
 * Formats numbers with the user's decimal symbol and rounds them by scaling.
 */
#include "modules/common/locale_numbers.h"

#include <cmath>

#include "companions/common/locale_values.h"
#include "core/text.h"
#include "platform/automation/change_type.h"
#include "platform/automation/variant.h"

namespace quel {

std::string LocaleDecimalSymbol() { return GetLocaleValue(kLocaleDecimalSymbol); }

// Gives empty text if the conversion fails; with a comma as symbol, 1234.5 becomes "1234,5".
std::string LocaleNumberText(double value) {
  Variant text;
  // The conversion writes the point; the user's symbol takes its place.
  if (Failed(ChangeType(text, Variant::R8(value), VT_BSTR))) return {};
  return ReplaceAll(text.TextValue(), ".", LocaleDecimalSymbol());
}

// For 0.125 and 2 places, 12.5 rounds to 12, giving 0.12.
double RoundHalfEvenTo(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return RoundHalfEven(value * scale) / scale;
}

}  // namespace quel
