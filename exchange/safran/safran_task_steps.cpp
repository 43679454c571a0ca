// The Safran activities and links.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/safran/safran_import_steps.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_staged_link_loops.h"
#include "exchange/xer/xer_user_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kSafranStartDateKind = 2;
constexpr int kSafranFinishDateKind = 3;

struct SafranImportedDates {
  int earlyStart = 0;
  int lateStart = 0;
  int earlyFinish = 0;
  int lateFinish = 0;
};

// Both ends are task indexes in the plan, not file numbers. A lagCalendar of 0 means none;
// otherwise it is the calendar index plus 1.
struct SafranPendingLink {
  int predecessor = 0;
  int successor = 0;
  int lag = 0;
  int kind = kLinkFinishToStart;
  int lagCalendar = 0;
};

int SafranLinkKind(const std::string& type) {
  // The text is compared exactly. "3", an empty text and any other value give finish-to-start.
  if (type == "1") return kLinkStartToStart;
  if (type == "2") return kLinkStartToFinish;
  if (type == "4") return kLinkFinishToFinish;
  return kLinkFinishToStart;
}

// The text between the quotes of a quoted description; any other text as it is.
std::string SafranDescription(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

// True when every link can go into the plan at once, as AddLink one by one
// would take them: the plan has no links yet, no link joins a task to
// itself or a pair twice, none has its own lag calendar and none closes a
// loop.
bool CanPlaceSafranLinksAtOnce(const CBrenmoDoc& plan, const std::vector<SafranPendingLink>& links) {
  if (plan.GetRecords().GetLinkCount() != 0) return false;
  const auto count = static_cast<long long>(plan.GetTaskCount());
  std::unordered_set<long long> pairs;
  pairs.reserve(links.size());
  std::vector<StagedLink> staged;
  staged.reserve(links.size());
  for (const SafranPendingLink& link : links) {
    if (link.predecessor == link.successor || link.lagCalendar != 0) return false;
    const long long low = std::min(link.predecessor, link.successor);
    const long long high = std::max(link.predecessor, link.successor);
    // Both indexes are below `count`, so each unordered pair has its own key. With 10 tasks, 3 to
    // 7 and 7 to 3 both give 37, and the second one is refused. The key is a long long so that the
    // product does not overflow an int.
    if (!pairs.insert(low * count + high).second) return false;
    staged.push_back({link.predecessor, link.successor});
  }
  return StagedLinksCloseNoLoop(plan.GetRecords(), staged);
}

}  // namespace

