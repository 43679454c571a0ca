#include "document/files/native/plan_records_file.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "document/files/native/plan_page_setups_store.h"
#include "document/files/native/plan_task_record_file.h"
#include "document/files/native/plan_views_store.h"
#include "document/files/native/stored_task_texts.h"
#include "document/monitor_filters.h"
#include "document/string_ids.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "model/records/plan_records.h"
#include "model/summaries/monitor_tasks.h"
#include "platform/archive.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "plan records";

constexpr int kMonitorSlots = 300;
// More plan windows than anyone opens on one plan.
constexpr int kMaxPlanWindows = 1000;
// Far more page setups than a plan keeps (five).
constexpr int kMaxPageSetups = 1000;

// A task's user-field values and their texts lie in blocks of their own,
// away from the task table: asked for ahead of the record being written
// (the value list two tasks ahead, its texts one, found through the list
// the step before brought), they are in the cache when the writer gets
// there, instead of each line costing a wait on memory.
constexpr std::size_t kCacheLine = 64;

void FetchAhead(const void* begin, std::size_t bytes) {
  const auto* at = static_cast<const char*>(begin);
  for (std::size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(at + offset);
}

void FetchUserFieldListAhead(const CTask& task) {
  if (task.UserFieldValues.empty()) return;
  FetchAhead(&task.UserFieldValues[0], task.UserFieldValues.size() * sizeof(CTaskFieldAssigned));
}

void FetchUserFieldTextsAhead(const CTask& task) {
  for (const CTaskFieldAssigned& value : task.UserFieldValues) {
    __builtin_prefetch(value.Guid.data());
    __builtin_prefetch(value.Value.data());
  }
}

// The bytes of the check marker that ends the plan file after its views.
std::size_t CheckMarkerBytes() {
  CArchive scratch = CArchive::ForStoring();
  CValueArchive values;
  values.Attach(scratch);
  values.Checkpoint({}, 0);
  return scratch.GetLength();
}

CArchive& ArchiveOf(PlanFileParts& parts) { return *parts.valueArchive.GetArchive(); }

[[noreturn]] void ThrowBadList(const CArchive& archive, std::string_view what) {
  throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(),
                          Format("Cannot read \"%s\": %s", archive.GetFileName(), what));
}

// A count read from the file, checked before anything is made for it: not
// negative, not more elements than the remaining bytes could hold (each
// takes at least `bytesEach`) and not beyond `capacity`.
int CheckedCount(const CArchive& archive, int count, std::size_t bytesEach, int capacity, std::string_view what) {
  if (count < 0 || count > capacity || static_cast<std::size_t>(count) > archive.Remaining() / bytesEach)
    ThrowBadList(archive, Format("it claims %d %s", count, what));
  return count;
}

// Storing writes the count; loading reads it. Either way it is returned.
int ExchangeCount(PlanFileParts& parts, int count) {
  parts.valueArchive.SerializeInt(count);
  return count;
}

std::int32_t NextRunTimeNumber(PlanFileParts& parts, std::int32_t& localCounter) {
  if (parts.nextRunTimeNumber) return parts.nextRunTimeNumber();
  return ++localCounter;
}

std::string ResourceSupplyText(const SupplyPoint& point) {
  return Format("%d|", point.Date) + FormatDouble(point.Supply);
}

std::string SubResourceText(const CSubResourceEntry& entry) {
  return Format("%d|", entry.Resource) + FormatDouble(entry.Amount) + Format("|%d", entry.Code);
}

// The monitor tasks of the used slots, in slot order, as "%d|%d...". The
// file's own form stores only the filters; this element of the section,
// which other readers pass over, keeps which task each one belongs to.
std::string MonitorTaskListText(const std::vector<const MonitorTaskFilter*>& used) {
  std::string text;
  for (const MonitorTaskFilter* entry : used) {
    if (!text.empty()) text += '|';
    text += Format("%d", entry->GetTaskIndex());
  }
  return text;
}

