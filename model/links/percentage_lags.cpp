/*
 * Keeps percentage lags in step with the remaining durations they are measured on, writing both
 * halves of a link together. Updates go through UpdateSidePercentLags, which scans one side of a
 * task read-only before it recomputes anything, while SetLinkLagPercentages assigns or clears the
 * percentages themselves. Both reach the pairs of halves through ForEachLinkedEntry, after
 * checking that the task's block lies in the table. Lags are derived from percentages in
 * PercentOfDuration alone, so a new link and a later recomputation agree.
 */
#include "model/links/percentage_lags.h"

#include <cmath>
#include <limits>

#include "core/edit_error.h"
#include "model/dates/duration_text.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

constexpr int kPercentageLagNotAllowed = 121;

// A range test: it relies on the logic kinds being consecutive and on the parent and child kinds
// lying outside them.
bool IsLogicKind(std::int32_t kind) { return kind >= kLinkStartToStart && kind <= kLinkFinishToFinish; }

// Start-to-start and start-to-finish lags are measured on the predecessor,
// the others on the successor.
bool MeasuredOnPredecessor(std::int32_t kind) { return kind == kLinkStartToStart || kind == kLinkStartToFinish; }

// The task a percentage of the entry is measured on; null when the other
// task is missing.
const CTask* MeasuredTask(const PlanRecords& records, const CTask& task, const CLink& entry, bool successorSide) {
  // Seen from the successor side the other task is the successor.
  const bool otherIsMeasured = successorSide != MeasuredOnPredecessor(entry.Kind);
  // The two flags differ exactly when the measured end is the other task. A finish-to-start entry
  // on the successor side gives true != false, so the successor, entry.Task, is measured; a
  // start-to-start entry there gives true != true, so the task itself is.
  return otherIsMeasured ? records.TryGetTask(entry.Task) : &task;
}

// Calls visit(entry, otherHalf) for each entry of the side whose other half
// exists. The task's block must lie inside the table.
template <typename Visit>
void ForEachLinkedEntry(PlanRecords& records, int task, bool successorSide, Visit visit) {
  const CTask& owner = *records.GetTask(task);
  // A block holds the predecessor entries first, so the successor entries start PredecessorCount
  // further on.
  const int first = successorSide ? owner.FirstLink + owner.PredecessorCount : owner.FirstLink;
  const int count = successorSide ? owner.SuccessorCount : owner.PredecessorCount;
  for (int i = 0; i < count; ++i) {
    CLink& entry = *records.GetLink(first + i);
    if (CLink* otherHalf = FindOtherLinkHalf(records, task, entry, successorSide)) visit(entry, *otherHalf);
  }
}

bool UpdateSidePercentLags(PlanRecords& records, int task, bool successorSide, const PercentLagReport* report) {
  // Every duration change passes here, and most links have no percentage:
  // the side is read without stamping anything as written, and only an
  // entry with a percentage is taken for writing.
  const PlanRecords& reading = records;
  const CTask* owner = reading.TryGetTask(task);
  // The block test must come before the scan and before ForEachLinkedEntry, which index the link
  // table without checking.
  if (owner == nullptr || !reading.IsLinkBlockInTable(*owner)) return false;
  const int first = successorSide ? owner->FirstLink + owner->PredecessorCount : owner->FirstLink;
  const int count = successorSide ? owner->SuccessorCount : owner->PredecessorCount;
  bool anyPercent = false;
  for (int i = 0; i < count && !anyPercent; ++i) {
    const CLink& entry = *reading.GetLink(first + i);
    anyPercent = entry.LagType == kLagAsPercent && IsLogicKind(entry.Kind);
  }
  if (!anyPercent) return false;
  bool gaveUp = false;
  ForEachLinkedEntry(records, task, successorSide, [&](CLink& entry, CLink& otherHalf) {
    if (entry.LagType != kLagAsPercent || !IsLogicKind(entry.Kind)) return;
    const CTask* measured = MeasuredTask(records, *owner, entry, successorSide);
    if (measured == nullptr) return;
    if (measured->TaskType != kTaskNormal) {
      if (report != nullptr)
        ShowEditError(report->context, kPercentageLagNotAllowed, true, measured->TaskType,
                      report->durations.FormatDuration(entry.Lag, false));
      // Lag keeps its last computed value, so the link does not shift; only its type changes, and
      // later updates then pass it by.
      entry.LagType = kLagAsValue;
      otherHalf.LagType = kLagAsValue;
      gaveUp = true;
      return;
    }
    // LagPercent is the source and is not rewritten here, so rounding does not build up over
    // repeated duration changes.
    const std::int32_t lag = PercentOfDuration(measured->RemainingDuration, entry.LagPercent);
    entry.Lag = lag;
    otherHalf.Lag = lag;
  });
  return gaveUp;
}

}  // namespace

