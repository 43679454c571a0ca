#pragma once
// The plan command "&Probabilistic Cash Flow...": the cash-flow window of
// the plan, run modally on the data its last risk run collected.
class QWidget;

namespace quel {

class CBrenmoDoc;
class Profile;

inline constexpr int kProbabilisticCashFlowCommand = 33279;

void OpenProbabilisticCashFlow(CBrenmoDoc& plan, Profile* profile, QWidget* parent);

}  // namespace quel