// The task of each of the `used` slots read: from the stored list when it
// names a task for every slot, otherwise (a file without the list) the
// plan's monitor tasks paired with the slots in task order; -1 for a slot
// left without one.
std::vector<int> LoadedMonitorTasks(const PlanRecords& records, const std::string& text, int used) {
  StringArray items;
  if (!text.empty()) SplitAtText(items, text, "|");
  std::vector<int> tasks;
  for (const std::string& item : items) {
    std::size_t length = 0;
    const long long task = ParseIntegerPrefix(item, &length);
    if (length != item.size() || task < 0 || task >= records.GetTaskCount()) break;
    tasks.push_back(static_cast<int>(task));
  }
  if (tasks.size() == static_cast<std::size_t>(used)) return tasks;
  tasks.clear();
  for (int t = 0; t < records.GetTaskCount() && tasks.size() < static_cast<std::size_t>(used); ++t) {
    if (records.GetTask(t)->TaskType == kTaskMonitor) tasks.push_back(t);
  }
  tasks.resize(static_cast<std::size_t>(used), -1);
  return tasks;
}

// The task records of a stream that kept them aside, in their order, as a
// read would append them: read in place until the plan writes them.
void LoadTasksKeptAside(PlanFileParts& parts, int count) {
  CArchive& archive = ArchiveOf(parts);
  PlanRecords& records = parts.records;
  const PlanRecords& aside = *parts.tasksToLoad;
  if (count < 0 || count != aside.GetTaskCount())
    ThrowBadList(archive, Format("it announces %d tasks where %d were kept", count, aside.GetTaskCount()));
  records.InvalidateTaskIdIndex();
  // The progress (and the stops it asks about) of a read of so many tasks.
  for (int i = 0; i < count; i += 100) ShowPlanFileProgress(parts, kStrLoadingTasks, i);
  if (!records.ShareTasksOf(aside, parts.tasksToLoadKeep, true)) ThrowBadList(archive, "its tasks do not fit the plan");
  records.InvalidateTaskIdIndex();
}

}  // namespace

void SerializeTasks(PlanFileParts& parts) {
  CArchive& archive = ArchiveOf(parts);
  PlanRecords& records = parts.records;
  // Task records carry their link blocks' starts: the link table is laid
  // out densely before they are written.
  if (archive.IsStoring()) records.CompactLinks();
  const int count = ExchangeCount(parts, records.GetTaskCount());
  if (archive.IsStoring() && parts.tasksStoredAside != nullptr) {
    // The links first: the records' link blocks name them.
    PlanRecords& aside = *parts.tasksStoredAside;
    PlanRecords::LinkTable& links = aside.Links();
    // With the run-time numbers a read of them into an empty plan gives
    // (SerializeLinks), since the copies read them in place.
    std::int32_t number = 0;
    std::as_const(records).Links().ForEach([&links, &number](const CLink& link) {
      links.Append(link);
      links[links.Count() - 1].Reserved28 = ++number;
    });
    // Lent as they lie where the plan can lend them; else copied, on
    // several threads for a large plan. The copies index their own
    // records' IDs, so the set kept aside builds no index.
    if (parts.tasksStoredAsideKeep && records.LendTasksTo(aside, parts.tasksStoredAsideKeep)) return;
    if (!aside.CopyTasksOf(records)) ThrowBadList(archive, "its tasks could not be kept aside");
    return;
  }
  if (archive.IsStoring()) {
    StoredTaskTexts texts;
    for (int i = 0; i < count; ++i) {
      if (i % 100 == 0) ShowPlanFileProgress(parts, kStrSavingTasks, i);
      if (i + 2 < count) FetchUserFieldListAhead(*records.GetTask(i + 2));
      if (i + 1 < count) FetchUserFieldTextsAhead(*records.GetTask(i + 1));
      SerializeTask(parts, *records.GetTask(i), texts);
    }
    return;
  }
  if (parts.tasksToLoad != nullptr) {
    LoadTasksKeptAside(parts, count);
    return;
  }
  CheckedCount(archive, count, 1, PlanRecords::kMaxTasks - records.GetTaskCount(), "tasks");
  // Each task is read in its own slot, which starts as a copy of the
  // default task: a task read aside would be copied once more. Their IDs
  // go into the ID index at the first lookup, once they are read.
  records.InvalidateTaskIdIndex();
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) ShowPlanFileProgress(parts, kStrLoadingTasks, i);
    if (!records.AppendTask(records.GetDefaultTask(), true)) ThrowBadList(archive, "its tasks do not fit the plan");
    SerializeTask(parts, *records.GetTask(records.GetTaskCount() - 1));
  }
  // A lookup made while the tasks were read indexed them by the default ID.
  records.InvalidateTaskIdIndex();
}

