/*
 * Reads the record sections of the old stream in their fixed order and fills the plan's tables
 * from them. Records name each other by their number in the file, so the counts in V7ReadState let
 * later sections check those numbers, and resource numbers are shifted past the resources the
 * document makes itself. Sections the plan does not keep are still read to their exact end,
 * because the next one starts right behind. A count or number that cannot be right ends the load
 * with an exception.
 */
#include "document/files/v7/v7_sections.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/monitor_filters.h"
#include "document/files/native/plan_calendars_file.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/v7/v7_fields.h"
#include "document/files/v7/v7_read_state.h"
#include "document/files/v7/v7_task_record.h"
#include "document/string_ids.h"
#include "model/links/link_batch.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/summaries/monitor_tasks.h"
#include "platform/archive.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_record_file.h"
#include "scheduling/calendars/plan_calendars.h"

namespace quel {

namespace {

// Sizes of the fixed records in the stream. They set how much is read at a time and also how many
// records the remaining bytes can hold.
constexpr std::size_t kLinkBytesV7 = 32;
constexpr std::size_t kCalendarRecordBytesV7 = 157;
constexpr std::size_t kMonitorBytesV7 = 696;
constexpr std::size_t kResourceBytesV7 = 120;
constexpr std::size_t kAssignmentBytesV7 = 56;
constexpr int kMaxSubResources = 250;
constexpr std::string_view kExpensesResource = "_EXPENSES";
constexpr std::string_view kRenamedSuffix = "_RENAMED";

[[noreturn]] void ThrowBadV7(const CArchive& archive, const std::string& what) {
  throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                          Format("Cannot read \"%s\": %s", archive.GetFileName(), what));
}

// A section count: not negative, within the section's limit, and no more
// records than the bytes left could hold.
int ReadSectionCount(CArchive& archive, std::size_t minimumRecordBytes, long long limit, const char* what) {
  const std::int32_t count = archive.ReadInt32();
  // The sign is tested first, so the cast is sound, and the product is formed in 64 bits so that
  // it cannot wrap. A claim of 1000 links needs 32000 bytes; with 20000 left it is refused before
  // anything is reserved.
  if (count < 0 || count > limit ||
      static_cast<unsigned long long>(count) * minimumRecordBytes > archive.Remaining())
    ThrowBadV7(archive, Format("its %s section claims %d records", what, count));
  return count;
}

void CheckRecordNumber(const CArchive& archive, long long number, int count, const char* what) {
  // Numbers count from 0, so with 5 records 4 is the last one accepted.
  if (number < 0 || number >= count) ThrowBadV7(archive, Format("a record names %s %d of %d", what, number, count));
}

// Puts four bytes together lowest first, whatever the machine's own byte order or alignment: 10 27
// 00 00 gives 0x2710, which is 10000. The caller must see to it that offset + 4 lies within the
// bytes.
std::int32_t I32At(std::string_view bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<std::uint8_t>(bytes[offset + i])} << (8 * i);
  return static_cast<std::int32_t>(value);
}

float F32At(std::string_view bytes, std::size_t offset) {
  // The same four bytes are taken as the bit pattern of a float, not converted as a number.
  return std::bit_cast<float>(static_cast<std::uint32_t>(I32At(bytes, offset)));
}

std::uint8_t U8At(std::string_view bytes, std::size_t offset) { return static_cast<std::uint8_t>(bytes[offset]); }

void ReadTasks(CArchive& archive, PlanFileParts& parts, V7ReadState& state) {
  PlanRecords& records = parts.records;
  // Task records vary in length, so the size test assumes just one byte for each.
  const int count = ReadSectionCount(archive, 1, PlanRecords::kMaxTasks, "task");
  CTask scratch;
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) ShowPlanFileProgress(parts, kStrLoadingTasks, i);
    // One scratch task serves all records. It is reset from the default each time, so nothing of
    // the previous task stays in it, and its user field values are emptied before the record is
    // read.
    scratch = records.GetDefaultTask();
    scratch.UserFieldValues = {};
    ReadTaskRecordV7(archive, parts, scratch);
    if (!records.AppendTask(scratch, true)) ThrowBadV7(archive, "its tasks do not fit the plan");
  }
  // The tasks were appended behind the back of the ID index, so it has to be built anew at the
  // next lookup.
  records.InvalidateTaskIdIndex();
  state.taskCount = count;
}

