#pragma once
namespace quel {

// The plan's risk-warning mask: which cases the checks before a run warn
// about. The warning codes are identifiers, not string numbers.
inline constexpr int kRiskWarningMostLikelyNotSame = 6563;  // "MLNotSame", bit 1
inline constexpr int kRiskWarningOutOfRange = 6564;         // "OutOfRange", bit 2
inline constexpr int kRiskWarningTaskComplete = 6565;       // "TaskComplete", bit 4
inline constexpr int kRiskWarningPertShape = 6566;          // "PertShape", bit 8

// The bit of a code; 0 for a code that is none of the four.
int RiskWarningBit(int code);
// The mask's bit of the code (non-zero when on); an unknown code counts as on (1).
int IsRiskWarningOn(int mask, int code);
// The mask with the code's bit set or cleared; unchanged for an unknown code.
int SetRiskWarning(int mask, int code, bool on);

}  // namespace quel
