#pragma once
// Loading a native plan file into a new plan: the header and the version
// dispatch, every part of the file in the order the writer writes it with
// the password prompt after the settings, the checks of every count and
// index the records took from the file, the conversions for files of older
// program builds, and the steps that make the plan ready (resource
// calendars, the document's derived state, the planning units, the time
// analysis, the notes).
//
// The loader fills the parts it is given, which must be those of a new,
// empty document: a refused file leaves that document to be discarded, so
// a plan already open is never touched, and nothing is ever written to the
// file. Every refusal is reported to the user with a message that says why.
#include <string>

#include "document/default_cost_resources.h"
#include "document/files/native/plan_file_parts.h"
#include "platform/archive.h"

namespace quel {

class ApplicationContext;
struct PlanLoadResult;

// What the document does around the file's own content. Each step has a
// default, so a loader without a document (tests, companions) runs as far
// as the parts go.
class PlanLoadHost {
 public:
  virtual ~PlanLoadHost() = default;

  // A plan of format version 7: read the rest of the archive (positioned
  // where the older reader starts) and answer whether the plan was read;
  // the reader clears result.savePermitted for a read-only opening. The
  // default refuses it as not valid (message 6271).
  virtual bool LoadVersion7(CArchive& archive, ApplicationContext& context, PlanLoadResult& result);
  // Files older than build 8.5.0040: correlations kept pending by the risk
  // inputs are applied.
  virtual void ApplyPendingCorrelations() {}
  // The plan's cost resources found again by ID once the file was read
  // (FindSystemResources), before anything derived is rebuilt: "_COST"
  // becomes the cost resource, all five the plan's default cost resources;
  // -1 for each the file lacks.
  virtual void RestoreSystemResources(const DefaultCostResourceIndexes& /*indexes*/) {}
  // Derived state, in the order the loader calls them: the risk cache,
  // then (after the number separators) the profiles-in-use flag, then
  // (after the resource calendars were derived) what depends on them (the
  // calendar name list, the sorted resource order), then the plan marked
  // not modified and its views told of a loaded plan (hint 2), outline
  // levels, the link halves repaired, probabilistic-link entries without
  // their link dropped, link ends and summary dates.
  virtual void UpdateRiskCache() {}
  virtual void UpdateProfilesInUseFlag() {}
  virtual void AfterResourceCalendarsRebuilt() {}
  virtual void AfterPlanRead() {}
  // A plan whose day does not start at midnight or whose periods per day are
  // none of 1, 24 and 96: the planning-unit conversion question, then the
  // plan restructured to the periods chosen. False, with the reason, when it
  // was not confirmed or the restructuring failed: the plan is then not
  // opened. The default asks nothing and keeps the plan's own stored units
  // (true): the plan opens as it was saved.
  virtual bool ConvertPlanningUnits(std::string& /*reason*/) { return true; }
  // While the stored views are read and the plan is first scheduled.
  virtual void SetViewsLoading(bool /*loading*/) {}
  // The time analysis and the update of every view (hint 3). Errors thrown
  // here are noted as the last error and do not stop the opening.
  virtual void RunTimeAnalysisAndUpdateViews() {}
  // Makes the plan's first view pane the active view.
  virtual void ActivatePlanView() {}
  // True when the automation interface opens the plan with its messages
  // suppressed: the plan's notes are then not shown.
  virtual bool IsQuietAutomationOpen() const { return false; }
};

struct PlanLoadResult {
  // The plan was read and is ready.
  bool loaded = false;
  // The document's load-failed flag: set for every refusal.
  bool loadFailed = false;
  // Cleared when the plan was opened read-only through its password prompt:
  // Save and Save As are not allowed until the password is typed.
  bool savePermitted = true;
  // The header's format version; -1 when the header was not read.
  int formatVersion = -1;
  // The second accepted password of the file.
  std::string secondPassword;
  // The macro marker's count (older files); the macro block was skipped.
  int macroCount = 0;
  // Why the plan was refused, naming the file: the message shown, with the
  // file's name added when the message does not name it. Empty when the
  // plan was loaded.
  std::string failure;
};

// Reads a plan from a loading archive positioned at the start of the file
// into the parts of a new document. Messages go through the parts'
// application context; its prompt (and text prompt, for the password) is
// also the archive's context for check-marker reports.
PlanLoadResult LoadPlan(CArchive& archive, PlanFileParts& parts, PlanLoadHost& host);

// The shift of the task field references made for files older than build
// 8.5.0008: every reference of the four bar texts of each task that names a
// field of the plan moves to the field with the id one below.
void ShiftTaskFieldReferences(PlanFileParts& parts);

// Build marks that select the conversions of older files.
inline constexpr std::string_view kShiftFieldReferencesBefore = "8.5.0008";
inline constexpr std::string_view kPendingCorrelationsBefore = "8.5.0040";

}  // namespace quel
