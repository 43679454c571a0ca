#pragma once
// The page setup the distribution analyzer's chart prints and saves its
// pictures by: the one the active plan keeps for the analyzer.

namespace quel {

class CBrenmoDoc;
class CPageSetup;

// The plan's page setup of the analyzer; `own` (made the analyzer's kind)
// when the plan keeps none.
CPageSetup& AnalyzerPageSetup(CBrenmoDoc& plan, CPageSetup& own);

}  // namespace quel
