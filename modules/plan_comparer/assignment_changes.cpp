/*
 * Finds how one task's resource assignments differ between two plans and writes each difference as
 * a change row. The first pass walks plan A and looks up each resource name in plan B, so it finds
 * deletions as well as changes in pairs both plans hold. The second pass walks plan B and reports
 * only names plan A lacks, so no pair is compared twice.
 */
#include "modules/common/report_texts.h"
#include "modules/plan_comparer/comparison_calls.h"
#include "modules/plan_comparer/task_changes.h"

namespace quel::comparer {
namespace {

constexpr std::int32_t kRiskReturnOnlyIfExists = 0;

std::string AssignedResourceName(Dispatch& assignment) {
  return GetText(*GetObjectValue(assignment, "Resource"), "Name");
}

}  // namespace

// Assignments are matched by their resource's name: plan A's deleted ones
// or their amount and risk changes, then plan B's added ones. A failing
// read passes over that step.
void CompareResourceAssignments(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB) {
  ReportWriter& writer = report.writer;
  IgnoringFailures([&] {
    const Ref<Dispatch> assignmentsA = GetObjectValue(taskA, "ResourceAssignments");
    const Ref<Dispatch> assignmentsB = GetObjectValue(taskB, "ResourceAssignments");
    // An empty side is neither walked nor searched. With no assignments in plan B, each one of
    // plan A gets a null partner and is written as deleted.
    const bool anyA = GetLong(*assignmentsA, "Count") > 0;
    const bool anyB = GetLong(*assignmentsB, "Count") > 0;
    if (anyA)
      ForEachMember(*assignmentsA, [&](Dispatch& assignmentA) {
        // A step of its own for each assignment: when its name cannot be read, only this
        // assignment is dropped and the walk goes on.
        IgnoringFailures([&] {
          const std::string name = AssignedResourceName(assignmentA);
          const Ref<Dispatch> assignmentB = anyB ? FindCollectionItem(*assignmentsB, name) : Ref<Dispatch>();
          if (!assignmentB) {
            writer.WriteChangeRow(id, "Resource Assignment Deleted", Variant::Text(name), Variant::Text(""), false);
            return;
          }
          // Amount and risk are separate steps, so an unreadable amount still lets the risk be
          // compared.
          IgnoringFailures([&] {
            const double amountA = GetReal(assignmentA, "Amount");
            const double amountB = GetReal(*assignmentB, "Amount");
            if (amountA != amountB)
              writer.WriteChangeRow(id, ReplacePlaceholders("Resource %x, Amount Changed", {Variant::Text(name)}),
                                    Variant::R8(amountA), Variant::R8(amountB), false);
          });
          IgnoringFailures([&] {
            // Either side may come back null here, and the null is handed on to
            // CompareResourceRisk as a null pointer.
            const Ref<Dispatch> riskA = ExistingObject(assignmentA, "RiskAmount", {Variant::I4(kRiskReturnOnlyIfExists)});
            const Ref<Dispatch> riskB = ExistingObject(*assignmentB, "RiskAmount", {Variant::I4(kRiskReturnOnlyIfExists)});
            CompareResourceRisk(report, id, name, riskA.Get(), riskB.Get());
          });
        });
      });
    if (anyB)
      ForEachMember(*assignmentsB, [&](Dispatch& assignmentB) {
        IgnoringFailures([&] {
          const std::string name = AssignedResourceName(assignmentB);
          if (!anyA || !FindCollectionItem(*assignmentsA, name))
            writer.WriteChangeRow(id, "Resource Assignment Added", Variant::Text(""), Variant::Text(name), false);
        });
      });
  });
}

}  // namespace quel::comparer
