#pragma once
// What the distribution graph's settings need to know of the plan and of
// its last risk analysis: the defaults that come from the plan, and the
// checks that drop stored choices the plan or its results no longer have.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class CBrenmoDoc;
class CRiskFile;

struct HistogramPlanFacts {
  CBrenmoDoc* document = nullptr;
  std::string planPath;
  std::string currentResourceId;
  int subUnitsPerDay = 1;
  // True when a task of the plan has the ID.
  std::function<bool(std::string_view id)> hasTask;
  // The plan index of the resource with the ID; -1 when none has it.
  std::function<int(std::string_view id)> resourceIndex;
  int resultResourceCount = 0;
  bool resultsHaveNpv = false;
  bool resultsHaveIrr = false;
};

// The facts of an open plan and its results reader; `currentResource` is
// the plan's current resource index (-1 when none). The look-ups refer to
// the plan, which must outlive the facts.
HistogramPlanFacts GetHistogramPlanFacts(CBrenmoDoc& document, CRiskFile& results, int currentResource);

// "DistributionGraphDefaultSettings.xml" in the per-user data folder.
std::filesystem::path DistributionGraphDefaultSettingsFile(const ApplicationContext& context);

}  // namespace quel
