/*
 * Reduces a plan's analysis inputs to one number by writing them as bytes in a fixed order and
 * digesting these with SHA-1. BeginInputFingerprint fixes the display settings, lists tasks,
 * splits, links, resources, assignments, risks and settings as sections of FingerprintItems, and
 * passes runs of items to a DigestBesideCaller. The number is fetched later through the
 * PendingNumber, or at once by ComputeInputFingerprint. The order of the values within an item and
 * of the sections is part of the result: moving, adding or dropping one makes files that keep an
 * earlier number look out of date.
 */
#include "document/cashflow/input_fingerprint.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text/digest_bytes.h"
#include "document/plan_settings.h"
#include "document/files/native/plan_settings_file.h"
#include "model/fields/field_name.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "risk/risk.h"
#include "risk/risk_plan.h"
#include "risk/texts/risk_text_forms.h"
#include "scheduling/task_split_table.h"

namespace quel {

namespace {

// Puts fixed display settings in place for its lifetime and the plan's own
// back afterwards, also when the digest throws.
class FixedDisplaySettings {
 public:
  // The copies are taken in the initializer list, before the body overwrites the first setting.
  // Distribution texts depend on these settings, so without fixed values a mere change of display
  // format would change the fingerprint.
  FixedDisplaySettings(PlanDateSettings& dates, PlanDisplaySettings& display)
      : dates_(dates), display_(display), savedDates_(dates), savedDisplay_(display) {
    dates_.m_eDateFormat = 0;
    dates_.m_eDateTimeFormat = 2;
    dates_.m_dHoursPerDay = 8.0;
    display_.m_eDurFormat = 2;
    display_.m_bDurShowLabel = false;
    display_.m_bDurShowSubUnit = false;
    display_.m_nDurDecimals = 2;
    display_.m_dDaysPerWeek = 5.0;
  }
  // Puts back just the fields the constructor changed, one by one, so a setting newly fixed there
  // needs its line here as well.
  ~FixedDisplaySettings() {
    dates_.m_eDateFormat = savedDates_.m_eDateFormat;
    dates_.m_eDateTimeFormat = savedDates_.m_eDateTimeFormat;
    dates_.m_dHoursPerDay = savedDates_.m_dHoursPerDay;
    display_.m_eDurFormat = savedDisplay_.m_eDurFormat;
    display_.m_bDurShowLabel = savedDisplay_.m_bDurShowLabel;
    display_.m_bDurShowSubUnit = savedDisplay_.m_bDurShowSubUnit;
    display_.m_nDurDecimals = savedDisplay_.m_nDurDecimals;
    display_.m_dDaysPerWeek = savedDisplay_.m_dDaysPerWeek;
  }
  // A copy would write the saved settings back a second time, at the end of its own lifetime.
  FixedDisplaySettings(const FixedDisplaySettings&) = delete;
  FixedDisplaySettings& operator=(const FixedDisplaySettings&) = delete;

