/*
 * Parses the bytes of a task stream into a TaskStream. ReadTaskStream wraps them in a reader,
 * whose Read takes the calendar names, task count, time axis start, branch entries, task blocks,
 * link mode, title, link texts and planning units in exactly the order the writer stored them.
 * Plain values, task records and risk records all come off one archive, so a read that takes too
 * much or too little shifts everything after it. Inconsistent data leaves by exception and ends as
 * false with an empty stream.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/task_stream.h"
#include "document/editing/tasks/task_stream_parts.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/native/plan_task_record_file.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_record_file.h"

namespace quel {

// These members move or destroy owning CRisk pointers, which needs the complete CRisk that
// risk/risk.h brings in here.
StreamedTask::StreamedTask() = default;
StreamedTask::StreamedTask(StreamedTask&&) noexcept = default;
StreamedTask& StreamedTask::operator=(StreamedTask&&) noexcept = default;
StreamedTask::~StreamedTask() = default;

namespace {

// Thrown for a stream that cannot be what the program wrote.
struct BrokenTaskStream {};

// A minute's periods at most.
constexpr std::int32_t kMinutesPerDay = 24 * 60;
constexpr std::int32_t kMaxPlanningUnitsPerDay = kMinutesPerDay;

class TaskStreamReader {
 public:
  TaskStreamReader(CBrenmoDoc& document, std::string_view bytes)
      : document_(document),
        archive_(CArchive::ForLoadingView(bytes)),
        parts_(BindPlanFileParts(document, companion_)) {
    // ReadRisk loads through valueArchive; attached to archive_, it takes risk records from the
    // same position as the reads around them.
    companion_.valueArchive.Attach(archive_);
  }

  void Read(TaskStream& stream) {
    const int calendars = ReadCount(1);
    for (int i = 0; i < calendars; ++i) stream.calendars.push_back(archive_.ReadString());
    // Every task block takes far more than a byte.
    const int n = ReadCount(1);
    stream.originYear = archive_.ReadInt32();
    stream.originMonth = archive_.ReadInt32();
    // Texts are gathered up to the end mark, then cut into groups of four: 8 texts give 2 entries,
    // 9 are refused.
    std::vector<std::string> entries;
    for (std::string text = archive_.ReadString(); text != kEndOfBranchEntries; text = archive_.ReadString())
      entries.push_back(std::move(text));
    if (entries.size() % 4 != 0) throw BrokenTaskStream{};
    for (std::size_t i = 0; i < entries.size(); i += 4)
      stream.branchEntries.push_back({entries[i], entries[i + 1], entries[i + 2], entries[i + 3]});
    stream.tasks.reserve(static_cast<std::size_t>(n));
    std::vector<char> hasParent(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k) {
      stream.tasks.push_back(ReadTask(n));
      // ReadTask has already held each link's task to 0..n-1; this check sees the links of block k
      // as a whole, and one refusal ends the read.
      if (!AcceptStreamedLinks(stream.tasks.back().links, k, n, hasParent)) throw BrokenTaskStream{};
    }
    stream.linkMode = archive_.ReadString();
    stream.title = archive_.ReadString();
    if (stream.linkMode == kAllLinksMode) {
      for (int k = 0; k < n; ++k) {
        // Read in a statement of its own: the evaluation order of function arguments is
        // unspecified, so two reads in one call could swap the texts.
        std::string succeeding = archive_.ReadString();
        stream.linkTexts.emplace_back(std::move(succeeding), archive_.ReadString());
      }
    }
    ReadPlanningUnits(stream);
    if (archive_.GetCheckFailureCount() > 0) throw BrokenTaskStream{};
  }

 private:
  // Optional: a stream of an older writer ends here, or its clipboard
  // memory holds only zeros past the link texts.
  void ReadPlanningUnits(TaskStream& stream) {
    if (archive_.Remaining() == 0) return;
    if (archive_.ReadString() != kPlanningUnitsMark) return;
    const std::int32_t units = archive_.ReadInt32();
    const std::int32_t minutes = archive_.ReadInt32();
    if (units < 1 || units > kMaxPlanningUnitsPerDay || minutes < 0 || minutes > kMinutesPerDay) throw BrokenTaskStream{};
    // Stored only once both numbers have passed: 8 units of 60 minutes do, while 0 units or 1441
    // minutes refuse the whole stream.
    stream.subUnitsPerDay = units;
    stream.minutesPerSubUnit = minutes;
  }

  // A count that the remaining bytes can hold at `bytesEach` bytes each.
  int ReadCount(std::size_t bytesEach) {
    const std::int32_t count = archive_.ReadInt32();
    // Dividing the remaining bytes, instead of multiplying the count, cannot overflow: with 100
    // bytes left at 30 each, 3 passes and 4 does not.
    if (count < 0 || static_cast<std::size_t>(count) > archive_.Remaining() / bytesEach) throw BrokenTaskStream{};
    return count;
  }

  StreamedTask ReadTask(int n) {
    StreamedTask block;
    // Fields that SerializeTask does not load keep the values of the default task.
    block.record = document_.GetRecords().GetDefaultTask();
    SerializeTask(parts_, block.record);
    // The counts and risk slots used below come from this record, so a failed check must stop the
    // read before any loop relies on them.
    if (archive_.GetCheckFailureCount() > 0) throw BrokenTaskStream{};
    const CTask& record = block.record;
    CheckCount(record.SuccessorCount, kLinkRecordSize);
    for (int i = 0; i < record.SuccessorCount; ++i) {
      const std::string bytes = archive_.ReadBytes(kLinkRecordSize);
      CLink link = ReadLinkRecord(std::span<const std::uint8_t, kLinkRecordSize>(
          reinterpret_cast<const std::uint8_t*>(bytes.data()), kLinkRecordSize));
      // Links name tasks by their position in the stream: with n = 3 only 0, 1 and 2 can occur.
      if (link.Task < 0 || link.Task >= n) throw BrokenTaskStream{};
      block.links.push_back(link);
    }
    // Each assignment is its record and at least a length byte.
    CheckCount(record.AssignmentCount, kAssignmentRecordSize + 1);
    CheckCount(record.SummaryAssignmentCount, kAssignmentRecordSize + 1);
    // The assignments form one run that the two counts divide: with counts 2 and 1, the first two
    // get group 0 and the third group 1.
    for (int group = 0; group < 2; ++group) {
      const int count = group == 0 ? record.AssignmentCount : record.SummaryAssignmentCount;
      for (int i = 0; i < count; ++i) {
        StreamedAssignment assignment;
        const std::string bytes = archive_.ReadBytes(kAssignmentRecordSize);
        assignment.record = ReadAssignmentRecord(std::span<const std::uint8_t, kAssignmentRecordSize>(
            reinterpret_cast<const std::uint8_t*>(bytes.data()), kAssignmentRecordSize));
        assignment.resourceId = archive_.ReadString();
        assignment.group = group;
        block.assignments.push_back(std::move(assignment));
      }
    }
    // The slots serve only as flags here: -1 means no risk was stored, anything else that one
    // record follows. With just DurationRisk and BranchRisk set, taskRisks gets two entries, in
    // that order.
    for (const std::int32_t slot : {record.DurationRisk, record.LinksRisk, record.BranchRisk, record.ExistenceRisk})
      if (slot != -1) block.taskRisks.push_back(ReadRisk());
    for (const StreamedAssignment& assignment : block.assignments)
      if (assignment.record.Risk != -1) block.assignmentRisks.push_back(ReadRisk());
    block.splits = archive_.ReadString();
    return block;
  }

  void CheckCount(std::int32_t count, std::size_t bytesEach) const {
    if (count < 0 || static_cast<std::size_t>(count) > archive_.Remaining() / bytesEach) throw BrokenTaskStream{};
  }

  std::unique_ptr<CRisk> ReadRisk() {
    std::unique_ptr<CRisk> risk = document_.GetRiskList().MakeRisk(0, 0);
    if (!LoadRiskRecord(companion_.valueArchive, *risk, true)) throw BrokenTaskStream{};
    return risk;
  }

  CBrenmoDoc& document_;
  CArchive archive_;
  // Must stay declared before parts_, whose initializer binds to it; members are constructed in
  // declaration order.
  PlanFileCompanion companion_;
  PlanFileParts parts_;
};

}  // namespace

bool ReadTaskStream(CBrenmoDoc& document, std::string_view bytes, TaskStream& stream) {
  stream = TaskStream();
  try {
    TaskStreamReader reader(document, bytes);
    reader.Read(stream);
    return true;
  } catch (const BrokenTaskStream&) {
  } catch (const CArchiveException&) {
  }
  // Read fills the stream as it goes, so a refusal in the middle leaves calendars or tasks behind
  // that have to be dropped.
  stream = TaskStream();
  return false;
}

}  // namespace quel
