#pragma once
// The plan input fingerprint: everything in a plan that a risk analysis
// depends on, reduced to one number. Files an analysis writes keep the
// number of the plan they were computed from; a reader that finds a
// different number knows the file is out of date.
//
// The number is the product of the five words of a SHA-1 digest over, in
// this order: every task's scheduling inputs, the split table, every link,
// every resource, every assignment, every risk input, the discounting
// settings and the levelling settings. Integers go in as doubles, texts as
// UTF-16. Results of a time analysis (dates, floats, criticality) and
// display settings do not enter it: risk texts are written with fixed
// display settings, which are put back afterwards.
#include "core/pending_number.h"
#include "core/text/sha1.h"

namespace quel {

class PlanRecords;
class TaskSplitTable;
class CTaskFields;
class IRiskPlan;
class CRisk;
struct PlanDateSettings;
struct PlanDisplaySettings;
struct PlanInformation;
struct PlanNpvSettings;
struct PlanRiskSettings;
struct PlanLevellingSettings;

// The plan components the fingerprint reads. The display settings are
// changed while it is computed and restored before it returns.
struct InputFingerprintSources {
  const PlanRecords& records;
  const TaskSplitTable& splits;
  PlanDateSettings& dateSettings;
  PlanDisplaySettings& display;
  const PlanInformation& info;
  const PlanNpvSettings& npv;
  const PlanRiskSettings& riskSettings;
  const PlanLevellingSettings& levelling;
  // Field references of the levelling priority keys are written in their
  // stored form; without the field table a key is taken by its field id.
  const CTaskFields* fields = nullptr;
  // The plan's risk inputs in list order; null: none.
  const IRiskPlan* risks = nullptr;
};

double ComputeInputFingerprint(const InputFingerprintSources& sources);

// The same for a caller that goes on meanwhile: returns once every input
// was read (the display settings are the plan's own again), so that the
// plan may change from then on; the digest goes on on a thread of its own.
PendingNumber BeginInputFingerprint(const InputFingerprintSources& sources);

// A risk input's own contribution: its switch, its distribution text, the
// existence input it follows with its factor, its correlations and its
// keep-or-remove-links option.
void AddRiskToDigest(SHA1& digest, const CRisk& risk);

}  // namespace quel
