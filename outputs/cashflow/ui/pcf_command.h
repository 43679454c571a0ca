#pragma once
// The plan command "&Probabilistic Cash Flow...": the cash-flow window of
// the plan, run modally on the data its last risk run collected.
#include <functional>

class QWidget;

namespace quel {

class CBrenmoDoc;
class Profile;

inline constexpr int kProbabilisticCashFlowCommand = 33279;

// Runs the plan's risk analysis with its own options and the program's
// progress window; true when it completed.
using PcfAnalysisRun = std::function<bool()>;

// A new analysis the window asks for runs through `run` (none: without a
// progress window).
void OpenProbabilisticCashFlow(CBrenmoDoc& plan, Profile* profile, QWidget* parent, PcfAnalysisRun run = {});

}  // namespace quel