void ReadLinks(CArchive& archive, CBrenmoDoc& document, PlanFileParts& parts, const V7ReadState& state) {
  // Every link takes two entries of the link table, so half its capacity is the limit.
  const int count = ReadSectionCount(archive, kLinkBytesV7, PlanRecords::LinkTable::kCapacity / 2, "link");
  LinkBatch batch(parts.records, document.GetNetwork());
  batch.Reserve(2 * static_cast<std::size_t>(count), static_cast<std::size_t>(state.taskCount));
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) ShowPlanFileProgress(parts, kStrLoadingLinks, i);
    const std::string bytes = archive.ReadBytes(kLinkBytesV7);
    const int from = I32At(bytes, 0);
    const int to = I32At(bytes, 4);
    // Both ends are checked before they are used as task indexes; the tasks have been read by now,
    // so taskCount is final.
    CheckRecordNumber(archive, from, state.taskCount, "task");
    CheckRecordNumber(archive, to, state.taskCount, "task");
    LinkValues values;
    values.kind = I32At(bytes, 8);
    if (values.kind < kLinkStartToStart || values.kind > kLinkFinishToFinish)
      ThrowBadV7(archive, Format("a link has kind %d", values.kind));
    values.lag = I32At(bytes, 12);
    values.lagPercent = static_cast<double>(F32At(bytes, 16));
    values.category = U8At(bytes, 20);
    values.lagType = U8At(bytes, 21);
    // Two bytes, low one first, taken as a signed number: FF FF gives 65535 and so becomes -1.
    values.lagCalendar = static_cast<std::int16_t>(static_cast<std::uint16_t>(U8At(bytes, 22) | (U8At(bytes, 23) << 8)));
    // A link from a task to itself is dropped, but only after its record passed the checks above.
    if (from == to) continue;
    // The link is entered at both of its tasks, with the flag telling the two halves apart.
    // Nothing reaches the plan's network before the batch is committed below.
    batch.AddLinkHalf(from, to, values, true);
    batch.AddLinkHalf(to, from, values, false);
  }
  batch.Commit();
}

// The bitmap follows the fixed part of the calendar record, so it is whatever lies behind those
// 157 bytes.
std::string CalendarBitmapOf(std::string_view record) {
  return std::string(record.substr(kCalendarRecordBytesV7));
}

// The file stores a work week and a bitmap of every period. The plan keeps the week plus
// exceptions, so the week is set first, read back period by period and compared with the bitmap.
void ReadCalendars(CArchive& archive, PlanFileParts& parts, V7ReadState& state) {
  PlanCalendars& calendars = parts.calendars;
  const int count = ReadSectionCount(archive, kCalendarRecordBytesV7 + kCalendarBitmapBytesV7, kMaxCalendarsV7,
                                     "calendar");
  state.calendarCount = count;
  // Periods past the shorter of the stored bitmap range and the plan's time axis are left out.
  const int last = std::min(kPeriodsV7, calendars.GetTimeAxisLength()) - 1;
  for (int c = 0; c < count; ++c) {
    ShowPlanFileProgress(parts, kStrLoadingCalendars, c);
    const std::string record = archive.ReadBytes(kCalendarRecordBytesV7 + kCalendarBitmapBytesV7);
    const std::string name = FixedTextV7(std::string_view(record).substr(0, 65));
    const std::uint8_t nonWorkingDays = U8At(record, 65);
    // Calendars the plan already has are filled again in place. A new one is added under a
    // provisional name such as "Site~2", so that equal names in the file do not get in each
    // other's way, and takes its real name below.
    if (c >= calendars.GetCalendarCount() && !calendars.AddCalendar(Format("%s~%d", name, c)))
      ThrowBadV7(archive, "its calendars do not fit the plan");
    CalendarRecord& calendar = *calendars.GetCalendar(c);
    // A nameless calendar is called by its number counted from 1.
    calendar.Name = name.empty() ? Format("%d", c + 1) : name;
    // A set bit means a day off: 0x60 makes days 5 and 6 non-working.
    for (int d = 0; d < 7; ++d) calendars.SetWorkWeekDay(c, d, (nonWorkingDays & (1 << d)) == 0, true);
    // What the work week alone says, against the stored bitmap.
    std::vector<bool> week(static_cast<std::size_t>(std::max(last + 1, 0)));
    for (int p = 0; p <= last; ++p) week[static_cast<std::size_t>(p)] = !calendars.IsWorkingPeriod(c, p);
    // Periods where bitmap and week agree need no override, so an ordinary calendar comes out with
    // few or none.
    ConvertCalendarOverrides(calendars, c, BuildExceptionRunsV7(CalendarBitmapOf(record), week, last));
  }
}

