// Table "TASKPRED": links between the imported tasks; a link to a project
// not imported is listed on its task and an outside predecessor becomes a
// start constraint.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/framework/import_link_placement.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/link_record.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"

namespace quel {
namespace {

constexpr int kTextField = 1;
constexpr int kMinutesPerHour = 60;

struct LinkType {
  std::string_view code;
  int kind;
  unsigned int phrase;  // "The ... link between"
  std::string_view text;
};

constexpr LinkType kLinkTypes[] = {
    {"PR_FS", kLinkFinishToStart, 6388, "FS"},
    {"PR_SS", kLinkStartToStart, 6400, "SS"},
    {"PR_FF", kLinkFinishToFinish, 6387, "FF"},
    {"PR_SF", kLinkStartToFinish, 6399, "SF"},
};

const LinkType* FindLinkType(std::string_view code) {
  for (const LinkType& type : kLinkTypes)
    if (type.code == code) return &type;
  return nullptr;
}

// A link between tasks of two projects.
struct ExternalLink {
  std::string project;
  bool otherIsPredecessor = false;
  std::string linkType;
  int lag = 0;
  int externalNumber = 0;
  int internalNumber = 0;
};

// The number a link of a skipped WBS activity stands for.
int InternalNumber(XerImport& xer, int taskId) {
  if (!xer.ProjectChoice().organiseByWbs) return taskId;
  const auto skipped = xer.SkippedWbsActivities().find(taskId);
  return skipped == xer.SkippedWbsActivities().end() ? taskId : XerIdentifier(skipped->second.wbsId);
}

// The columns of "TASKPRED" the reader takes, found once per table.
struct XerLinkColumns {
  explicit XerLinkColumns(const XerTableAccess& file)
      : project(file.FindXERField("proj_id")),
        predecessorProject(file.FindXERField("pred_proj_id")),
        task(file.FindXERField("task_id")),
        predecessor(file.FindXERField("pred_task_id")),
        type(file.FindXERField("pred_type")),
        lag(file.FindXERField("lag_hr_cnt")),
        aref(file.FindXERField("aref")) {}
  XerTableAccess::Field project;
  XerTableAccess::Field predecessorProject;
  XerTableAccess::Field task;
  XerTableAccess::Field predecessor;
  XerTableAccess::Field type;
  XerTableAccess::Field lag;
  XerTableAccess::Field aref;
};

// The links between two projects, gathered row by row, and the latest
// "aref" of each task's outside predecessors.
struct ExternalLinks {
  std::vector<ExternalLink> links;
  std::unordered_map<int, std::string> latestDates;
  std::unordered_map<int, int> latestStarts;
};

// The current row when it links two projects.
void NoteExternalLink(XerImport& xer, const XerLinkColumns& columns, ExternalLinks& external) {
  XerTableAccess& file = xer.Tables();
  if (file.GetXERText(columns.project) == file.GetXERText(columns.predecessorProject)) return;
  const std::string project = file.GetXERValue(columns.project);
  const std::string predecessorProject = file.GetXERValue(columns.predecessorProject);
  ExternalLink link;
  link.otherIsPredecessor = xer.IsChosenProject(project);
  const std::string& other = link.otherIsPredecessor ? predecessorProject : project;
  const auto name = xer.OtherProjects().find(other);
  link.project = name == xer.OtherProjects().end() ? std::string() : name->second;
  link.lag = xer.HoursToPlanUnits(XerNumber(file.GetRawXERValue(columns.lag)));
  link.linkType = file.GetXERValue(columns.type);
  const int taskId = XerIdentifier(file.GetRawXERValue(columns.task));
  const int predecessorId = XerIdentifier(file.GetRawXERValue(columns.predecessor));
  if (link.otherIsPredecessor) {
    link.internalNumber = InternalNumber(xer, taskId);
    link.externalNumber = predecessorId;
    const std::string aref = file.GetXERValue(columns.aref);
    const int start = xer.ParseXERDate(aref, 1);
    const auto [stored, added] = external.latestDates.try_emplace(link.internalNumber, aref);
    int& storedStart = external.latestStarts[link.internalNumber];
    if (added || stored->second.empty() || storedStart < start) {
      stored->second = aref;
      storedStart = start;
    }
  } else {
    link.internalNumber = InternalNumber(xer, predecessorId);
    link.externalNumber = taskId;
  }
  external.links.push_back(std::move(link));
}

// The links between two projects, listed on their imported task.
void ListExternalLinks(XerImport& xer, const std::vector<ExternalLink>& links) {
  CBrenmoDoc& plan = xer.Plan();
  const std::string successors = LoadResString(kStrExternalSuccessors);
  const std::string predecessors = LoadResString(kStrExternalPredecessors);
  plan.GetTaskFields().FindOrAddUserField(successors, kTextField);
  plan.GetTaskFields().FindOrAddUserField(predecessors, kTextField);
  for (const ExternalLink& link : links) {
    const int task = xer.FindTaskByExternalId(link.internalNumber);
    if (task < 0) continue;
    const std::string value = xer.ExternalLinkName(link.project, link.externalNumber, link.linkType, link.lag);
    plan.SetTaskUserFieldTextByName(*plan.GetTask(task), link.otherIsPredecessor ? predecessors : successors,
                                    kTextField, value, false);
  }
}

// A link between two imported tasks, read and not yet in the plan.
struct PendingLink {
  int predecessor = 0;
  int successor = 0;
  const LinkType* type = nullptr;
  double hours = 0.0;
};

// Tells a lag that is no whole number of plan units.
void WarnRoundedLag(XerImport& xer, const PendingLink& link, int lag) {
  const double kept = xer.PlanUnitsToHours(lag);
  if (kept == link.hours) return;
  const auto [read, rounded] = xer.FormatDifferingHours(link.hours, kept);
  xer.Run().AddWarning(Format(LoadResString(kStrLagChanged), xer.GetTaskIDText(link.predecessor),
                              xer.GetTaskIDText(link.successor), link.type->text, read, rounded));
}

void WarnRefusedLink(XerImport& xer, const PendingLink& link) {
  std::string text = Format("%s: %s %s  %s  %s %s", LoadResString(kStrWarning), LoadResString(link.type->phrase),
                            xer.GetTaskIDText(link.predecessor), LoadResString(kStrAnd),
                            xer.GetTaskIDText(link.successor), LoadResString(kStrRefusedLink));
  std::erase(text, '\n');
  xer.Run().AddWarning(std::move(text));
}

// Puts the links into the plan, telling each refused link and each lag
// rounded to whole plan units.
void PlaceLinks(XerImport& xer, const std::vector<PendingLink>& links) {
  std::vector<ImportLink> placed;
  placed.reserve(links.size());
  for (const PendingLink& link : links)
    placed.push_back({link.predecessor, link.successor, xer.HoursToPlanUnits(link.hours), link.type->kind});
  PlaceImportLinks(
      xer.Plan(), placed, [&](std::size_t l) { WarnRefusedLink(xer, links[l]); },
      [&](std::size_t l) { WarnRoundedLag(xer, links[l], placed[l].lag); });
}

// The plan time of an outside predecessor's date: in day plans a time at or
// after the middle of the working day moves it to the next day.
int ExternalStart(XerImport& xer, const std::string& aref) {
  CBrenmoDoc& plan = xer.Plan();
  const int start = xer.ParseXERDate(aref, 1);
  if (plan.GetSubUnitsPerDay() != 1 || start == 0) return start;
  const std::optional<OleDateTime> value = ParseXerDateText(aref);
  if (!value) return start;
  const PlanDateSettings& dates = plan.GetDates().Settings();
  const int minutes = value->GetHour() * kMinutesPerHour + value->GetMinute();
  const int middle = dates.DefaultStartTimeMins + static_cast<int>(dates.m_dHoursPerDay / 2 * kMinutesPerHour);
  return minutes >= middle ? start + 1 : start;
}

void AppendNote(CTask& task, const std::string& note) { task.Notes2 += note; }

// `constrained`: the tasks that got their constraint from an outside
// predecessor already; it holds the latest date of them all, so further
// outside predecessors change nothing (nor are told as a constraint found).
// `key` is the number the row's "task_id" stands for.
void ConstrainByOutsidePredecessor(XerImport& xer, int successor, int key,
                                   const std::unordered_map<int, std::string>& latestDates,
                                   std::unordered_set<int>& constrained) {
  if (constrained.contains(successor)) return;
  CTask& task = *xer.Plan().GetTask(successor);
  if (task.ConstraintType != kConstraintNone) {
    AppendNote(task, Format(LoadResString(kStrConstrainedAlready), task.ID));
    return;
  }
  const auto found = latestDates.find(key);
  if (found == latestDates.end()) {
    xer.Run().AddWarning(Format("%s %s", LoadResString(kStrWarning), LoadResString(kStrNoExternalData)));
    return;
  }
  if (found->second.empty()) return;
  task.ConstraintType = kConstraintStartOnOrAfter;
  task.ConstraintDate = ExternalStart(xer, found->second);
  constrained.insert(successor);
  AppendNote(task, Format(LoadResString(kStrExternalConstraint), task.ID));
}

// What a row of imported tasks leaves for after the table is read (the
// outside predecessors are all known then): a link of a type not read, or a
// successor whose predecessor is outside.
struct LinkRowAfterwards {
  int predecessor = -1;
  int successor = -1;
  std::string typeText;  // a type not read
  int key = 0;           // an outside predecessor: the number of "task_id"
  bool unsupportedType = false;
};

// A link inside one imported project with an end that is no activity of
// the file (nor a WBS activity left out for its node): a damaged row, not
// a link to another project.
bool IsLinkEndMissing(XerImport& xer, const XerLinkColumns& columns, int predecessor, int successor) {
  XerTableAccess& file = xer.Tables();
  const std::string_view project = file.GetXERText(columns.project);
  if (project != file.GetXERText(columns.predecessorProject) || !xer.IsChosenProject(project)) return false;
  const auto missing = [&xer, &file](int task, XerTableAccess::Field column) {
    return task < 0 && !xer.SkippedWbsActivities().contains(XerIdentifier(file.GetRawXERValue(column)));
  };
  return missing(predecessor, columns.predecessor) || missing(successor, columns.task);
}

}  // namespace

void ReadXERRelationships(XerImport& xer) {
  XerTableAccess& file = xer.Tables();
  xer.ReportProgress(LoadResString(kStrReadingLinks));
  ExternalLinks external;
  std::unordered_set<int> constrained;
  std::vector<PendingLink> links;
  std::vector<LinkRowAfterwards> afterwards;
  const XerProjectChoice& choice = xer.ProjectChoice();
  const std::string selected = std::to_string(choice.selectedProjectId);
  // One pass over the table: the links between two projects, the links
  // between imported tasks and what is told or done once all are read.
  const bool table = file.SeekXERTable(kXerTableTaskPred);
  if (table) {
    file.ReadXERFieldNames();
    const XerLinkColumns columns(file);
    while (file.ReadXERRecord()) {
      NoteExternalLink(xer, columns, external);
      if (!choice.allProjects && file.GetRawXERValue(columns.project) != selected &&
          file.GetRawXERValue(columns.predecessorProject) != selected)
        continue;
      const int predecessor = xer.FindTaskByExternalId(XerIdentifier(file.GetRawXERValue(columns.predecessor)));
      const int successor = xer.FindTaskByExternalId(XerIdentifier(file.GetRawXERValue(columns.task)));
      const LinkType* type = FindLinkType(file.GetRawXERValue(columns.type));
      if (predecessor >= 0 && successor >= 0) {
        if (type != nullptr) {
          links.push_back({predecessor, successor, type, XerNumber(file.GetRawXERValue(columns.lag))});
        } else {
          afterwards.push_back({predecessor, successor, file.GetXERValue(columns.type), 0, true});
        }
        continue;
      }
      if ((predecessor < 0 || successor < 0) && IsLinkEndMissing(xer, columns, predecessor, successor)) {
        xer.Run().PassOver(kStrPassedLinkMissingEnd,
                           Format("line %d: task_id %s, pred_task_id %s", file.GetCurrentLine(),
                                  file.GetXERText(columns.task), file.GetXERText(columns.predecessor)));
        continue;
      }
      if (successor >= 0 && predecessor < 0)
        afterwards.push_back(
            {predecessor, successor, {}, InternalNumber(xer, XerIdentifier(file.GetRawXERValue(columns.task))), false});
    }
  }
  ListExternalLinks(xer, external.links);
  for (const LinkRowAfterwards& row : afterwards) {
    if (row.unsupportedType) {
      xer.Run().AddWarning(Format(LoadResString(kStrUnsupportedType), xer.GetTaskIDText(row.predecessor),
                                  xer.GetTaskIDText(row.successor), row.typeText));
    } else {
      ConstrainByOutsidePredecessor(xer, row.successor, row.key, external.latestDates, constrained);
    }
  }
  PlaceLinks(xer, links);
  xer.ReportProgress(LoadResString(kStrLinksLoaded));
}

}  // namespace quel
