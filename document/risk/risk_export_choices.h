#pragma once
// What the "Select Data to export" dialog offers from a results file, and
// how its choices become the items of the plan's iteration data export:
// the tasks of the file (and the whole plan), its resources, and NPV and
// IRR.
#include <string>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CRiskFile;

// One row of a list: its text and the index it stands for.
struct RiskExportRow {
  std::string text;
  int data = 0;
};

struct RiskExportLists {
  // "Normal: T1 - Design" rows and " <Entire Plan>" (the file's task count),
  // sorted by their text without regard to case.
  std::vector<RiskExportRow> tasks;
  // "ID - description" rows, sorted; or the one row "There are no
  // resources" with the list disabled.
  std::vector<RiskExportRow> resources;
  bool resourcesEnabled = false;
  // "N.P.V." (0) and "I.R.R." (1) in that order; or "No DCF values
  // available" with the list disabled.
  std::vector<RiskExportRow> cashFlows;
  bool cashFlowsEnabled = false;
};

// The rows of the three lists from the file (which must be readable).
RiskExportLists BuildRiskExportLists(CRiskFile& file);

// The data of the selected rows, list by list.
struct RiskExportSelection {
  std::vector<int> tasks;
  std::vector<int> resources;
  std::vector<int> cashFlows;
  bool IsEmpty() const { return tasks.empty() && resources.empty() && cashFlows.empty(); }
};

// The message 6762 when nothing is selected; empty otherwise.
std::string CheckRiskExportSelection(const RiskExportSelection& selection);

// The selection as items of the plan's export: a task entry of the file
// becomes the plan's task of that ID (an entry whose task the plan no
// longer has is dropped), the plan entry the whole plan; a resource the
// plan's resource of that ID.
RiskExportSelection RiskExportItemsForPlan(CRiskFile& file, const CBrenmoDoc& plan,
                                           const RiskExportSelection& selection);

}  // namespace quel
