#pragma once
// The scoring scheme of an older text register: its "RiskPID" section
// knows five-level scales only, mapped onto the scheme's level counts.
#include <string_view>

namespace quel {

class CRiskPID;

// Level 1..5 of the older scales on a scale of `levelCount` levels (2..5);
// 0 for any other count or level.
int MapLegacyLevel(int level, int levelCount);

// Lays the "RiskPID" section of the register text over the scheme (meant
// for a default scheme): level counts, matrix, probability, cost and
// schedule limits, performance texts and the three use flags. Missing keys
// keep the older form's defaults.
void ReadLegacyText(CRiskPID& scheme, std::string_view registerText);

}  // namespace quel
