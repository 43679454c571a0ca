#pragma once
// The cell texts of the scoring scales as the scoring dialog and the
// wizard's calibration step show them ("<=10%", ">30%", ">$75,000", a
// User type's own level text) and the reading of a typed band back into
// the scale. A text that is no number reads as 0.
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;
class CRiskPID;
class CRiskScore;

// Level 1 "<=" the limit of level 2, every other level ">" its own limit.
std::string ProbabilityBandText(const CRiskPID& scheme, int level);
// The same for a Cost or Schedule type in the plan's money and durations;
// a User type's level text as it stands.
std::string ImpactBandText(const CRiskScore& impactType, int level);
// A probability band typed as "25", ">25%" or "<=25 %": the leading number
// once the signs are gone, in the plan's decimal form.
double ProbabilityFromBandText(const CBrenmoDoc* document, std::string_view text);
// Stores a typed band into the impact type's level: money and durations
// through the plan's readers (">" dropped), a User type's text as typed.
void SetImpactBandFromText(CRiskScore& impactType, int level, std::string_view text);
// A duration text as a number of the plan's own time unit, which the
// Schedule limits count; 0 when it does not read.
double ScheduleValueFromText(const CBrenmoDoc* document, std::string_view text);
// A number of the plan's own time unit as duration sub-units.
int ScheduleValueToSubUnits(const CBrenmoDoc* document, double value);
// The text without every character of `signs`.
std::string WithoutSigns(std::string_view text, std::string_view signs);

}  // namespace quel
