#pragma once
// The application's "Show milestone start and finish dates" option as the
// profile keeps it: section "Options", key "ShowMilestoneDates", the text
// "TRUE" or "FALSE" like the dialog's other yes/no options. Plans read it
// when they are made; the Options dialog writes it and hands the new value
// to every open plan (CBrenmoDoc::SetShowMilestoneDates).
#include <string_view>

namespace quel {

class Profile;

inline constexpr std::string_view kShowMilestoneDatesSection = "Options";
inline constexpr std::string_view kShowMilestoneDatesKey = "ShowMilestoneDates";

// On when the stored text is "TRUE" in any letter case; off for any other
// text, a missing key, a value of another type and no profile.
bool ReadShowMilestoneDatesOption(const Profile* profile);
// Stores "TRUE" or "FALSE"; false when there is no profile or the write
// failed (the profile's LastError tells why).
bool WriteShowMilestoneDatesOption(Profile* profile, bool show);

}  // namespace quel
