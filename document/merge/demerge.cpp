/*
 * Splits a merged plan back into the files it came from. Tasks are tied to their merge entry by
 * ProjectNumber, which must match the entry's id. For each chosen entry RunDemerge() calls
 * WriteSubPlan(), which copies the entry's tasks through a TaskStream into a fresh document, takes
 * off the merge texts, restores the plan information and saves. Links to the other merged plans
 * cannot live in a single file, so they are stored beside it by path and task ID. The log is
 * gathered in memory along the way and reaches the disk if the user asks for it at the end.
 */
#include "document/merge/demerge.h"

#include <set>
#include <span>
#include <string_view>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/editing/tasks/task_paste.h"
#include "document/editing/tasks/task_stream.h"
#include "document/files/native/plan_file_parts.h"
#include "document/merge/merge_plan_parts.h"
#include "document/merge/plan_merge_entries.h"
#include "document/plan_settings.h"
#include "document/string_ids.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_utilities.h"
#include "platform/xml/reports_folder.h"
#include "platform/open_document.h"

namespace quel {
namespace {

constexpr std::string_view kDemergeLogName = "Demerge Report Log.txt";

// The tasks the entry brought, in plan order, without the summary task the
// merge made for it (the first of them, when it asked for one).
std::vector<int> SubPlanTasks(const CBrenmoDoc& master, const CMergeObject& entry) {
  std::vector<int> set;
  // Without a summary task the flag starts true and nothing is dropped. For example, if tasks 4, 5
  // and 6 belong to the entry, the result is 5 and 6 with a summary task, and 4, 5 and 6 without
  // one.
  bool summarySkipped = !entry.summaryTask;
  for (int t = 0; t < master.GetTaskCount(); ++t) {
    const CTask* task = master.GetRecords().GetTask(t);
    if (task == nullptr || task->ProjectNumber != entry.id) continue;
    if (!summarySkipped) {
      summarySkipped = true;
      continue;
    }
    set.push_back(t);
  }
  return set;
}

// An ID as its plan had it before the merge added its text.
std::string OriginalTaskId(const CMergeObject& entry, const std::string& id) {
  return RemoveMergeText(id, entry.nameText, entry.namePlacement);
}

// The logic links from the entry's tasks to tasks of the other merged plans.
std::vector<MergeCrossLink> CrossLinksOf(const CBrenmoDoc& master, const CMergeObject& entry,
                                         const std::vector<CMergeObject>& all, const std::vector<int>& set) {
  std::vector<MergeCrossLink> links;
  const PlanRecords& records = master.GetRecords();
  for (const int t : set) {
    const CTask& task = *records.GetTask(t);
    // A task's links lie in one run, predecessors first. With FirstLink 10, two predecessors and
    // three successors, links 12 to 14 are read. Taking the successors alone puts a link into the
    // file of the plan it leaves, not also into that of the plan it enters.
    const int first = task.FirstLink + task.PredecessorCount;
    for (int l = first; l < first + task.SuccessorCount; ++l) {
      const CLink* link = records.TryGetLink(l);
      // Entries from kLinkParentEntry upwards are not logic links, and a link whose task index is
      // not valid has no far end to name.
      if (link == nullptr || link->Kind >= kLinkParentEntry || !records.IsTaskIndex(link->Task)) continue;
      const CTask& other = *records.GetTask(link->Task);
      if (other.ProjectNumber == entry.id) continue;
      // Finds the plan the far task came from. A task that belongs to none of the entries finds no
      // match, and its link is not recorded.
      for (const CMergeObject& plan : all) {
        if (plan.id != other.ProjectNumber || plan.id == entry.id) continue;
        // Task indexes mean nothing outside the master, so the far end is named by its file path
        // and ID. The two IDs each lose the merge text of their own plan.
        links.push_back({plan.demergePath, OriginalTaskId(entry, task.ID), OriginalTaskId(plan, other.ID), link->Kind,
                         link->Lag});
      }
    }
  }
  return links;
}

// Writes the log as UTF-16 with the low byte first, whatever the machine's byte order: "A"
// (0x0041) becomes the bytes 41 00. If the write fails, a message is shown and the log is not
// opened.
void WriteDemergeLog(ApplicationContext& context, const std::string& log) {
  const std::filesystem::path file = GetHtmlReportPath(kDemergeLogName);
  const std::u16string units = ToUtf16(log);
  std::string bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>((unit >> 8) & 0xFF);
  }
  std::string error;
  if (file.empty() || !WriteFileAtomically(file, bytes, error)) {
    ShowDocumentMessage(context, error.empty() ? file.string() : error);
    return;
  }
  OpenDocumentOrSay(context, file);
}

}  // namespace

