#pragma once
// Items of the user's regional settings by their numbers. A change is kept
// for the calling process only: the user's settings and every other program
// stay as they were (a companion that ended without putting its change back
// once left the whole desktop with a wrong decimal symbol).
#include <string>
#include <string_view>

namespace quel {

inline constexpr int kLocaleDecimalSymbol = 14;
inline constexpr int kLocaleThousandsSeparator = 15;
inline constexpr int kLocaleCurrencySymbol = 20;
inline constexpr int kLocaleDateSeparator = 29;

// The item's text: this process's own value when one was set, else the
// user's locale; "" for an item not known here.
std::string GetLocaleValue(int item);
// Sets the item for this process; an unknown item is ignored.
void SetLocaleValue(int item, std::string_view text);

}  // namespace quel
