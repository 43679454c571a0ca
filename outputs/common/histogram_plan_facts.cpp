/*
 * Collects what the distribution graph needs from the plan and its results, and builds the path of
 * its default settings file. The names, counts and flags are copied once, while the two look-ups
 * query the plan at each call.
 */
#include "outputs/common/histogram_plan_facts.h"

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "model/records/resource_record.h"
#include "platform/profile/initialisation_file.h"
#include "risk/results/risk_results_file.h"

namespace quel {

HistogramPlanFacts GetHistogramPlanFacts(CBrenmoDoc& document, CRiskFile& results, int currentResource) {
  HistogramPlanFacts facts;
  facts.document = &document;
  facts.planPath = document.GetPathName().string();
  CResource resource;
  // A negative index skips the copy, and a failed copy is ignored; in both cases the current
  // resource ID stays empty.
  if (currentResource >= 0 && document.GetResourceCopy(currentResource, resource)) facts.currentResourceId = resource.ID;
  facts.subUnitsPerDay = document.GetSubUnitsPerDay();
  facts.hasTask = [&document](std::string_view id) {
    int index = -1;
    // Only the found flag matters here; the index is dropped.
    return document.FindTaskIndexById(id, index);
  };
  facts.resourceIndex = [&document](std::string_view id) { return document.FindResourceById(id); };
  facts.resultResourceCount = results.GetResourceCount();
  facts.resultsHaveNpv = results.HasNpv();
  facts.resultsHaveIrr = results.HasIrr();
  return facts;
}

std::filesystem::path DistributionGraphDefaultSettingsFile(const ApplicationContext& context) {
  const InitialisationFile ini = InitialisationFile::ForProgramFolder(context.m_strProgramFolder);
  return std::filesystem::path(GetAppDataFolder(ini, context.m_strProgramFolder, false)) /
         "DistributionGraphDefaultSettings.xml";
}

}  // namespace quel