// Each entry's filter goes to the plan's monitor tasks in task order.
void ReadMonitorTable(CArchive& archive, PlanFileParts& parts) {
  const int count = ReadSectionCount(archive, kMonitorBytesV7, kMaxMonitorEntriesV7, "monitor");
  std::vector<int> monitorTasks;
  for (int t = 0; t < parts.records.GetTaskCount(); ++t)
    if (parts.records.GetTask(t)->TaskType == kTaskMonitor) monitorTasks.push_back(t);
  for (int slot = 0; slot < count; ++slot) {
    if (slot % 10 == 0) ShowPlanFileProgress(parts, kStrLoadingMonitors, slot);
    const std::string record = archive.ReadBytes(kMonitorBytesV7);
    // The record has been read by this point, so skipping it keeps the stream in step.
    if (parts.monitors == nullptr || parts.monitorFilters == nullptr) continue;
    const CFilter filter = MonitorFilterV7(record, parts.taskFields);
    const auto n = static_cast<std::size_t>(slot);
    // Slot n belongs to the nth monitor task; a slot beyond the last of them is set with task -1.
    MonitorTaskFilter* entry = parts.monitors->SetMonitorSlot(slot, n < monitorTasks.size() ? monitorTasks[n] : -1);
    if (entry != nullptr) entry->SetFilter(*parts.monitorFilters->MakeFilter(filter));
  }
}

// Letters other than these three, a zero byte included, fall to 2.
int DefaultLoadingOfLetter(std::uint8_t letter) {
  switch (letter) {
    case 'f': return 0;
    case 'b': return 1;
    case 's': return 3;
    default: return 2;
  }
}

int SupplyTypeOfLetter(std::uint8_t letter) {
  switch (letter) {
    case 'i': return kSupplyInfinite;
    case 'c': return kSupplyConstant;
    default: return kSupplyProfiled;
  }
}