 private:
  PlanDateSettings& dates_;
  PlanDisplaySettings& display_;
  const PlanDateSettings savedDates_;
  const PlanDisplaySettings savedDisplay_;
};

// A double holds whole numbers exactly up to 2^53 in magnitude, so an int never loses digits here.
void AddInteger(DigestBytes& digest, long long value) { digest.AddValue(static_cast<double>(value)); }

// Writes the fields in a fixed sequence without names or separators, so a value's meaning to the
// digest is its position alone.
void AddTask(DigestBytes& digest, const CTask& task) {
  digest.AddText(task.ID);
  AddInteger(digest, task.Calendar);
  AddInteger(digest, task.RemainingDuration);
  AddInteger(digest, task.TaskType);
  AddInteger(digest, task.ConstraintType);
  AddInteger(digest, task.ConstraintDate);
  AddInteger(digest, task.ActualStart);
  AddInteger(digest, task.SplitCount);
  AddInteger(digest, task.FirstSplit);
  AddInteger(digest, task.SplitMode);
  AddInteger(digest, task.MaxSplitAllowed);
  AddInteger(digest, task.MinDurationPerWorkPeriod);
  AddInteger(digest, task.MaxDurationPerNonWorkPeriod);
  digest.AddValue(task.EnteredPercentComplete);
  // Further inputs the time analysis and the risk iterations read.
  AddInteger(digest, task.ActualFinish);
  AddInteger(digest, task.NudgeDate);
  AddInteger(digest, task.CanStretch);
  AddInteger(digest, task.PercentCompleteDefinition);
  AddInteger(digest, task.AlwaysCritical ? 1 : 0);
  AddInteger(digest, task.IgnoreTask ? 1 : 0);
  AddInteger(digest, task.Excluded ? 1 : 0);
  AddInteger(digest, task.DurationRisk);
  AddInteger(digest, task.LinksRisk);
  AddInteger(digest, task.BranchRisk);
  AddInteger(digest, task.ExistenceRisk);
  // Only the numbers of links and assignments enter with the task; the values of these records
  // follow in their own sections.
  AddInteger(digest, task.PredecessorCount);
  AddInteger(digest, task.SuccessorCount);
  AddInteger(digest, task.AssignmentCount);
  AddInteger(digest, task.SummaryAssignmentCount);
}

void AddLink(DigestBytes& digest, const CLink& link) {
  AddInteger(digest, link.Lag);
  AddInteger(digest, link.Task);
  AddInteger(digest, link.Kind);
  AddInteger(digest, link.LagCalendar);
  // Further inputs: percentage lags and ignored links.
  AddInteger(digest, link.LagType);
  digest.AddValue(link.LagPercent);
  AddInteger(digest, link.Ignore);
}

// Single values come first, then the two lists in stored order, so reordering supply points
// changes the fingerprint just as editing one does.
void AddResource(DigestBytes& digest, const CResource& resource) {
  AddInteger(digest, resource.Calendar);
  AddInteger(digest, resource.DefaultLoading);
  AddInteger(digest, resource.Level ? 1 : 0);
  AddInteger(digest, resource.SupplyType);
  AddInteger(digest, resource.SupplyCount());
  AddInteger(digest, resource.SubResourceCount());
  digest.AddValue(resource.UnitCost);
  digest.AddValue(resource.Cost);
  digest.AddValue(resource.SupplyAmount);
  // Further inputs: the supply profile and the sub-resource amounts.
  for (const SupplyPoint& point : resource.Supplies) {
    AddInteger(digest, point.Date);
    digest.AddValue(point.Supply);
  }
  for (const CSubResourceEntry& entry : resource.SubResources) {
    AddInteger(digest, entry.Resource);
    digest.AddValue(entry.Amount);
    AddInteger(digest, entry.Code);
  }
}

void AddAssignment(DigestBytes& digest, const CAssignment& assignment) {
  AddInteger(digest, assignment.Resource);
  AddInteger(digest, assignment.Risk);
  digest.AddValue(assignment.Amount);
  digest.AddValue(assignment.Budget);
  digest.AddValue(assignment.Remaining);
  digest.AddValue(assignment.Earned);
  digest.AddValue(assignment.Actual);
  AddInteger(digest, assignment.Loading);
  digest.AddValue(assignment.BudgetCost);
  digest.AddValue(assignment.RemainingCost);
  digest.AddValue(assignment.EarnedCost);
  digest.AddValue(assignment.ActualCost);
}

// With the field table the reference is built from the table and the id; without it, only the id
// is set. The two ways may give different texts, so numbers to be compared should come from calls
// that agree on having the table.
std::string FieldReferenceText(const CTaskFields* fields, int fieldId) {
  if (fields != nullptr) {
    CFieldName reference(*fields, fieldId);
    return reference.ToText(*fields);
  }
  CFieldName reference;
  reference.FieldId = fieldId;
  return reference.ToText();
}

// Shared by the plan fingerprint and AddRiskToDigest, so a risk gives the same bytes in both under
// the same display settings. It sets none itself: BeginInputFingerprint has them fixed around its
// calls, while AddRiskToDigest works with those in force.
void AddRiskBytes(DigestBytes& digest, const CRisk& risk) {
  AddInteger(digest, risk.m_bRiskOn);
  digest.AddText(FormatDistribution(risk));
  AddInteger(digest, risk.m_nCorrelParent);
  digest.AddValue(risk.m_dCorrelCoef);
  // The correlation pairs in key order: key#coefficient#key#coefficient.
  std::string correlations;
  for (const auto& [key, coefficient] : risk.m_mapCorrelations) {
    if (!correlations.empty()) correlations += '#';
    correlations += key;
    correlations += '#';
    correlations += FormatDouble(coefficient);
  }
  // Added even when there are no correlations, as an empty text.
  digest.AddText(correlations);
  AddInteger(digest, risk.m_nProbabilityType);
}

// Writes the discounting settings first and the levelling settings after them, all as one item of
// the fingerprint.
void AddSettingsBytes(DigestBytes& settings, const InputFingerprintSources& sources) {
  AddInteger(settings, sources.info.DCFStartDate);
  AddInteger(settings, sources.npv.Direction);
  settings.AddValue(sources.npv.DiscountRate);
  AddInteger(settings, sources.riskSettings.m_bNPVDiscountFirstPeriod ? 1 : 0);

  const PlanLevellingSettings& levelling = sources.levelling;
  AddInteger(settings, levelling.LevelResetFirst ? 1 : 0);
  AddInteger(settings, levelling.LevelSmoothing ? 1 : 0);
  // The keys enter in list order, so swapping two different keys changes the fingerprint.
  for (const LevelPriorityKey& key : levelling.LevelPriority) {
    AddInteger(settings, key.direction);
    settings.AddText(FieldReferenceText(sources.fields, key.field));
    AddInteger(settings, key.option1);
    AddInteger(settings, key.option2);
  }
  AddInteger(settings, levelling.SplitDefaultAllowed ? 1 : 0);
  AddInteger(settings, levelling.SplitDefaultMaxSplits);
  AddInteger(settings, levelling.SplitDefaultMinWork);
  AddInteger(settings, levelling.SplitDefaultMaxNonWork);
}

// The fingerprint's items in digest order, section after section, so that
// one walk makes them all: the digest of one section then goes on while
// the next one's bytes are made.
class FingerprintItems {
 public:
  using AddItem = std::function<void(DigestBytes&, std::size_t)>;