// The title and the path are joined with nothing between them, so any gap has to be part of
// fittedTitle.
std::string DemergeItemText(const CMergeObject& entry, const std::string& fittedTitle) {
  return Format(" %d   %s%s", entry.id, fittedTitle.c_str(),
                CompactPathText(entry.demergePath, kDemergeListPathLength).c_str());
}

bool ValidateAndStore(ApplicationContext& context, const std::vector<CMergeObject*>& listed,
                      const std::vector<bool>& checks) {
  // Stops at the shorter of the two lists, so an entry without a check state keeps its flag. The
  // flags are stored before the check below and stay stored when it fails.
  for (std::size_t n = 0; n < listed.size() && n < checks.size(); ++n) listed[n]->demerge = checks[n];
  // Compares each pair once and stops at the first match. Indexes 0 and 2 are reported as plans 1
  // and 3.
  for (std::size_t a = 0; a < listed.size(); ++a)
    for (std::size_t b = a + 1; b < listed.size(); ++b)
      if (listed[a]->demergePath == listed[b]->demergePath) {
        ShowDocumentMessage(context, Format(LoadResString(kStrDemergeSameFile), static_cast<int>(a + 1),
                                            static_cast<int>(b + 1)));
        return false;
      }
  return true;
}

std::string RemoveMergeText(const std::string& text, const std::string& added, int placement) {
  // A text shorter than the added one cannot contain it. Ruling that out first also keeps the size
  // subtraction for the end placement from wrapping below zero.
  if (added.empty() || added.size() > text.size()) return text;
  if (placement == kMergeTextAtStart) return text.compare(0, added.size(), added) == 0 ? text.substr(added.size()) : text;
  if (placement == kMergeTextAtEnd)
    return text.compare(text.size() - added.size(), added.size(), added) == 0 ? text.substr(0, text.size() - added.size())
                                                                                : text;
  // Other placements are positions counted from 1, so a smaller value would wrap in the cast
  // below.
  if (placement < 1) return text;
  const std::size_t at = static_cast<std::size_t>(placement - 1);
  // For example, "ABXYCD" with "XY" at placement 3 gives at = 2; the text matches there, and "AB"
  // + "CD" remains.
  if (at + added.size() > text.size() || text.compare(at, added.size(), added) != 0) return text;
  return text.substr(0, at) + text.substr(at + added.size());
}