void SerializeLinks(PlanFileParts& parts) {
  CArchive& archive = ArchiveOf(parts);
  PlanRecords& records = parts.records;
  const int count = ExchangeCount(parts, records.GetLinkCount());
  // With the task records kept aside go the link records (SerializeTasks):
  // only their count is in the stream, and the copies read them in place.
  if (archive.IsStoring() && parts.tasksStoredAside != nullptr) return;
  if (!archive.IsStoring() && parts.tasksToLoad != nullptr) {
    const PlanRecords& aside = *parts.tasksToLoad;
    if (count != aside.GetLinkCount())
      ThrowBadList(archive, Format("it announces %d links where %d were kept", count, aside.GetLinkCount()));
    for (int i = 0; i < count; i += 100) ShowPlanFileProgress(parts, kStrLoadingLinks, i);
    if (!records.ShareLinksOf(aside, parts.tasksToLoadKeep)) ThrowBadList(archive, "its links do not fit the plan");
    return;
  }
  if (archive.IsStoring()) {
    // Laid out in the archive a block at a time, 48 bytes a link, each
    // record writing all of its bytes. A block stays within half of a
    // store's window to its file, so that its room never has to grow past
    // the window into fresh memory.
    constexpr int kLinksPerBlock = static_cast<int>(CArchive::kStoreToFileWindow / 2 / kLinkRecordSize);
    for (int first = 0; first < count; first += kLinksPerBlock) {
      const int inBlock = std::min(kLinksPerBlock, count - first);
      auto* out =
          reinterpret_cast<std::uint8_t*>(archive.WriteRoom(static_cast<std::size_t>(inBlock) * kLinkRecordSize));
      for (int i = first; i < first + inBlock; ++i) {
        if (i % 100 == 0) ShowPlanFileProgress(parts, kStrSavingLinks, i);
        WriteLinkRecord(*records.GetLink(i),
                        std::span<std::uint8_t, kLinkRecordSize>(
                            out + static_cast<std::size_t>(i - first) * kLinkRecordSize, kLinkRecordSize));
      }
    }
    return;
  }
  CheckedCount(archive, count, kLinkRecordSize, PlanRecords::LinkTable::kCapacity - records.GetLinkCount(), "links");
  const std::string bytes = archive.ReadBytes(static_cast<std::size_t>(count) * kLinkRecordSize);
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const int first = records.GetLinkCount();
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) ShowPlanFileProgress(parts, kStrLoadingLinks, i);
    records.AppendLinkRecord(ReadLinkRecord(std::span<const std::uint8_t, kLinkRecordSize>(
        in + static_cast<std::size_t>(i) * kLinkRecordSize, kLinkRecordSize)));
  }
  // Run-time numbers are never taken from a file.
  std::int32_t localCounter = 0;
  for (int i = first; i < records.GetLinkCount(); ++i)
    records.GetLink(i)->Reserved28 = NextRunTimeNumber(parts, localCounter);
}