void SafranImport::ReadActivities() {
  Report(LoadResString(kStrImportLoadingTasks), true);
  file_.SelectSection(kSafranActivities);
  file_.SetColumns("AC");
  XerUserField earlyStart(LoadResString(kStrImportedEarlyStart), kSafranStartDateKind);
  XerUserField lateStart(LoadResString(kStrImportedLateStart), kSafranStartDateKind);
  XerUserField earlyFinish(LoadResString(kStrImportedEarlyFinish), kSafranFinishDateKind);
  XerUserField lateFinish(LoadResString(kStrImportedLateFinish), kSafranFinishDateKind);
  const int dataDate = plan_.PlanInfo().TimeNow;
  while (file_.ReadRow("AC")) {
    // Starting from the default task leaves its values in the fields that the file does not
    // supply.
    CTask task = plan_.GetRecords().GetDefaultTask();
    // The first field is the row code followed by the number: "AC15" gives 15. ReadLinks finds the
    // task again by this number.
    task.ExternalUnique = SafranWholeNumber(std::string_view(file_.Value("Activity")).substr(2));
    task.ID = file_.Value("ID");
    task.Description = SafranDescription(file_.Value("Description"));
    task.ActualStart = ActivityDate(file_.Value("Actual Start"));
    task.ActualFinish = ActivityDate(file_.Value("Actual Finish"));
    if (!Trim(file_.Value("TSE")).empty()) {
      task.ConstraintType = kConstraintStartOnOrAfter;
      task.ConstraintDate = ActivityDate(file_.Value("TSE"));
      // Concerns an activity that has started but not finished and whose constraint lies after the
      // data date. The run gets a warning; the constraint fields set above stay as they are.
      if (task.ActualStart > 0 && task.ActualFinish == 0 && task.ConstraintDate > dataDate)
        run_.AddWarning(Format(LoadResString(kStrSafranStartConstraintIgnored), task.ID));
    }
    // Read after TSE and written to the same two fields, so an activity with both keeps the TCL
    // constraint.
    if (!Trim(file_.Value("TCL")).empty()) {
      task.ConstraintType = kConstraintFinishOnOrAfter;
      task.ConstraintDate = ActivityDate(file_.Value("TCL"));
    }
    SafranImportedDates dates{ActivityDate(file_.Value("Early Start")), ActivityDate(file_.Value("Late Start")),
                              ActivityDate(file_.Value("Early Finish")), ActivityDate(file_.Value("Late Finish"))};
    // The imported early dates give way to actual ones, so the early user fields of a started or
    // finished activity hold what really happened.
    if (task.ActualStart > 0) dates.earlyStart = task.ActualStart;
    if (task.ActualFinish > 0) dates.earlyFinish = task.ActualFinish;
    task.OriginalDuration = SafranDurationToSubUnits(SafranDays(file_.Value("Duration")));
    const std::string& remaining = file_.Value("Remaining Duration");
    if (remaining.empty()) {
      const std::string percent = Trim(file_.Value("Percent Complete"));
      task.RemainingDuration = task.OriginalDuration;
      if (!percent.empty()) {
        const double done = plan_.ParseNumber(percent, true);
        // Rounds to the nearest sub-unit: 25 percent of a duration of 10 leaves 7.5, stored as 8.
        task.RemainingDuration = static_cast<int>(std::floor((1.0 - done / 100.0) * task.OriginalDuration + 0.5));
      }
    } else {
      task.RemainingDuration = SafranDurationToSubUnits(SafranDays(remaining));
      // dates.earlyStart already holds the actual start if there is one, so that is kept. Without
      // one, the activity counts as started on its early start; MoveFutureActualDates later turns
      // this into an interim date if it is not before the data date.
      task.ActualStart = dates.earlyStart;
    }
    task.Calendar = Trim(file_.Value("Calendar ID")).empty()
                        ? plan_.GetRecords().GetDefaultTask().Calendar
                        : run_.FindImportedCalendar(SafranWholeNumber(file_.Value("Calendar ID")));
    // An empty type reads as 0 and gives a normal task. Numbers other than 0, 1 and 2 keep the
    // type of the default task.
    switch (SafranWholeNumber(Trim(file_.Value("Activity Type")))) {
      case 0:
        task.TaskType = kTaskNormal;
        break;
      case 1:
        // Type 1 covers two cases that only the duration tells apart: with one it is a hammock,
        // without one a start milestone.
        if (task.OriginalDuration != 0) {
          task.TaskType = kTaskHammock;
        } else {
          task.TaskType = kTaskStartMilestone;
          // Only the dates meant for the user fields move: a finish on day 41 is stored as 40,
          // while task.ActualFinish is unchanged.
          dates.earlyFinish -= 1;
          dates.lateFinish -= 1;
        }
        break;
      case 2:
        task.TaskType = kTaskSummary;
        break;
      default:
        break;
    }
    task.ProjectNumber = 0;
    // A refused activity is left out. Links that name its number are then treated in ReadLinks as
    // links to a missing task, unless another task has that number.
    if (!plan_.AppendTask(task, true)) continue;
    // Relies on AppendTask putting the new task last. The user fields need the task as the plan
    // holds it, not the local one.
    CTask& stored = *plan_.GetTask(plan_.GetTaskCount() - 1);
    earlyStart.SetInt(plan_, stored, dates.earlyStart);
    lateStart.SetInt(plan_, stored, dates.lateStart);
    earlyFinish.SetInt(plan_, stored, dates.earlyFinish);
    lateFinish.SetInt(plan_, stored, dates.lateFinish);
    stored.Notes1 = stored.ID;
  }
  Report(LoadResString(kStrTasksLoaded), true);
}