// The steps depend on their order: names are cleaned in the stream, so the master's records keep
// theirs, and the calendars and resources go into the new plan before the tasks that refer to them
// are pasted.
bool WriteSubPlan(CBrenmoDoc& master, const CMergeObject& entry, const std::vector<CMergeObject>& all,
                  const std::filesystem::path& file) {
  CBrenmoDoc sub(master.Context());
  sub.OnNewDocument();
  const std::vector<int> set = SubPlanTasks(master, entry);
  TaskStream stream;
  if (!CopyTaskStream(sub, master, set, stream)) return false;
  std::set<std::string> calendars;
  std::set<std::string> resources;
  for (StreamedTask& task : stream.tasks) {
    CTask& record = task.record;
    // Calendar is an index into the stream's own list of names. The names are collected because
    // the indexes may differ in the new plan.
    if (record.Calendar >= 0 && static_cast<std::size_t>(record.Calendar) < stream.calendars.size())
      calendars.insert(stream.calendars[static_cast<std::size_t>(record.Calendar)]);
    for (const StreamedAssignment& assignment : task.assignments) resources.insert(assignment.resourceId);
    if (entry.restoreNames) record.ID = RemoveMergeText(record.ID, entry.nameText, entry.namePlacement);
    if (entry.restoreDescriptions)
      record.Description = RemoveMergeText(record.Description, entry.descriptionText, entry.descriptionPlacement);
    if (entry.restoreWbs) record.WBS = RemoveMergeText(record.WBS, entry.wbsText, entry.wbsPlacement);
    // The entry number has a meaning in the master alone; in its own file the task belongs to no
    // merged plan.
    record.ProjectNumber = 0;
  }
  // A resource can have a calendar that no copied task uses, so those names must be added before
  // the calendars are copied.
  for (const std::string& id : resources) {
    int index = -1;
    if (master.FindResourceIndexById(id, index))
      if (const CResource* resource = master.GetResource(index))
        if (resource->Calendar >= 0 && static_cast<std::size_t>(resource->Calendar) < master.GetCalendarNames().size())
          calendars.insert(master.GetCalendarNames()[static_cast<std::size_t>(resource->Calendar)]);
  }
  CopyMissingCalendars(sub, master, &calendars);
  CopyMissingResources(sub, master, &resources);
  // The sub-plan's time analysis runs once, below, when it is complete.
  if (PasteTaskStreams(sub, nullptr, nullptr, 0, std::span<TaskStream>(&stream, 1), PlanRecords::kMaxTasks,
                       PasteUndo::kNone) != static_cast<int>(set.size()))
    return false;
  PlanInformation& info = sub.PlanInfo();
  info.Title = entry.title;
  info.SubTitle1 = entry.subtitle1;
  info.SubTitle2 = entry.subtitle2;
  info.Planner = entry.planner;
  info.Company = entry.company;
  info.Manager = entry.manager;
  info.Notes = entry.notes;
  sub.GetFileCompanion().values.password = entry.password;
  // The links are worked out from the master, since the indexes in set and the project numbers of
  // the far tasks exist there and not in the new plan.
  StoreMergeCrossLinks(sub, CrossLinksOf(master, entry, all, set));
  sub.RunTimeAnalysis(0, 0);
  return sub.OnSaveDocument(file);
}

// Goes through the chosen entries one by one; a failure is logged and counted, and the next entry
// still gets its turn.
int RunDemerge(CBrenmoDoc& plan, std::vector<CMergeObject>& entries) {
  ApplicationContext& context = plan.Context();
  const std::string name = plan.GetPathName().empty() ? plan.GetTitle() : plan.GetPathName().string();
  std::string log = Format(LoadResString(kStrDemergeLogStart), name.c_str()) + "\r\n\r\n";
  int errors = 0;
  for (CMergeObject& entry : entries) {
    if (!entry.demerge) continue;
    const std::string& path = entry.demergePath;
    // The question comes up just when the target is the original file and that file is newer than
    // the recorded time. With 1000 recorded, a file time of 1060 asks and 1000 does not.
    if (path == entry.originalPath && MergeFileSeconds(path) > entry.originalFileTime) {
      log += path + LoadResString(kStrDemergeModifiedLog);
      const DocumentMessage answer =
          ShowDocumentMessage(context, Format(LoadResString(kStrDemergeOverwriteModified), path.c_str()),
                              PromptButtons::YesNo, PromptIcon::Question, PromptResult::No);
      if (answer.result != PromptResult::Yes) {
        log += LoadResString(kStrDemergeNotWritten) + "\r\n";
        // Declining the overwrite counts as an error too, so the summary does not report success
        // for a plan that was not written.
        ++errors;
        continue;
      }
      log += "\r\n";
    }
    if (!WriteSubPlan(plan, entry, entries, path)) {
      ShowDocumentMessage(context, Format(LoadResString(kStrDemergeCouldNotSave), path.c_str()));
      log += path + LoadResString(kStrDemergeSaveErrorLog);
      ++errors;
      continue;
    }
    // Records the time of the file just written, so that a later run does not take this write for
    // someone's change.
    entry.originalFileTime = MergeFileSeconds(path);
    log += path + LoadResString(kStrDemergeOkLog);
  }
  // Stored after the loop so that the plan gets the new file times, including when some entries
  // failed.
  SetPlanMergeEntries(plan, entries);
  // The plans written on the way showed their own finish and costs.
  plan.ShowPlanFinishInStatusBar(true);
  const std::string summary =
      (errors > 0 ? Format(LoadResString(kStrDemergeErrors), errors) : LoadResString(kStrDemergeSucceeded)) +
      LoadResString(kStrDemergeSeeLog);
  if (ShowDocumentMessage(context, summary, PromptButtons::YesNo, PromptIcon::Question, PromptResult::No).result ==
      PromptResult::Yes)
    WriteDemergeLog(context, log);
  return errors;
}

}  // namespace quel
