#pragma once
// The figures that summarise a plan (task counts by type and progress, plan
// details, cost sums, the plan finish), computed afresh from the plan in one
// pass each time; the "PlanStatistics" XML element that carries them in the
// import log and elsewhere; and the texts of the Statistics page of the
// Plan Information dialog. Nothing is stored in the plan.
#include <string>

namespace quel {

class CBrenmoDoc;
class CXmlDocumentWrapper;
class CXmlNodeWrapper;

struct PlanStatistics {
  // Tasks by type; start and finish milestones both count as milestones.
  int normal = 0;
  int summary = 0;
  int milestone = 0;
  int monitor = 0;
  int hammock = 0;
  int total = 0;
  int completed = 0;
  int inProgress = 0;
  int notStarted = 0;
  int calendars = 0;
  // Dependency links (each stored twice, counted once); summary structure
  // entries are not links.
  int links = 0;
  int resources = 0;
  // Resources with at least one sub-resource.
  int resourceTeams = 0;
  int resourceDemands = 0;
  // Sums over the top-level tasks that are not monitors.
  double budgetCost = 0.0;
  double remainingCost = 0.0;
  double earnedCost = 0.0;
  double actualCost = 0.0;
  double totalCost = 0.0;  // remaining + actual
  // The plan's latest finish (plan time).
  int planFinish = 0;
};

PlanStatistics ComputePlanStatistics(const CBrenmoDoc& plan);

// The plan statistics object of the import log and the automation layer.
class CDocStats {
 public:
  explicit CDocStats(const CBrenmoDoc& document) : document_(document) {}

  // Makes `node` a new "PlanStatistics" element of the XML document, filled
  // with the figures; the caller appends it where it wants it. 1, or 0
  // (node left empty) when writing failed.
  int WriteXml(CXmlDocumentWrapper& xml, CXmlNodeWrapper& node) const;

 private:
  const CBrenmoDoc& document_;
};

// The document's shared helper: WriteXml of a CDocStats made for the plan.
int WritePlanStatistics(const CBrenmoDoc& plan, CXmlDocumentWrapper& xml, CXmlNodeWrapper& node);

// The texts the Statistics page shows: counts in decimal, the plan finish in
// finish sense, the duration from the plan start as a duration text, costs
// in the plan's cost format.
struct StatisticsPageTexts {
  std::string normal, summary, milestone, hammock, monitor, total, completed;
  std::string calendars, links, resources, resourceTeams, resourceDemands;
  std::string planFinish, planDuration;
  std::string budget, remaining, earned, actual, totalCost;
};

StatisticsPageTexts BuildStatisticsPageTexts(const CBrenmoDoc& plan);

}  // namespace quel