void SerializeMonitorTable(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = ArchiveOf(parts);
  if (archive.IsStoring()) {
    std::vector<const MonitorTaskFilter*> used;
    for (int slot = 0; parts.monitors != nullptr && slot < kMonitorSlots; ++slot) {
      if (const MonitorTaskFilter* entry = parts.monitors->GetMonitorSlot(slot)) used.push_back(entry);
    }
    int count = static_cast<int>(used.size());
    values.BeginSection("Monitor Table");
    values.SectionInt(count);
    if (count > 0) {
      std::string tasks = MonitorTaskListText(used);
      values.SectionString(tasks);
    }
    values.EndSection();
    for (const MonitorTaskFilter* entry : used) {
      const auto* filter = dynamic_cast<const DocumentMonitorFilter*>(entry->GetFilter());
      CFilter stored = filter != nullptr ? filter->Filter() : CFilter(&parts.taskFields);
      (void)stored.Serialize(values);
    }
    return;
  }

  int used = 0;
  std::string taskText;
  values.BeginSection("Monitor Table");
  values.SectionInt(used);
  values.SectionString(taskText);
  values.EndSection();
  if (used == 0) return;
  CheckedCount(archive, used, 1, kMonitorSlots, "monitor slots");
  if (parts.monitors == nullptr || parts.monitorFilters == nullptr)
    ThrowBadList(archive, "its monitor tasks cannot be read here");
  const std::vector<int> tasks = LoadedMonitorTasks(parts.records, taskText, used);
  for (int slot = 0; slot < used; ++slot) {
    CFilter filter(&parts.taskFields);
    std::string error;
    if (!filter.Serialize(values, &error)) ThrowBadList(archive, Format("monitor filter %d: %s", slot + 1, error));
    MonitorTaskFilter* entry = parts.monitors->SetMonitorSlot(slot, tasks[static_cast<std::size_t>(slot)]);
    entry->SetFilter(*parts.monitorFilters->MakeFilter(filter));
  }
}

void SerializeResources(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = ArchiveOf(parts);
  PlanRecords& records = parts.records;
  const bool storing = archive.IsStoring();
  const int count = ExchangeCount(parts, records.GetResourceCount());
  if (!storing) CheckedCount(archive, count, 1, PlanRecords::ResourceTable::kCapacity - records.GetResourceCount(),
                             "resources");

  for (int r = 0; r < count; ++r) {
    if (r % 10 == 0) ShowPlanFileProgress(parts, storing ? kStrSavingResources : kStrLoadingResources, r);
    CResource resource = storing ? *records.GetResource(r) : CResource();
    int calendar = storing ? CompatibleCalendarIndex(parts, resource.Calendar) : 0;
    int level = resource.Level ? 1 : 0;
    int supplyCount = resource.SupplyCount();
    int subResourceCount = resource.SubResourceCount();
    int systemResource = resource.IsSystemResource ? 1 : 0;
    int systemAssignable = resource.IsSystemAssignable ? 1 : 0;
    int systemType = resource.IsSystemType ? 1 : 0;
    std::string trueCalendar = storing ? Format("%d", resource.Calendar) : std::string();
    std::string unused;

    values.SerializeString(resource.ID);
    values.SerializeString(resource.Description);
    values.SerializeInt(resource.Number);
    values.SerializeInt(calendar);
    values.SerializeInt(resource.DefaultLoading);
    values.SerializeInt(level);
    values.SerializeDouble(resource.Cost);
    values.SerializeDouble(resource.UnitCost);
    values.SerializeInt(resource.SupplyType);
    values.SerializeDouble(resource.SupplyAmount);
    values.SerializeInt(supplyCount);
    values.SerializeInt(subResourceCount);
    values.SerializeInt(systemResource);
    values.SerializeInt(systemAssignable);
    values.SerializeInt(systemType);
    values.SerializeString(resource.UnitOfMeasure);
    values.SerializeString(resource.PrefixDescriptor);
    values.SerializeString(trueCalendar);
    values.SerializeString(unused);
    values.Checkpoint(kCheckModule, 20);

    if (storing) {
      if (resource.SupplyType == kSupplyProfiled) {
        for (const SupplyPoint& point : resource.Supplies) {
          std::string text = ResourceSupplyText(point);
          values.SerializeString(text);
        }
      }
      for (const CSubResourceEntry& entry : resource.SubResources) {
        std::string text = SubResourceText(entry);
        values.SerializeString(text);
      }
      continue;
    }

    resource.Calendar = trueCalendar.empty() ? calendar : ParseIntPrefix(trueCalendar);
    resource.WorkCalendar = resource.Calendar;
    resource.Level = level != 0;
    resource.IsSystemResource = systemResource != 0;
    resource.IsSystemAssignable = systemAssignable != 0;
    resource.IsSystemType = systemType != 0;
    if (resource.SupplyType == kSupplyProfiled) {
      CheckedCount(archive, supplyCount, 1, INT32_MAX, "supply points");
      for (int i = 0; i < supplyCount; ++i) {
        std::string text;
        values.SerializeString(text);
        SupplyPoint point;
        point.Date = ParseIntPrefix(GetToken(text, 0, U'|'));
        point.Supply = ParseDoublePrefix(GetToken(text, 1, U'|'));
        resource.Supplies.push_back(point);
      }
    }
    if (subResourceCount > 0) {
      CheckedCount(archive, subResourceCount, 1, INT32_MAX, "sub-resources");
      for (int i = 0; i < subResourceCount; ++i) {
        std::string text;
        values.SerializeString(text);
        CSubResourceEntry entry;
        entry.Resource = ParseIntPrefix(GetToken(text, 0, U'|'));
        entry.Amount = ParseDoublePrefix(GetToken(text, 1, U'|'));
        entry.Code = ParseIntPrefix(GetToken(text, 2, U'|'));
        resource.SubResources.push_back(entry);
      }
    }
    records.AppendResource(resource);
  }
}

