/*
 * Turns a set of tasks into the byte string that ReadTaskStream parses. WriteTaskStream first
 * refuses a set with an unknown task; the writer then takes branch entries, task parts and risks
 * from a TaskStreamSelection and stores them through one archive. The order of the writes is a
 * contract with the reader, so a value added, dropped or moved here needs the same change there.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_stream.h"
#include "document/editing/tasks/task_stream_parts.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/native/plan_task_record_file.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field_ids.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_record_file.h"

namespace quel {

namespace {

class TaskStreamWriter {
 public:
  TaskStreamWriter(CBrenmoDoc& document, std::span<const int> set, bool allLinks)
      : document_(document),
        set_(set),
        allLinks_(allLinks),
        selection_(document, set, allLinks),
        archive_(CArchive::ForStoring()),
        parts_(BindPlanFileParts(document, companion_)) {
    companion_.valueArchive.Attach(archive_);
  }

  std::string Write() {
    // Risk entries travel with the IDs of their tasks.
    document_.GetRiskList().CacheEntryTexts();
    const std::vector<std::string> calendars = document_.GetCalendarNames();
    archive_.WriteInt32(static_cast<std::int32_t>(calendars.size()));
    for (const std::string& name : calendars) archive_.WriteString(name);
    // The count goes out well ahead of the task blocks, because the reader needs it to check the
    // link targets in each of them.
    archive_.WriteInt32(static_cast<std::int32_t>(set_.size()));
    const PlanDateSettings& dates = document_.GetDates().Settings();
    archive_.WriteInt32(dates.timeAxisStartYear);
    archive_.WriteInt32(dates.timeAxisStartMonth);
    for (const auto& entry : selection_.BranchEntries())
      for (const std::string& text : entry) archive_.WriteString(text);
    archive_.WriteString(kEndOfBranchEntries);
    // One object is refilled for each task, so WriteTask has to be done with it before the next
    // TakeTask.
    StreamTaskParts task;
    for (std::size_t k = 0; k < set_.size(); ++k) {
      selection_.TakeTask(k, task);
      WriteTask(task);
    }
    archive_.WriteString(allLinks_ ? kAllLinksMode : kInternalLinksOnlyMode);
    archive_.WriteString(document_.GetTitle());
    if (allLinks_) {
      for (const int index : set_) {
        // Dereferenced without a test because WriteTaskStream lets no set through that holds an
        // index without a record.
        const CTask& record = *document_.GetTask(index);
        archive_.WriteString(document_.GetTaskFieldText(task_field::kSucceedingTasks, record));
        archive_.WriteString(document_.GetTaskFieldText(task_field::kPrecedingTasks, record));
      }
    }
    // This tail has to stay last: the reader stops here without an error when it finds no bytes or
    // another text.
    archive_.WriteString(kPlanningUnitsMark);
    archive_.WriteInt32(document_.GetSubUnitsPerDay());
    archive_.WriteInt32(document_.GetDates().GetMinutesPerSubUnit());
    return archive_.TakeBuffer();
  }

 private:
  void WriteTask(const StreamTaskParts& task) {
    // ClearBlocks adapts the record for the stream, so it works on a copy and the document's task
    // stays as it is.
    CTask record = *task.task;
    selection_.ClearBlocks(task, record);
    // No counts are written for the lists below; the reader takes them from this record, which
    // must therefore agree with them.
    SerializeTask(parts_, record);
    for (const CLink& link : task.links) archive_.WriteBytes(AsText(WriteLinkRecord(link)));
    for (const CAssignment* assignment : task.assignments) {
      archive_.WriteBytes(AsText(WriteAssignmentRecord(*assignment)));
      archive_.WriteString(selection_.ResourceIdOf(*assignment));
    }
    // Task risks go before assignment risks, and all of them after the last assignment, as
    // ReadTask expects.
    for (const std::vector<int>* risks : {&task.taskRisks, &task.assignmentRisks})
      for (const int index : *risks) {
        CRisk risk = selection_.StreamedRisk(index);
        StoreRiskRecord(companion_.valueArchive, risk, true, &document_.GetRiskList());
      }
    archive_.WriteString(task.splits);
  }

  template <std::size_t N>
  static std::string_view AsText(const std::array<std::uint8_t, N>& bytes) {
    // The view points into the caller's array. A temporary array lives until the end of the full
    // expression, long enough for WriteBytes but not for keeping the view.
    return {reinterpret_cast<const char*>(bytes.data()), N};
  }

  CBrenmoDoc& document_;
  std::span<const int> set_;
  bool allLinks_;
  TaskStreamSelection selection_;
  CArchive archive_;
  PlanFileCompanion companion_;
  PlanFileParts parts_;
};

}  // namespace

// An empty result means the set was refused. An empty set is not: it gives a stream with a task
// count of 0.
std::string WriteTaskStream(CBrenmoDoc& document, std::span<const int> set, bool allLinks) {
  for (const int task : set)
    if (document.GetRecords().TryGetTask(task) == nullptr) return {};
  TaskStreamWriter writer(document, set, allLinks);
  return writer.Write();
}

}  // namespace quel