  // `work`: what one item costs to turn into bytes, against the others.
  void AddSection(int count, AddItem add, std::size_t work = 1) {
    // Empty sections are not stored, so the stored ends strictly increase and each section has at
    // least one item, which the search in Add relies on.
    if (count <= 0) return;
    total_ += static_cast<std::size_t>(count);
    // The total already includes this section, so it is the section's end. The work is at least 1
    // because RunEnds divides by it.
    sections_.push_back({total_, std::move(add), std::max<std::size_t>(work, 1)});
  }
  std::size_t Count() const { return total_; }
  // Where runs of about `workPerRun` each end, in item order.
  std::vector<std::size_t> RunEnds(std::size_t workPerRun) const {
    // Needs workPerRun above 0. With 1024, 600 items of work 2, then 1 and 1000 items of work 1,
    // the runs end at 512, 1448 and 1601: the second takes the 88 items left over (176), the
    // single one (1) and 847 of the last section.
    std::vector<std::size_t> ends;
    std::size_t begin = 0;
    std::size_t work = 0;
    for (const Section& section : sections_) {
      for (std::size_t at = begin; at < section.end;) {
        // The items of this section that fill the run begun.
        const std::size_t room = (workPerRun - work + section.work - 1) / section.work;
        // The room is rounded up and work is below workPerRun here, so at least one item is taken
        // and the loop moves on. A run may exceed its share by less than one item's work.
        const std::size_t taken = std::min(room, section.end - at);
        at += taken;
        work += taken * section.work;
        if (work >= workPerRun) {
          ends.push_back(at);
          work = 0;
        }
      }
      begin = section.end;
    }
    // Closes the last, partly filled run. A list without items yields the single end 0.
    if (ends.empty() || ends.back() != total_) ends.push_back(total_);
    return ends;
  }

  // Writes the items first to last - 1, counted over the whole list. It changes nothing in the
  // object, so several threads can each write their own run into their own buffer.
  void Add(DigestBytes& bytes, std::size_t first, std::size_t last) const {
    // Finds the first section that ends after the item. Item 601 behind sections of 600 and 1
    // items belongs to the third section.
    auto section = std::upper_bound(sections_.begin(), sections_.end(), first,
                                    [](std::size_t item, const Section& s) { return item < s.end; });
    for (std::size_t i = first; i < last; ++i) {
      while (i >= section->end) ++section;
      // The section's callback counts from its own start: item 601 above becomes 601 - 601 = 0.
      const std::size_t begin = section == sections_.begin() ? 0 : std::prev(section)->end;
      section->add(bytes, i - begin);
    }
  }

