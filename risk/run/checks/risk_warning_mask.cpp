/*
 * Translates each warning code into one bit of an int mask, then tests or changes that bit and
 * leaves the others alone.
 */
#include "risk/run/checks/risk_warning_mask.h"

namespace quel {

int RiskWarningBit(int code) {
  switch (code) {
    case kRiskWarningMostLikelyNotSame: return 1;
    case kRiskWarningOutOfRange: return 2;
    case kRiskWarningTaskComplete: return 4;
    case kRiskWarningPertShape: return 8;
    default: return 0;
  }
}

int IsRiskWarningOn(int mask, int code) {
  const int bit = RiskWarningBit(code);
  // The result is the bit itself: mask 6 with kRiskWarningTaskComplete gives 4.
  return bit == 0 ? 1 : mask & bit;
}

int SetRiskWarning(int mask, int code, bool on) {
  const int bit = RiskWarningBit(code);
  if (bit == 0) return mask;
  return on ? mask | bit : mask & ~bit;
}

}  // namespace quel