void SafranImport::ReadLinks() {
  Report(LoadResString(kStrReadingLinks), true);
  // Import number -> the last task that has it.
  std::unordered_map<int, int> taskOfNumber;
  taskOfNumber.reserve(static_cast<std::size_t>(plan_.GetTaskCount()));
  for (int t = 0; t < plan_.GetTaskCount(); ++t) taskOfNumber[plan_.GetTask(t)->ExternalUnique] = t;
  const auto taskText = [this](int index) {
    const CTask& task = *plan_.GetTask(index);
    return Format("%s - %s", task.ID, task.Description);
  };
  file_.SelectSection(kSafranLinks);
  file_.SetColumns("CO");
  std::vector<SafranPendingLink> links;
  while (file_.ReadRow("CO")) {
    // A link row carries its predecessor in the first field, behind the row code: "CO12" with a
    // "Succeding" of 15 links activity 12 to activity 15.
    const int predecessorNumber = SafranWholeNumber(std::string_view(file_.Value("Link")).substr(2));
    const auto predecessor = taskOfNumber.find(predecessorNumber);
    const auto successor = taskOfNumber.find(SafranWholeNumber(file_.Value("Succeding")));
    const std::string& type = file_.Value("Link Type");
    const bool hasPredecessor = predecessor != taskOfNumber.end();
    const bool hasSuccessor = successor != taskOfNumber.end();
    if (!hasPredecessor || !hasSuccessor) {
      // The direction is told from the task that was found: "from" when the predecessor is known,
      // otherwise "to". With neither end known, the word for unknown stands in for the task text.
      const bool from = hasPredecessor;
      const std::string text = hasSuccessor ? taskText(successor->second)
                               : hasPredecessor ? taskText(predecessor->second)
                                                : MakeLower(LoadResString(kStrUnknown));
      Warn(Format(LoadResString(kStrCrossProjectLinkNotAdded), type,
                  LoadResString(from ? kStrLinkDirectionFrom : kStrLinkDirectionTo), text));
      // Only a known successor gets a note, which records the number of the predecessor it lacks.
      if (hasSuccessor)
        plan_.GetTask(successor->second)->Notes2 +=
            Format(LoadResString(kStrMissingExternalLink), type, predecessorNumber, 0) + "\r\n";
      continue;
    }
    SafranPendingLink link{predecessor->second, successor->second,
                           SafranDurationToSubUnits(SafranWholeNumber(file_.Value("Lag"))), SafranLinkKind(type), 0};
    if (!Trim(file_.Value("Calendar ID")).empty())
      link.lagCalendar = 1 + run_.FindImportedCalendar(SafranWholeNumber(file_.Value("Calendar ID")));
    links.push_back(link);
  }
  // One link that fails the check sends the whole set through AddLink. The halves carry no lag
  // calendar, which is why the check turns such links away.
  if (CanPlaceSafranLinksAtOnce(plan_, links)) {
    for (const SafranPendingLink& link : links) {
      // Each link is entered twice, once from each end with the flag reversed. FinishImportedLinks
      // follows once all halves are in place.
      plan_.AddImportedLinkHalf(link.successor, link.predecessor, link.lag, link.kind, false, 0.0);
      plan_.AddImportedLinkHalf(link.predecessor, link.successor, link.lag, link.kind, true, 0.0);
    }
    plan_.FinishImportedLinks(false);
  } else {
    for (const SafranPendingLink& link : links)
      plan_.AddLink(link.predecessor, link.successor, link.lag, link.kind, false, 0, 0.0, link.lagCalendar);
  }
  Report(LoadResString(kStrLinksLoaded), true);
}

void SafranImport::MoveFutureActualDates() {
  const int dataDate = plan_.PlanInfo().TimeNow;
  for (int i = 0; i < plan_.GetTaskCount(); ++i) {
    CTask& task = *plan_.GetTask(i);
    // A date on the data date itself moves too: with a data date of 100, a start on 100 becomes
    // interim and one on 99 stays. Start and finish are judged separately, so a task may keep its
    // start and lose only its finish.
    if (task.ActualStart > 0 && task.ActualStart >= dataDate) {
      Warn(LoadResString(kStrSafranFutureActualStart), task.ID);
      task.InterimActStart = task.ActualStart;
      task.ActualStart = 0;
    }
    if (task.ActualFinish > 0 && task.ActualFinish >= dataDate) {
      Warn(LoadResString(kStrFutureActualFinish), task.ID);
      task.InterimActFinish = task.ActualFinish;
      task.ActualFinish = 0;
    }
  }
}

}  // namespace quel
