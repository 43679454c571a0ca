// Probabilistic links and branches: of a risk's uncertain links (or branch
// targets), the one whose band of percentages holds sample x 100 takes part
// and the others are switched off; past the sum of the percentages none
// takes part. The test run keeps the most or least probable entry instead
// (test_run_choice.h). Then summaries whose sub-tasks all vanished are
// hidden.
#include <span>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/records/plan_records.h"
#include "risk/sampling/apply_samples.h"
#include "risk/risk.h"
#include "risk/string_ids.h"

namespace quel {

namespace {

// True when the band (before, before + probability] holds the cut.
bool InBand(double before, double probability, double cut) { return before < cut && cut <= before + probability; }

}  // namespace

void RiskSampleApplier::ApplyLinkRisk(const ChoiceRisk& risk) {
  const std::span<const LinkChoice> choices = std::span<const LinkChoice>(shape_->lists.linkChoices)
                                                  .subspan(static_cast<std::size_t>(risk.first),
                                                           static_cast<std::size_t>(risk.count));
  const int kept = PickChoiceEntry(choices, choiceMode_);
  const double cut = SampleOf(risk.riskIndex) * 100.0;
  double before = 0.0;
  for (int i = risk.first; i < risk.first + risk.count; ++i) {
    const LinkChoice& choice = shape_->lists.linkChoices[static_cast<std::size_t>(i)];
    const bool takesPart = kept >= 0 ? i - risk.first == kept : InBand(before, choice.probability, cut);
    const std::int16_t ignore = takesPart ? 0 : 1;
    records_.GetLink(choice.half)->Ignore = ignore;
    records_.GetLink(choice.twin)->Ignore = ignore;
    before += choice.probability;
  }
}

void RiskSampleApplier::ApplyLinkRisks() {
  if (!prepared_) return;
  for (const ChoiceRisk& risk : shape_->lists.linkRisks) ApplyLinkRisk(risk);
}

void RiskSampleApplier::ApplyBranchRisk(const ChoiceRisk& risk) {
  const std::span<const BranchChoice> choices = std::span<const BranchChoice>(shape_->lists.branchChoices)
                                                    .subspan(static_cast<std::size_t>(risk.first),
                                                             static_cast<std::size_t>(risk.count));
  const int kept = PickChoiceEntry(choices, choiceMode_);
  const double cut = SampleOf(risk.riskIndex) * 100.0;
  double before = 0.0;
  for (int i = risk.first; i < risk.first + risk.count; ++i) {
    const BranchChoice& choice = shape_->lists.branchChoices[static_cast<std::size_t>(i)];
    const bool takesPart = kept >= 0 ? i - risk.first == kept : InBand(before, choice.probability, cut);
    if (!takesPart) switches_.IgnoreBranchTask(risk.owner, choice.task);
    before += choice.probability;
  }
}

void RiskSampleApplier::HideVanishedSummaries(int iteration) {
  for (const int summary : shape_->lists.summaries) {
    // A summary keeps whatever state it has unless all its sub-tasks are
    // gone: switching every other summary on again would also switch on
    // links that the plan or a links risk switched off.
    if (!switches_.AreAllChildrenIgnored(summary)) continue;
    const PlanRecords& records = records_;
    const CTask& task = *records.GetTask(summary);
    if (records.IsLinkBlockInTable(task)) {
      for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
        const CLink& link = *records.GetLink(i);
        const CTask* other = records.TryGetTask(link.Task);
        const bool logic = link.Kind >= kLinkStartToStart && link.Kind <= kLinkFinishToFinish;
        if (!logic || link.Ignore != 0 || other == nullptr) continue;
        services_.AddRunError(Format(LoadResString(kStrSummaryHiddenWarning), iteration, task.ID, other->ID));
        break;
      }
    }
    switches_.SetTaskIgnored(summary, true);
  }
}

void RiskSampleApplier::ApplyBranchRisks(int iteration) {
  if (!prepared_) return;
  for (const ChoiceRisk& risk : shape_->lists.branchRisks) ApplyBranchRisk(risk);
  HideVanishedSummaries(iteration);
}

}  // namespace quel