void SerializeAssignments(PlanFileParts& parts) {
  CArchive& archive = ArchiveOf(parts);
  PlanRecords& records = parts.records;
  const int count = ExchangeCount(parts, records.GetAssignmentCount());
  if (archive.IsStoring()) {
    std::string bytes(static_cast<std::size_t>(count) * kAssignmentRecordSize, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(bytes.data());
    for (int i = 0; i < count; ++i) {
      if (i % 25 == 0) ShowPlanFileProgress(parts, kStrSavingAssignments, i);
      WriteAssignmentRecord(*records.GetAssignment(i),
                            std::span<std::uint8_t, kAssignmentRecordSize>(
                                out + static_cast<std::size_t>(i) * kAssignmentRecordSize, kAssignmentRecordSize));
    }
    archive.WriteBytes(bytes);
    return;
  }
  CheckedCount(archive, count, kAssignmentRecordSize,
               PlanRecords::AssignmentTable::kCapacity - records.GetAssignmentCount(), "assignments");
  const std::string bytes = archive.ReadBytes(static_cast<std::size_t>(count) * kAssignmentRecordSize);
  const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (int i = 0; i < count; ++i) {
    if (i % 25 == 0) ShowPlanFileProgress(parts, kStrLoadingAssignments, i);
    records.AppendAssignment(ReadAssignmentRecord(std::span<const std::uint8_t, kAssignmentRecordSize>(
        in + static_cast<std::size_t>(i) * kAssignmentRecordSize, kAssignmentRecordSize)));
  }
}

void SerializePageSetups(PlanFileParts& parts) {
  CArchive& archive = ArchiveOf(parts);
  IPlanPageSetupsStore* pageSetups = parts.pageSetups;
  if (archive.IsStoring()) {
    ExchangeCount(parts, pageSetups != nullptr ? pageSetups->CountPageSetups() : 0);
    if (pageSetups != nullptr) pageSetups->StorePageSetups(archive);
    return;
  }
  const int count = CheckedCount(archive, ExchangeCount(parts, 0), 1, kMaxPageSetups, "page setups");
  if (pageSetups != nullptr) {
    pageSetups->LoadPageSetups(count, archive);
    return;
  }
  // Page setups have no length of their own: without a reader for them the
  // rest of the file cannot be found.
  if (count != 0) ThrowBadList(archive, "its page setups cannot be read by this version");
}

void SerializeTaskFields(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = ArchiveOf(parts);
  CTaskFields& fields = parts.taskFields;
  const int count = ExchangeCount(parts, std::max(fields.GetCount() - kBuiltInFieldCount, 0));
  if (archive.IsStoring()) {
    for (int i = 0; i < count; ++i) {
      const CTaskField& field = fields.GetField(kBuiltInFieldCount + i);
      int type = field.Type;
      std::string name = field.LongName;
      std::string guid = field.Guid;
      values.SerializeInt(type);
      values.SerializeString(name);
      values.SerializeString(guid);
      archive.WriteStringArray(field.CodeValues);
      archive.WriteStringArray({});
    }
    return;
  }
  CheckedCount(archive, count, 1, INT32_MAX, "user-defined task fields");
  for (int i = 0; i < count; ++i) {
    CTaskField field;
    int type = 0;
    values.SerializeInt(type);
    values.SerializeString(field.LongName);
    values.SerializeString(field.Guid);
    field.CodeValues = archive.ReadStringArray();
    archive.ReadStringArray();
    field.Type = type;
    fields.AddUserField(field);
  }
}

void SerializeFieldNamesAndOrganise(PlanFileParts& parts) {
  CValueArchive& values = parts.valueArchive;
  CArchive& archive = ArchiveOf(parts);
  PlanFileValues& file = parts.fileValues;
  const bool storing = archive.IsStoring();

  const int fieldCount = ExchangeCount(parts, static_cast<int>(file.organiseFields.size()));
  if (!storing) {
    CheckedCount(archive, fieldCount, 1, INT32_MAX, "organise fields");
    file.organiseFields.assign(static_cast<std::size_t>(fieldCount), CFieldName());
  }
  for (CFieldName& reference : file.organiseFields) {
    std::string text = storing ? reference.ToText(parts.taskFields) : std::string();
    values.SerializeString(text);
    if (!storing) reference.FromText(text);
  }

  const int taskCount = ExchangeCount(parts, static_cast<int>(file.organiseTasks.size()));
  if (!storing) {
    CheckedCount(archive, taskCount, 4, INT32_MAX, "organise entries");
    file.organiseTasks.assign(static_cast<std::size_t>(taskCount), OrganiseTaskEntry());
  }
  for (OrganiseTaskEntry& entry : file.organiseTasks) {
    values.SerializeString(entry.Description);
    values.SerializeString(entry.ID);
    values.SerializeString(entry.WBS);
    values.SerializeString(entry.SummaryID);
  }
}

void SerializeViews(PlanFileParts& parts) {
  CArchive& archive = ArchiveOf(parts);
  PlanFileValues& file = parts.fileValues;
  IPlanViewsStore* views = parts.views;
  if (archive.IsStoring()) {
    if (views == nullptr) {
      ExchangeCount(parts, file.storedViewCount);
      archive.WriteBytes(file.storedViews);
      return;
    }
    const int count = ExchangeCount(parts, views->CountWindows());
    for (int i = 0; i < count; ++i) views->StoreWindow(i, archive, kViewSourcePlanFile);
    return;
  }
  const int count = CheckedCount(archive, ExchangeCount(parts, 0), 1, kMaxPlanWindows, "plan windows");
  if (views != nullptr) {
    views->LoadWindows(count, archive, kViewSourcePlanFile);
    return;
  }
  // Without the view layer the list is kept whole: it runs up to the check
  // marker that ends the file.
  const std::size_t marker = CheckMarkerBytes();
  if (count > 0 && archive.Remaining() <= marker) ThrowBadList(archive, "its views end before they begin");
  file.storedViewCount = count;
  file.storedViews = count > 0 ? archive.ReadBytes(archive.Remaining() - marker) : std::string();
}

}  // namespace quel
