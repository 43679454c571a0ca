#pragma once
// The texts of a task and a link in the criticality path report.
#include <cstdint>
#include <string>

namespace quel::critpath {

// "Mlstn" for a start milestone, else the remaining duration as a whole
// number.
std::string RemDurText(std::int32_t taskType, std::int32_t remainingDuration);
// The index in the user's general number form and "%": 45.5 → "45.5%".
std::string CriticalityText(double criticalityIndex);
// "+ID+" when started, "*ID*" when finished (the finish mark wins).
std::string MarkedTaskId(const std::string& id, bool started, bool finished);
// "SS", "SF", "FS" or "FF" (empty for another type), and a positive lag in
// brackets: the percentage with "%" when above 0, else the lag: "FS[5]",
// "SS[50%]".
std::string LinkText(std::int32_t linkType, std::int32_t lag, double lagPercent);

}  // namespace quel::critpath