 private:
  struct Section {
    std::size_t end;  // one past the section's last item in the whole list
    AddItem add;
    std::size_t work;
  };
  std::vector<Section> sections_;
  std::size_t total_ = 0;
};

}  // namespace

// Collects the risk's bytes first and adds them in one call, continuing whatever the caller has
// already put into the digest.
void AddRiskToDigest(SHA1& digest, const CRisk& risk) {
  DigestBytes bytes;
  AddRiskBytes(bytes, risk);
  digest.AddBytes(bytes.Bytes().data(), bytes.Bytes().size());
}

PendingNumber BeginInputFingerprint(const InputFingerprintSources& sources) {
  // Declared outside the block because it outlives it: the callback returned below shares it until
  // the number has been fetched.
  std::shared_ptr<DigestBesideCaller> digest;
  {
    // Must stand before any item is turned into bytes. The end of the block puts the plan's
    // settings back before the function returns.
    const FixedDisplaySettings fixed(sources.dateSettings, sources.display);
    const PlanRecords& records = sources.records;
    const auto index = [](std::size_t i) { return static_cast<int>(i); };

    // A large plan's records and risks are turned into bytes on several
    // threads (reading only), and digested in their order.
    // Each item's work against a link's: a risk's distribution text is
    // formatted, which costs far more than a record's numbers.
    constexpr std::size_t kTaskWork = 2;
    constexpr std::size_t kRecordWork = 2;
    constexpr std::size_t kRiskWork = 8;
    // A full run is 512 tasks or 128 risks at these weights.
    constexpr std::size_t kWorkPerRun = 1024;
    FingerprintItems items;
    // The order of the AddSection calls is the digest order. The weights only decide where runs
    // are cut, so changing them leaves the byte sequence as it is.
    items.AddSection(
        records.GetTaskCount(), [&](DigestBytes& bytes, std::size_t i) { AddTask(bytes, *records.GetTask(index(i))); },
        kTaskWork);
    // The whole split table is one text and therefore one item, which no run boundary can divide.
    items.AddSection(1, [&](DigestBytes& bytes, std::size_t) { bytes.AddText(GetSplitTableText(sources.splits)); });
    items.AddSection(records.GetLinkCount(),
                     [&](DigestBytes& bytes, std::size_t i) { AddLink(bytes, *records.GetLink(index(i))); });
    items.AddSection(
        records.GetResourceCount(),
        [&](DigestBytes& bytes, std::size_t i) { AddResource(bytes, *records.GetResource(index(i))); }, kRecordWork);
    items.AddSection(
        records.GetAssignmentCount(),
        [&](DigestBytes& bytes, std::size_t i) { AddAssignment(bytes, *records.GetAssignment(index(i))); },
        kRecordWork);
    if (sources.risks != nullptr) {
      const IRiskPlan& risks = *sources.risks;
      items.AddSection(
          risks.GetRiskCount(),
          [&risks, &index](DigestBytes& bytes, std::size_t i) {
            // A position without a risk adds no bytes at all.
            if (const CRisk* risk = risks.GetRisk(index(i))) AddRiskBytes(bytes, *risk);
          },
          kRiskWork);
    }
    items.AddSection(1, [&sources](DigestBytes& bytes, std::size_t) { AddSettingsBytes(bytes, sources); });

    // The callbacks refer to items, index, records and sources by reference, so every item has to
    // be turned into bytes before this block ends; only the digesting may go on after it.
    digest = std::make_shared<DigestBesideCaller>(
        SHA1(), items.Count(),
        [&items](DigestBytes& bytes, std::size_t first, std::size_t last) { items.Add(bytes, first, last); },
        items.RunEnds(kWorkPerRun));
  }
  return PendingNumber([digest] {
    SHA1 finished = digest->Wait();
    double value = 1.0;
    // Without a digest product the number is 0.
    if (!finished.GetDigestProduct(value)) return 0.0;
    return value;
  });
}

// Starts the same work and waits for its result, so both ways give the same number.
double ComputeInputFingerprint(const InputFingerprintSources& sources) { return BeginInputFingerprint(sources).Get(); }

}  // namespace quel
