#pragma once
// How the plan document tells its views about a change: an update hint code
// and, for some hints, an object describing the change. Views register with
// the document through IDocumentView; the document walks them in
// registration order and never calls back the view that caused the change.
#include <string>
#include <utility>

namespace quel {

// Update hint codes.
enum UpdateHint : int {
  kHintGeneral = 0,              // any other change (edits, filters, task insert/delete)
  kHintPlanInformation = 1,      // plan information or planning unit changed
  kHintCalendars = 2,            // calendars changed, or a plan was loaded
  kHintRescheduled = 3,          // time analysis, end of a risk analysis, imports
  kHintTaskFieldValues = 4,      // task field values changed while a barchart asked to be told
  kHintResources = 5,            // resources changed
  kHintTaskRenumbered = 6,       // a task ID changed (CPlanChangeMsgTaskRenumber)
  kHintSubUnitsRestructured = 7, // periods per day or axis start changed (CPlanChangeMsgRestructureSubUnits)
  kHintTimescaleSync = 9,        // a view's timescale changed; its synchronisation group follows
  kHintSplitterSync = 10,        // a splitter position changed; its group follows
  kHintPlanRebuilt = 11,         // an import rebuilt the plan
  kHintViewScrolledSync = 12,    // a view of a synchronisation group moved; the group follows
  kHintCollapseTask = 13,        // a summary task is to be collapsed in every view (CPlanCollapseOrExpandTask)
};

// Base of the objects that travel with an update hint. They are built on the
// caller's stack for one update; views look at the concrete type.
class CUpdateHintObject {
 public:
  virtual ~CUpdateHintObject() = default;

 protected:
  CUpdateHintObject() = default;
  CUpdateHintObject(const CUpdateHintObject&) = default;
  CUpdateHintObject& operator=(const CUpdateHintObject&) = default;
};

// Hint 6: a task's ID changed from one text to another.
class CPlanChangeMsgTaskRenumber final : public CUpdateHintObject {
 public:
  CPlanChangeMsgTaskRenumber(std::string oldId, std::string newId)
      : m_strOldId(std::move(oldId)), m_strNewId(std::move(newId)) {}
  std::string m_strOldId;
  std::string m_strNewId;
};

// The time-axis layout of a plan before or after it is restructured.
struct SubUnitSettings {
  int subUnitsPerDay = 1;
  int timeAxisStartYear = 0;
  int timeAxisStartMonth = 1;
  // Minute of the day at which period 0 of a day begins.
  int startTimeMinutes = 0;
  bool operator==(const SubUnitSettings&) const = default;
};

// Hint 7: the plan's periods per day or axis start were restructured; views
// convert the dates they keep from the old layout to the new one: the old
// periods per day and the day shift (new axis start minus old, in days;
// positive when the axis now starts later).
class CPlanChangeMsgRestructureSubUnits final : public CUpdateHintObject {
 public:
  CPlanChangeMsgRestructureSubUnits(const SubUnitSettings& oldSettings, const SubUnitSettings& newSettings,
                                    int dayShift)
      : m_old(oldSettings), m_new(newSettings), m_nOldSubUnits(oldSettings.subUnitsPerDay), m_nDayShift(dayShift) {}
  SubUnitSettings m_old;
  SubUnitSettings m_new;
  int m_nOldSubUnits;
  int m_nDayShift;
};

// Hint 13: a summary task is to be collapsed in every view.
class CPlanCollapseOrExpandTask final : public CUpdateHintObject {
 public:
  explicit CPlanCollapseOrExpandTask(int task) : m_nTask(task) {}
  // Index of the task in the plan's task table.
  int m_nTask;
};

// A window showing the plan. Plan views (barchart, resource graph, resource
// sheet, PERT) react to updates; hosted windows that share the document's
// view list but are not plan views say so and are skipped.
class IDocumentView {
 public:
  virtual ~IDocumentView() = default;
  virtual bool IsPlanView() const { return true; }
  // `sender` is the view that caused the change (never this view) or null;
  // `hintObject` is null for hints that carry none.
  virtual void OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) = 0;

 protected:
  IDocumentView() = default;
  IDocumentView(const IDocumentView&) = default;
  IDocumentView& operator=(const IDocumentView&) = default;
};

}  // namespace quel