// The document's own cost resources are made first and the file's follow them. Appending keeps the
// file's order, so resource r of the file ends up at index resourceBase + r, on which
// sub-resources, profiles and assignments rely.
void ReadResources(CArchive& archive, CBrenmoDoc& document, PlanFileParts& parts, V7ReadState& state) {
  PlanRecords& records = parts.records;
  if (document.FindCalendar(LoadResString(kStrSevenDayCalendarName)) < 0)
    document.AddCalendar(LoadResString(kStrSevenDayCalendarName));
  document.CreateDefaultCostResources();
  state.resourceBase = records.GetResourceCount();
  const int count = ReadSectionCount(archive, kResourceBytesV7,
                                     PlanRecords::ResourceTable::kCapacity - state.resourceBase, "resource");
  int expenses = -1;
  const bool hasExpenses = document.FindResourceIndexById(kExpensesResource, expenses);
  struct PendingExpense {
    int resource;
    double amount;
  };
  std::vector<PendingExpense> pendingExpenses;
  for (int r = 0; r < count; ++r) {
    if (r % 10 == 0) ShowPlanFileProgress(parts, kStrLoadingResources, r);
    const std::string bytes = archive.ReadBytes(kResourceBytesV7);
    const std::string_view view(bytes);
    CResource resource;
    resource.ID = FixedTextV7(view.substr(0, 17));
    resource.Description = FixedTextV7(view.substr(17, 65));
    const int calendar = U8At(bytes, 84) | (U8At(bytes, 85) << 8);
    resource.Calendar = resource.WorkCalendar = calendar;
    resource.DefaultLoading = DefaultLoadingOfLetter(U8At(bytes, 86));
    resource.Level = U8At(bytes, 87) != 0;
    resource.UnitCost = static_cast<double>(F32At(bytes, 88));
    resource.Cost = static_cast<double>(F32At(bytes, 92));
    resource.SupplyType = SupplyTypeOfLetter(U8At(bytes, 96));
    resource.SupplyAmount = static_cast<double>(F32At(bytes, 100));
    const int supplies = I32At(bytes, 108);
    const int subResources = I32At(bytes, 116);
    // Supply points follow the record only for a profiled supply. For other types the stored count
    // is ignored and nothing more is read for it.
    if (resource.SupplyType == kSupplyProfiled) {
      // A point is a float and an integer, 8 bytes together.
      if (supplies < 0 || static_cast<std::size_t>(supplies) * 8 > archive.Remaining())
        ThrowBadV7(archive, Format("a resource claims %d supplies", supplies));
      for (int i = 0; i < supplies; ++i) {
        SupplyPoint point;
        point.Supply = static_cast<double>(archive.ReadFloat());
        point.Date = archive.ReadInt32();
        resource.Supplies.push_back(point);
      }
    }
    if (subResources > 0) {
      // An entry holds a number, an amount and a code, 4 bytes each.
      if (static_cast<std::size_t>(subResources) * 12 > archive.Remaining())
        ThrowBadV7(archive, Format("a resource claims %d sub-resources", subResources));
      for (int i = 0; i < subResources; ++i) {
        CSubResourceEntry entry;
        const long long number = archive.ReadInt32();
        // The number is checked against the whole section, since a resource may name one that
        // comes later in the file.
        CheckRecordNumber(archive, number, count, "sub-resource");
        // With five resources ahead of the file's own, number 2 becomes index 7.
        entry.Resource = static_cast<std::int32_t>(number + state.resourceBase);
        entry.Amount = static_cast<double>(archive.ReadFloat());
        entry.Code = archive.ReadInt32();
        resource.SubResources.push_back(entry);
      }
    }
    resource.IsSystemAssignable = true;
    resource.IsSystemType = false;
    resource.IsSystemResource = false;
    int existing = -1;
    // The ID may belong to one of the document's own resources or to an earlier one of the file. A
    // stored "_COST" thus becomes "_COST_RENAMED" and the document's resource keeps its role.
    if (document.FindResourceIndexById(resource.ID, existing)) resource.ID += kRenamedSuffix;
    const double firstCost = resource.UnitCost;
    // Expenses are noted here and applied after the last resource was read. The second cost figure
    // decides whether there is one, while the first is the amount carried over.
    const bool expense = resource.Cost > 0.0 && hasExpenses &&
                         static_cast<int>(resource.SubResources.size()) < kMaxSubResources;
    if (!records.AppendResource(resource)) ThrowBadV7(archive, "its resources do not fit the plan");
    if (expense) pendingExpenses.push_back({records.GetResourceCount() - 1, firstCost});
  }
  state.resourceCount = records.GetResourceCount();
  // Calendars are known only once every calendar was read: check them now.
  for (int r = state.resourceBase; r < state.resourceCount; ++r) {
    const int calendar = records.GetResource(r)->Calendar;
    if (calendar >= parts.calendars.GetCalendarCount())
      ThrowBadV7(archive, Format("a resource names calendar %d of %d", calendar, parts.calendars.GetCalendarCount()));
  }
  // An expense on a resource becomes its "_EXPENSES" sub-resource.
  for (const PendingExpense& pending : pendingExpenses) {
    // Where the sub-resource cannot be added, the resource keeps its two cost figures.
    if (!document.CanAddSubResource(pending.resource, expenses)) continue;
    document.AddSubResourceChecked(pending.resource, expenses, pending.amount, kSubResourceConstant);
    CResource& resource = *records.GetResource(pending.resource);
    // The amount now sits on the sub-resource, so leaving the figures here would count it twice. A
    // resource with UnitCost 50 and Cost 2 ends with a sub-resource amount of 50 and zeros in
    // both.
    resource.UnitCost = 0.0;
    resource.Cost = 0.0;
  }
}

// Each task's assignments form one block of the table, in task order.
void PlaceAssignments(CBrenmoDoc& document, PlanRecords& records, std::vector<std::pair<int, CAssignment>>& read) {
  // The sort is stable, so the assignments of one task keep the order they had in the file.
  std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Blocks can be laid out directly just in an empty table. Otherwise each assignment is inserted
  // one at a time.
  if (records.GetAssignmentCount() != 0) {
    for (const auto& [task, assignment] : read) document.InsertAssignment(task, assignment, 0);
    return;
  }
  std::size_t next = 0;
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    CTask& task = *records.GetTask(t);
    // A task without assignments still gets the position where its block would start. Assignments
    // read for tasks 2, 0, 2 are sorted to 0, 2, 2: task 0 gets first 0 and count 1, task 1 first
    // 1 and count 0, task 2 first 1 and count 2.
    task.FirstAssignment = records.GetAssignmentCount();
    task.AssignmentCount = 0;
    task.SummaryAssignmentCount = 0;
    for (; next < read.size() && read[next].first == t; ++next) {
      records.AppendAssignment(read[next].second);
      ++task.AssignmentCount;
    }
  }
}

