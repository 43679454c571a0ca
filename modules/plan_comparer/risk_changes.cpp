/*
 * Compares the risk settings of one task in both plans and writes a row for each difference it
 * finds, plan A's value first. Resource and duration risks share CompareDistributions, branch and
 * links risks share CompareBranchLike, and existence risks have their own steps. Where a risk is
 * passed as a pointer, null means that the plan has none: two nulls write nothing, and a single
 * null writes one row about presence and ends the comparison.
 */
#include "modules/common/report_texts.h"
#include "modules/plan_comparer/comparison_calls.h"
#include "modules/plan_comparer/task_changes.h"

namespace quel::comparer {
namespace {

constexpr std::int32_t kTriangle = 0;

// The texts of one kind of distribution comparison.
struct DistributionTexts {
  // Both callers fill these members by position, so their order must match the callers' lists.
  std::string riskOn, minimum, mostLikely, maximum, function;
};

// Risk on, then the three points of two triangles or the function texts
// of any other pair.
void CompareDistributions(ReportContext& report, const std::string& id, const DistributionTexts& texts,
                          Dispatch& a, Dispatch& b) {
  ReportWriter& writer = report.writer;
  const bool onA = GetBool(a, "RiskOn");
  const bool onB = GetBool(b, "RiskOn");
  // A changed switch does not end the comparison here, so one risk can give this row and more rows
  // for its points or function.
  if (onA != onB) writer.WriteChangeRow(id, texts.riskOn, Variant::Bool(onA), Variant::Bool(onB), false);
  // Only two triangles are compared point by point. If A is a triangle and B is not, the points
  // are skipped and the two RiskFunction texts are compared.
  if (GetLong(a, "DistributionType") == kTriangle && GetLong(b, "DistributionType") == kTriangle) {
    const std::pair<const char*, const std::string*> points[] = {
        {"Min", &texts.minimum}, {"MostLikely", &texts.mostLikely}, {"Max", &texts.maximum}};
    for (const auto& [member, text] : points) {
      const double valueA = GetReal(a, member);
      const double valueB = GetReal(b, member);
      // The values are compared exactly and point by point: 5, 10, 20 against 5, 12, 25 gives two
      // rows, for the most likely value and the maximum.
      if (valueA != valueB) writer.WriteChangeRow(id, *text, Variant::R8(valueA), Variant::R8(valueB), false);
    }
    return;
  }
  const std::string functionA = GetText(a, "RiskFunction");
  const std::string functionB = GetText(b, "RiskFunction");
  if (functionA != functionB)
    writer.WriteChangeRow(id, texts.function, Variant::Text(functionA), Variant::Text(functionB), false);
}

// Branch and links risks: presence, then risk on, then the function texts.
void CompareBranchLike(ReportContext& report, const std::string& id, Dispatch* a, Dispatch* b) {
  ReportWriter& writer = report.writer;
  if (a == nullptr && b == nullptr) return;
  if (a == nullptr || b == nullptr) {
    writer.WriteChangeRow(id, "Probabilistic Branch", Variant::Bool(a != nullptr), Variant::Bool(b != nullptr), false);
    return;
  }
  // A failed read is passed over, so a property that cannot be read costs this risk its row and
  // the report goes on.
  IgnoringFailures([&] {
    const bool onA = GetBool(*a, "RiskOn");
    const bool onB = GetBool(*b, "RiskOn");
    if (onA != onB) {
      writer.WriteChangeRow(id, "Probabilistic Branch On", Variant::Bool(onA), Variant::Bool(onB), false);
      // Leaves the lambda, so a changed switch is reported without a second row for the function
      // texts.
      return;
    }
    const std::string functionA = GetText(*a, "RiskFunction");
    const std::string functionB = GetText(*b, "RiskFunction");
    if (functionA != functionB)
      writer.WriteChangeRow(id, "Probabilistic Branch Changed", Variant::Text(functionA), Variant::Text(functionB),
                            false);
  });
}

std::string ParentFunctionText(Dispatch& existence) {
  // No parent gives an empty text, so gaining or losing a parent shows as a change unless that
  // parent's function text is empty too.
  const Ref<Dispatch> parent = ExistingObject(existence, "CorrelationParentRisk", {});
  return parent ? GetText(*parent, "RiskFunction") : std::string();
}

}  // namespace

void CompareResourceRisk(ReportContext& report, const std::string& id, const std::string& resource, Dispatch* riskA,
                         Dispatch* riskB) {
  const auto text = [&resource](const char* pattern) { return ReplacePlaceholders(pattern, {Variant::Text(resource)}); };
  if (riskA == nullptr && riskB == nullptr) return;
  if (riskA == nullptr || riskB == nullptr) {
    // True and False tell here whether each plan has the risk object; its RiskOn property is not
    // read.
    report.writer.WriteChangeRow(id, text("Resource %x, Risk On changed"), Variant::Text(riskA ? "True" : "False"),
                                 Variant::Text(riskB ? "True" : "False"), false);
    return;
  }
  // These texts carry the resource, so they are built for each call. They live until the call
  // ends, which matters because CompareDistributions keeps pointers to them while it works.
  CompareDistributions(report, id,
                       {text("Resource %x, Risk On changed"), text("Resource %x, Min Value Changed"),
                        text("Resource %x, Most Likely Value Changed"), text("Resource %x, Max Value Changed"),
                        text("Resource %x, Distribution Changed")},
                       *riskA, *riskB);
}

void CompareDurationRisk(ReportContext& report, const std::string& id, Dispatch& distributionA, Dispatch& distributionB) {
  // These texts never vary, so they are built on the first call and reused afterwards.
  static const DistributionTexts kDurationTexts{"Use Risk Changed", "Min Duration Changed", "Most Likely Duration Changed",
                                                "Max Duration Changed", "Duration Risk Changed"};
  CompareDistributions(report, id, kDurationTexts, distributionA, distributionB);
}

void CompareExistenceRisk(ReportContext& report, const std::string& id, Dispatch* existenceA, Dispatch* existenceB) {
  ReportWriter& writer = report.writer;
  if (existenceA == nullptr && existenceB == nullptr) return;
  if (existenceA == nullptr || existenceB == nullptr) {
    writer.WriteChangeRow(id, "Risk Existence Exists", Variant::Bool(existenceA != nullptr),
                          Variant::Bool(existenceB != nullptr), false);
    return;
  }
  IgnoringFailures([&] {
    const bool onA = GetBool(*existenceA, "RiskOn");
    const bool onB = GetBool(*existenceB, "RiskOn");
    // When one side is on and the other off, neither the parents nor the functions are compared.
    if (onA != onB) {
      writer.WriteChangeRow(id, "Risk Existence On", Variant::Bool(onA), Variant::Bool(onB), false);
      return;
    }
    // This guard is separate from the one below, so a failure while reading a parent still lets
    // the functions be compared.
    IgnoringFailures([&] {
      const std::string parentA = ParentFunctionText(*existenceA);
      const std::string parentB = ParentFunctionText(*existenceB);
      if (parentA != parentB)
        writer.WriteChangeRow(id, "Risk Existence Correlation Parent Risk", Variant::Text(parentA),
                              Variant::Text(parentB), false);
    });
    IgnoringFailures([&] {
      const std::string functionA = GetText(*existenceA, "RiskFunction");
      const std::string functionB = GetText(*existenceB, "RiskFunction");
      if (functionA != functionB)
        writer.WriteChangeRow(id, "Risk Existence Changed", Variant::Text(functionA), Variant::Text(functionB), false);
    });
  });
}

void CompareRiskBranch(ReportContext& report, const std::string& id, Dispatch* branchA, Dispatch* branchB) {
  // If only plan A has a branch, this writes one "Probabilistic Branch" row with true for A and
  // false for B.
  CompareBranchLike(report, id, branchA, branchB);
}

// The links risks report under the branch's texts: the report has none of
// their own.
void CompareRiskLinks(ReportContext& report, const std::string& id, Dispatch* linksA, Dispatch* linksB) {
  CompareBranchLike(report, id, linksA, linksB);
}

}  // namespace quel::comparer
