#include "outputs/distribution_analyzer/analyzer_page_setup.h"

#include "document/brenmo_doc.h"
#include "document/print/page_setup.h"
#include "document/print/plan_page_setups.h"

namespace quel {

CPageSetup& AnalyzerPageSetup(CBrenmoDoc& plan, CPageSetup& own) {
  auto* pageSetups = dynamic_cast<PlanPageSetups*>(plan.GetPlanPageSetups());
  CPageSetup* found = pageSetups != nullptr ? pageSetups->Find(kPageSetupDistributionAnalyzer) : nullptr;
  own.pageSetupKind = kPageSetupDistributionAnalyzer;
  return found != nullptr ? *found : own;
}

}  // namespace quel