void ReadAssignments(CArchive& archive, CBrenmoDoc& document, PlanFileParts& parts, const V7ReadState& state) {
  const int count = ReadSectionCount(archive, kAssignmentBytesV7, PlanRecords::AssignmentTable::kCapacity, "assignment");
  // Assignments name resources by their number in the file, so the check leaves out the document's
  // own and the base is added afterwards.
  const int resources = state.resourceCount - state.resourceBase;
  std::vector<std::pair<int, CAssignment>> read;
  read.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (i % 10 == 0) ShowPlanFileProgress(parts, kStrLoadingAssignments, i);
    const std::string bytes = archive.ReadBytes(kAssignmentBytesV7);
    const int resource = I32At(bytes, 0);
    const int task = I32At(bytes, 44);
    CheckRecordNumber(archive, resource, resources, "resource");
    CheckRecordNumber(archive, task, state.taskCount, "task");
    CAssignment assignment;
    // The defaults go in first, so that fields the old record does not give are filled; the five
    // stored figures then replace theirs.
    document.NewAssignmentFromDefaults(assignment, resource + state.resourceBase);
    assignment.Amount = static_cast<double>(F32At(bytes, 4));
    assignment.Budget = static_cast<double>(F32At(bytes, 8));
    assignment.Remaining = static_cast<double>(F32At(bytes, 12));
    assignment.Earned = static_cast<double>(F32At(bytes, 16));
    assignment.Actual = static_cast<double>(F32At(bytes, 20));
    // Assignments are collected first, since the file need not list them by task while the table
    // wants one block for each.
    read.emplace_back(task, assignment);
  }
  PlaceAssignments(document, parts.records, read);
}

// Layout blocks are read over: nothing of them is kept.
void SkipLayoutBlocks(CArchive& archive, PlanFileParts& parts) {
  const int count = ReadSectionCount(archive, 1, INT32_MAX, "layout");
  for (int b = 0; b < count; ++b) {
    ShowPlanFileProgress(parts, kStrLoadingViews, b);
    // These lengths must match the stored block byte for byte, as a wrong one would shift
    // everything read after it.
    archive.Skip(1 + 5 * 4 + 1 + 3 * 4 + 1 + 3 * 4);
    for (int line = 0; line < 13; ++line) {
      archive.ReadString();
      archive.Skip(60 + 2 * 4);
    }
    archive.Skip(2 * 4);
    for (int slot = 0; slot < 6; ++slot) {
      archive.ReadInt32();
      const bool present = archive.ReadInt32() != 0;
      const bool isFile = archive.ReadUInt8() != 0;
      // What follows the two flags depends on them: a slot not present has a string, a present
      // picture its byte count and data, and a present file reference nothing more.
      if (!present) {
        archive.ReadString();
      } else if (!isFile) {
        const std::int32_t bytes = archive.ReadInt32();
        // The length is checked before the skip, so a negative one cannot turn into a huge
        // unsigned distance.
        if (bytes < 0 || static_cast<std::size_t>(bytes) > archive.Remaining())
          ThrowBadV7(archive, Format("a picture claims %d bytes", bytes));
        archive.Skip(static_cast<std::size_t>(bytes));
      }
    }
  }
}

void SkipIgnoredList(CArchive& archive) {
  archive.Skip(2 * 4);
  // An entry is three bytes and a string, so it takes at least 4 bytes.
  const int count = ReadSectionCount(archive, 4, INT32_MAX, "ignored");
  for (int i = 0; i < count; ++i) {
    archive.Skip(3);
    archive.ReadString();
  }
}