CLink* FindOtherLinkHalf(PlanRecords& records, int task, const CLink& entry, bool successorSide) {
  CTask* other = records.TryGetTask(entry.Task);
  if (other == nullptr || !records.IsLinkBlockInTable(*other)) return nullptr;
  const int first = successorSide ? other->FirstLink : other->FirstLink + other->PredecessorCount;
  const int count = successorSide ? other->PredecessorCount : other->SuccessorCount;
  for (int i = 0; i < count; ++i) {
    CLink* half = records.GetLink(first + i);
    // Both halves carry the same kind, not the mirrored one. Lag is not compared, so a half is
    // still found when the lags differ.
    if (half->Task == task && half->Kind == entry.Kind) return half;
  }
  return nullptr;
}

std::int32_t PercentOfDuration(std::int32_t duration, double percent) {
  // Computed in double because the product can exceed 32 bits: 2000000000 at 150 percent gives
  // 3000000000, which is held at 2147483647 below.
  const double exact = static_cast<double>(duration) * percent / 100.0;
  // NaN would fail both range tests below and reach the integer cast, which is undefined for it.
  if (std::isnan(exact)) return 0;
  // Adding half away from zero and then truncating rounds to nearest: 2.5 becomes 3.0 and gives 3,
  // -1.2 becomes -1.7 and gives -1.
  const double rounded = std::trunc(exact < 0.0 ? exact - 0.5 : exact + 0.5);
  constexpr double kLowest = std::numeric_limits<std::int32_t>::lowest();
  constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
  // The limits are tested before the cast, since converting an out-of-range double to an integer
  // is undefined.
  if (rounded <= kLowest) return std::numeric_limits<std::int32_t>::lowest();
  if (rounded >= kHighest) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(rounded);
}

std::int32_t PercentLagOfNewLink(const PlanRecords& records, int from, int to, std::int32_t kind, double percent,
                                 std::int32_t lag) {
  if (!IsLogicKind(kind)) return lag;
  // Here the ends are known as predecessor and successor, so the kind alone picks the measured
  // task.
  const CTask* measured = records.TryGetTask(MeasuredOnPredecessor(kind) ? from : to);
  if (measured == nullptr || measured->TaskType != kTaskNormal) return lag;
  return PercentOfDuration(measured->RemainingDuration, percent);
}

bool UpdateSuccessorPercentLags(PlanRecords& records, int task, const PercentLagReport* report) {
  return UpdateSidePercentLags(records, task, true, report);
}

bool UpdatePredecessorPercentLags(PlanRecords& records, int task, const PercentLagReport* report) {
  return UpdateSidePercentLags(records, task, false, report);
}

bool UpdatePercentLags(PlanRecords& records, int task, const PercentLagReport* report) {
  // Both sides always: a side that gave something up must not leave the
  // other side's lags behind their durations.
  const bool successors = UpdateSuccessorPercentLags(records, task, report);
  const bool predecessors = UpdatePredecessorPercentLags(records, task, report);
  return successors || predecessors;
}

bool SetLinkLagPercentages(PlanRecords& records, int task, int mode, double percent) {
  if (mode != kPercentagesFromLags && mode != kLagsFromPercentage && mode != kNoPercentages) return false;
  // The percentage is read in this mode only, so the other modes accept any value for it.
  if (mode == kLagsFromPercentage && !std::isfinite(percent)) return false;
  const CTask* owner = records.TryGetTask(task);
  if (owner == nullptr || !records.IsLinkBlockInTable(*owner)) return false;
  for (const bool successorSide : {false, true}) {
    ForEachLinkedEntry(records, task, successorSide, [&](CLink& entry, CLink& otherHalf) {
      // Handled before the kind test, so hierarchy entries are cleared too. Lag itself stays, as a
      // fixed lag.
      if (mode == kNoPercentages) {
        entry.LagPercent = otherHalf.LagPercent = 0.0;
        entry.LagType = otherHalf.LagType = kLagAsValue;
        return;
      }
      if (!IsLogicKind(entry.Kind)) return;
      const CTask* measured = MeasuredTask(records, *owner, entry, successorSide);
      // Only the two milestone types are passed over. A percentage set on another type that is not
      // kTaskNormal lasts until UpdateSidePercentLags next meets it and makes it a fixed lag.
      if (measured == nullptr || measured->TaskType == kTaskStartMilestone ||
          measured->TaskType == kTaskFinishMilestone)
        return;
      const std::int32_t reference = measured->RemainingDuration;
      if (mode == kPercentagesFromLags) {
        // A lag of 120 on a duration of 480 gives 25 percent. A zero duration gives 0 rather than
        // a division by zero. Lag is unchanged in this mode, so neither half's Lag is written.
        entry.LagPercent = reference == 0 ? 0.0 : static_cast<double>(entry.Lag) * 100.0 / reference;
      } else {
        entry.LagPercent = percent;
        entry.Lag = PercentOfDuration(reference, percent);
        otherHalf.Lag = entry.Lag;
      }
      otherHalf.LagPercent = entry.LagPercent;
      entry.LagType = otherHalf.LagType = kLagAsPercent;
    });
  }
  return true;
}

}  // namespace quel
