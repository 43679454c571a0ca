#pragma once
// The module's names: its title on message boxes and its class.
#include <string_view>

namespace quel {

inline constexpr std::string_view kCriticalityModuleTitle = "CriticalityDistReport";
inline constexpr std::string_view kCriticalityReportProgId = "CriticalityDistReport.clsCritDistRpt";
inline constexpr std::string_view kCriticalityReportClassId = "{7B1E4C2A-93D5-4F08-B6A1-5C2D8E9F0A37}";

}  // namespace quel
