#pragma once
// The named sections near the end of the native plan file: a value with
// their number, then each as its name text and a tagged section. This
// program writes three: the link colour table ("Link Colors"), the calendar
// exceptions as XML ("Calendar Exceptions") and the risk percentile table
// ("Risk Percentiles"). A reader takes the first as the link colours
// whatever its name, the second and third only under their names, and passes
// over any further ones.
#include <string_view>

#include "document/files/native/plan_file_parts.h"

namespace quel {

inline constexpr std::string_view kLinkColorsSection = "Link Colors";
inline constexpr std::string_view kCalendarExceptionsSection = "Calendar Exceptions";
inline constexpr std::string_view kRiskPercentilesSection = "Risk Percentiles";
inline constexpr int kLinkColourCount = 256;

void SerializeNamedExtraSections(PlanFileParts& parts);

}  // namespace quel
