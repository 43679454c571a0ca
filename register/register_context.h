#pragma once
#include <string_view>
// What the register's risks work against: the plan, the register's scoring
// scheme and the display choices of the register window. The register owns
// it; risks, impacts and actions keep a link to it.

namespace quel {

class CBrenmoDoc;
class CRiskPID;

struct RiskRegisterContext {
  CBrenmoDoc& document;
  // None for risks of the older text form made without a register.
  const CRiskPID* scheme = nullptr;
  // Impact cells show and read percentages of the task's duration and cost.
  bool impactsAsPercent = false;
};

}  // namespace quel

namespace quel {

// The plan's data date, and its finish (the data date for a plan without tasks).
int RegisterDataDate(const CBrenmoDoc& document);
int RegisterPlanFinish(const CBrenmoDoc& document);
// The index of the first task of the ID through the plan's ID index; -1 for none.
int FindRegisterTask(CBrenmoDoc& document, std::string_view id);

}  // namespace quel
