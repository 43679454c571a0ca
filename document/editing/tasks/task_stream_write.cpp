#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_stream.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/native/plan_task_record_file.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "platform/archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/texts/risk_record_file.h"

namespace quel {

namespace {

class TaskStreamWriter {
 public:
  TaskStreamWriter(CBrenmoDoc& document, std::span<const int> set, bool allLinks)
      : document_(document),
        records_(document.GetRecords()),
        set_(set),
        allLinks_(allLinks),
        archive_(CArchive::ForStoring()),
        parts_(BindPlanFileParts(document, companion_)) {
    companion_.valueArchive.Attach(archive_);
    positions_.reserve(set.size());
    for (std::size_t k = 0; k < set.size(); ++k) positions_.emplace(set[k], static_cast<int>(k));
  }

  std::string Write() {
    // Risk entries travel with the IDs of their tasks.
    document_.GetRiskList().CacheEntryTexts();
    const std::vector<std::string> calendars = document_.GetCalendarNames();
    archive_.WriteInt32(static_cast<std::int32_t>(calendars.size()));
    for (const std::string& name : calendars) archive_.WriteString(name);
    archive_.WriteInt32(static_cast<std::int32_t>(set_.size()));
    const PlanDateSettings& dates = document_.GetDates().Settings();
    archive_.WriteInt32(dates.timeAxisStartYear);
    archive_.WriteInt32(dates.timeAxisStartMonth);
    WriteBranchEntries();
    archive_.WriteString(kEndOfBranchEntries);
    for (const int task : set_) WriteTask(task);
    archive_.WriteString(allLinks_ ? kAllLinksMode : kInternalLinksOnlyMode);
    archive_.WriteString(document_.GetTitle());
    if (allLinks_) {
      for (const int task : set_) {
        const CTask& record = *document_.GetTask(task);
        archive_.WriteString(document_.GetTaskFieldText(task_field::kSucceedingTasks, record));
        archive_.WriteString(document_.GetTaskFieldText(task_field::kPrecedingTasks, record));
      }
    }
    return archive_.TakeBuffer();
  }

 private:
  int PositionOf(int task) const {
    const auto found = positions_.find(task);
    return found == positions_.end() ? -1 : found->second;
  }

  // For each task and each predecessor with a branch risk: the risk's
  // entries that lead to this task.
  void WriteBranchEntries() {
    for (std::size_t k = 0; k < set_.size(); ++k) {
      const CTask& task = *document_.GetTask(set_[k]);
      if (!records_.IsLinkBlockInTable(task)) continue;
      for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount; ++i) {
        const CLink& link = *records_.GetLink(i);
        if (IsHierarchyLinkKind(link.Kind)) continue;
        const CTask* predecessor = records_.TryGetTask(link.Task);
        if (predecessor == nullptr) continue;
        const CRisk* branch = document_.GetRisk(predecessor->BranchRisk);
        if (branch == nullptr) continue;
        const int position = PositionOf(link.Task);
        for (const CRiskTaskExist& entry : branch->m_lstTaskExist) {
          if (entry.m_nTask != set_[k]) continue;
          archive_.WriteString(Format("%d", static_cast<int>(k)));
          archive_.WriteString(position >= 0 ? Format("%d", position) : predecessor->ID);
          archive_.WriteString(Format("%d", position >= 0 ? 1 : 0));
          archive_.WriteString(Format("%f", entry.m_dProbability));
        }
      }
    }
  }

  void WriteTask(int index) {
    const CTask& task = *document_.GetTask(index);
    CTask copy = task;
    copy.FirstLink = 0;
    copy.PredecessorCount = 0;
    copy.FirstAssignment = 0;
    copy.FirstSplit = 0;
    copy.SplitCount = 0;
    if (!allLinks_) {
      copy.LinksRisk = -1;
      copy.BranchRisk = -1;
    }
    std::vector<CLink> links;
    if (records_.IsLinkBlockInTable(task)) {
      const int first = task.FirstLink + task.PredecessorCount;
      for (int i = first; i < first + task.SuccessorCount; ++i) {
        CLink link = *records_.GetLink(i);
        const int position = PositionOf(link.Task);
        if (link.Kind == kLinkChildEntry || position < 0) continue;
        link.Task = position;
        links.push_back(link);
      }
    }
    copy.SuccessorCount = static_cast<std::int32_t>(links.size());
    std::vector<const CAssignment*> assignments;
    if (records_.IsAssignmentBlockInTable(task)) {
      const int count = task.AssignmentCount + task.SummaryAssignmentCount;
      for (int i = task.FirstAssignment; i < task.FirstAssignment + count; ++i)
        assignments.push_back(document_.GetAssignment(i));
    }
    SerializeTask(parts_, copy);
    for (const CLink& link : links) archive_.WriteBytes(AsText(WriteLinkRecord(link)));
    for (const CAssignment* assignment : assignments) {
      archive_.WriteBytes(AsText(WriteAssignmentRecord(*assignment)));
      const CResource* resource = document_.GetResource(assignment->Resource);
      archive_.WriteString(resource != nullptr ? resource->ID : std::string());
    }
    for (const std::int32_t slot : {copy.DurationRisk, copy.LinksRisk, copy.BranchRisk, copy.ExistenceRisk})
      if (slot != -1) WriteRisk(slot);
    for (const CAssignment* assignment : assignments)
      if (assignment->Risk != -1) WriteRisk(assignment->Risk);
    archive_.WriteString(document_.GetTaskFieldText(task_field::kSuspendDates, task));
  }

  // A slot naming no risk still takes its place, as an empty risk, so the
  // reader finds as many risks as the slots say.
  void WriteRisk(int index) {
    const PlanRiskList& list = document_.GetRiskList();
    const CRisk* source = list.GetRisk(index);
    CRisk risk = source != nullptr ? *source : CRisk();
    const CRisk* parent = list.GetRisk(risk.m_nCorrelParent);
    risk.m_strClipParent = parent != nullptr ? GetDescription(*parent) : std::string();
    StoreRiskRecord(companion_.valueArchive, risk, true, &list);
  }

  template <std::size_t N>
  static std::string_view AsText(const std::array<std::uint8_t, N>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), N};
  }

  CBrenmoDoc& document_;
  PlanRecords& records_;
  std::span<const int> set_;
  bool allLinks_;
  CArchive archive_;
  PlanFileCompanion companion_;
  PlanFileParts parts_;
  std::unordered_map<int, int> positions_;
};

}  // namespace

std::string WriteTaskStream(CBrenmoDoc& document, std::span<const int> set, bool allLinks) {
  for (const int task : set)
    if (document.GetRecords().TryGetTask(task) == nullptr) return {};
  TaskStreamWriter writer(document, set, allLinks);
  return writer.Write();
}

}  // namespace quel