void ReadRisks(CArchive& archive, PlanFileParts& parts) {
  const int count = ReadSectionCount(archive, 1, INT32_MAX, "risk");
  // A plan without a risk list can still be read when the section is empty; otherwise there is
  // nothing to read the records into.
  if (count > 0 && parts.risks == nullptr) ThrowBadV7(archive, "its risks have no place in the plan");
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CRisk> risk = parts.risks->MakeRisk(0, 0);
    LoadRiskRecordV7(archive, *risk);
    // The list takes ownership of the risk once its record is complete.
    parts.risks->Append(std::move(risk));
  }
}

}  // namespace

// The record holds ten slots of 69 bytes, 690 in all, and the byte right behind them says whether
// case counts. The caller must pass a record longer than 690 bytes.
CFilter MonitorFilterV7(std::string_view record, const CTaskFields& fields) {
  constexpr std::size_t kCriterionBytes = 69;
  constexpr int kCriterionSlots = 10;
  CFilter filter(&fields);
  for (int c = 0; c < kCriterionSlots; ++c) {
    const std::string_view slot = record.substr(static_cast<std::size_t>(c) * kCriterionBytes, kCriterionBytes);
    const std::uint8_t logic = U8At(slot, 0);
    // A zero marks an unused slot. Later slots may still be in use, so the loop goes on.
    if (logic == 0) continue;
    const int index = filter.AppendCriterion();
    if (index < 0) break;
    FilterCriterion& criterion = filter.GetCriterion(index);
    // The letter 'o' joins by or; every other non-zero byte counts as and.
    criterion.Logic = logic == 'o' ? kFilterOr : kFilterAnd;
    criterion.FieldName.SetField(fields, U8At(slot, 1));
    criterion.Position = U8At(slot, 2);
    criterion.Test = U8At(slot, 3);
    criterion.Selection = FixedTextV7(slot.substr(4, 65));
  }
  filter.SetCaseSensitive(U8At(record, 690) != 0);
  return filter;
}

// Writes each stretch of periods where bitmap and week differ as "first|last|", both ends
// included. With last 4, a week that has periods 3 and 4 off and a bitmap byte 0x1E (periods 1 to
// 4 off), the result is "1|2|". A negative last gives an empty text.
std::string BuildExceptionRunsV7(std::string_view bitmap, const std::vector<bool>& weekNonWorking, int last) {
  std::string runs;
  int first = -1;
  auto exceptional = [&](int p) {
    const auto byte = static_cast<std::size_t>(p / 8);
    // Bits run from the lowest up, so period 10 is bit 2 of byte 1. A period past the end of the
    // bitmap counts as working, as does one past the end of the week.
    const bool stored = byte < bitmap.size() && ((static_cast<std::uint8_t>(bitmap[byte]) >> (p % 8)) & 1) != 0;
    const bool week = static_cast<std::size_t>(p) < weekNonWorking.size() && weekNonWorking[static_cast<std::size_t>(p)];
    return stored != week;
  };
  for (int p = 0; p <= last; ++p) {
    if (exceptional(p)) {
      if (first < 0) first = p;
      continue;
    }
    if (first >= 0) runs += Format("%d|%d|", first, p - 1);
    first = -1;
  }
  // A stretch still open at the end has met no ordinary period to close it, so it is closed with
  // the last period.
  if (first >= 0) runs += Format("%d|%d|", first, last);
  return runs;
}

// The calls follow the order of the stream and cannot be swapped. Between the long sections the
// user's wish to stop is looked at.
void ReadRecordSectionsV7(CArchive& archive, CBrenmoDoc& document, PlanFileParts& parts, V7ReadState& state) {
  ReadTasks(archive, parts, state);
  StopLoadingIfAsked(parts);
  ReadLinks(archive, document, parts, state);
  StopLoadingIfAsked(parts);
  ReadCalendars(archive, parts, state);
  // Tasks come before calendars in the stream, so their calendar numbers can be checked only now.
  for (int t = 0; t < state.taskCount; ++t) {
    const int calendar = parts.records.GetTask(t)->Calendar;
    if (calendar >= parts.calendars.GetCalendarCount())
      ThrowBadV7(archive, Format("a task names calendar %d of %d", calendar, parts.calendars.GetCalendarCount()));
  }
  ReadMonitorTable(archive, parts);
  ReadResources(archive, document, parts, state);
  StopLoadingIfAsked(parts);
  ReadAssignments(archive, document, parts, state);
  SkipLayoutBlocks(archive, parts);
  SkipIgnoredList(archive);
  ReadRisks(archive, parts);
}

}  // namespace quel
