#pragma once
// The module's name and version: the caption of its message boxes and the
// About box.
#include <string>
#include <string_view>

namespace quel::cefact {

inline constexpr std::string_view kModuleTitle = "CEFACT Import \\ Export";
inline constexpr std::string_view kModuleVersion = "v3.0";

// "CEFACT Import \ Export".
std::string GetTitle();
// "Varendel Risk Analysis CEFACT Import \ Export module v3.0." and two
// line breaks.
std::string VersionText();
// The About box: an information message.
void DisplayVersionInfo();

}  // namespace quel::cefact
