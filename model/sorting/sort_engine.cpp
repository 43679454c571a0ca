/*
 * Translates a sort specification into a column layout and orders task indexes by it. MakeLayout
 * chooses the columns, and PutTaskValues reads a task's values and hands them to a sink. One sink
 * feeds the record sorter for CSortEngine::Sort, the other writes plain bytes for
 * CSortKeyPacker::Pack, so both work from the same layout and the same value readers. When the
 * outline is kept, the first pass sorts by level and OrderByOutline then places children behind
 * their parents.
 */
#include "model/sorting/sort_engine.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_field_values.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/sorting/record_sorter.h"
#include "model/sorting/sort_spec.h"
#include "model/summaries/summary_children.h"

namespace quel {

// What the packer's column layout holds; named (not file-local) so that a
// member of the packer may hold it.
namespace sort_engine_parts {

// How a key's field yields its value.
enum class KeyKind { None, Zero, Stored, RemainingDuration, Indicator, Date, Real, TotalCost, CostVariance,
                     Text, UserText, UserReal, UserCode, UserInteger };

// A sort key resolved against the plan's fields. `userField` is borrowed from the field list and
// set only for ids from kFirstUserField up; `position` is the first character compared and matters
// only for texts.
struct Key {
  KeyKind kind = KeyKind::None;
  int field = -1;
  const CTaskField* userField = nullptr;
  bool descending = false;
  int position = 0;
};

// What fills one column of the sort's record.
enum class ColumnSource { OutlineLevel, GroupCode, TraceRole, Key };

// `type`, `descending` and `length` are what the record sorter is given, while `offset` and
// `width` serve the packer, which writes the bytes itself. `key` stays -1 for columns that do not
// come from a sort key.
struct LayoutColumn {
  ColumnSource source = ColumnSource::Key;
  int type = 0;
  bool descending = false;
  int length = 0;  // characters, for texts
  int offset = 0;  // bytes into the record
  int width = 0;   // bytes
  int key = -1;    // into the layout's keys
};

}  // namespace sort_engine_parts

namespace {

using sort_engine_parts::ColumnSource;
using sort_engine_parts::Key;
using sort_engine_parts::KeyKind;
using sort_engine_parts::LayoutColumn;

constexpr int kFirstUserField = 203;
constexpr int kGroupCodeField = 195;

// An id listed as Text or Stored also needs its case in TextValue or StoredValue, or it reads as
// empty or 0 for every task. An id that is not listed gives None, and MakeLayout then leaves the
// key out.
KeyKind BuiltInKind(int id) {
  switch (id) {
    case 0: case 2: case 3: case 28: case 29: case 195:
      return KeyKind::Text;
    case 4: case 5: case 7: case 22: case 23: case 24: case 25: case 30: case 110: case 113: case 151: case 153:
    case 164: case 178: case 183: case 190: case 196: case 199:
      return KeyKind::Stored;
    case 8: return KeyKind::RemainingDuration;
    case 26: case 27: return KeyKind::Indicator;
    case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19: case 20: case 21:
    case 109: case 115: case 116: case 139: case 140: case 184: case 201: case 202:
      return KeyKind::Date;
    case 9: case 34: case 35: case 36:
    case 101: case 102: case 103: case 104: case 105: case 106:
    case 141: case 142: case 143: case 144: case 145: case 146: case 148: case 149: case 154:
    case 179: case 180: case 181:
      return KeyKind::Real;
    case 37: return KeyKind::TotalCost;
    case 38: return KeyKind::CostVariance;
    default: return KeyKind::None;
  }
}

// Dates and durations in user fields share the integer path: their stored text is parsed to a
// whole number before it is compared.
KeyKind UserKind(int type) {
  switch (type) {
    case kFieldTypeText: return KeyKind::UserText;
    case kFieldTypeNumber: case kFieldTypeCost: return KeyKind::UserReal;
    case kFieldTypeCode: return KeyKind::UserCode;
    case kFieldTypeStartDate: case kFieldTypeFinishDate: case kFieldTypeDuration: case kFieldTypeInteger:
      return KeyKind::UserInteger;
    default: return KeyKind::None;
  }
}

Key MakeKey(const SortPlanAccess& plan, const CSortKey& sortKey) {
  Key key;
  key.descending = sortKey.Descending;
  key.position = sortKey.Position;
  key.field = sortKey.Field.FindCurrentId(plan.fields);
  // A field that cannot be found becomes a column of zeros, which keeps the key in the layout
  // without affecting the order.
  if (key.field < 0) {
    key.kind = KeyKind::Zero;
  } else if (key.field >= kFirstUserField) {
    key.userField = &plan.fields.GetField(key.field);
    key.kind = key.field < plan.fields.GetCount() ? UserKind(key.userField->Type) : KeyKind::None;
  } else {
    key.kind = BuiltInKind(key.field);
  }
  return key;
}

// Values are looked up by the field's Guid, and a task without one yields an empty text, which
// sorts first in an ascending text column.
std::string_view UserValue(const CTask& task, const CTaskField& field) {
  const CTaskFieldAssigned* value = task.FindUserFieldValue(field.Guid);
  return value != nullptr ? std::string_view(value->GetValue()) : std::string_view();
}

std::string_view TextValue(const CTask& task, const Key& key) {
  switch (key.field) {
    case 0: return task.ID;
    case 2: return task.Description;
    case 3: return task.WBS;
    case 28: return task.OBS;
    case 29: return task.Comment;
    case kGroupCodeField: return task.GroupCode;
    default: return key.userField != nullptr ? UserValue(task, *key.userField) : std::string_view();
  }
}

// Flags become 0 or 1, so tasks with the flag set come last in ascending order.
std::int32_t StoredValue(const CTask& task, int field) {
  switch (field) {
    case 4: return task.TaskType;
    case 5: return task.Calendar;
    case 7: return task.OriginalDuration;
    case 22: return task.TotalStartFloat;
    case 23: return task.TotalFloat;
    case 24: return task.FreeStartFloat;
    case 25: return task.FreeFloat;
    case 30: return task.Priority;
    case 110: return task.AlwaysCritical ? 1 : 0;
    case 113: return task.ProjectNumber;
    case 151: return task.IgnoreTask ? 1 : 0;
    case 153: return task.ResourceScheduled ? 1 : 0;
    case 164: return task.SplitCount;
    case 178: return task.Critical;
    case 183: return task.ConstraintType;
    case 190: return task.Bookmark ? 1 : 0;
    case 196: return task.SummaryLevel;
    case 199: return task.CanStretch;
    default: return 0;
  }
}

std::int32_t IntegerValue(const SortPlanAccess& plan, const CTask& task, const Key& key) {
  switch (key.kind) {
    case KeyKind::Stored: return StoredValue(task, key.field);
    case KeyKind::RemainingDuration:
      // For these three task types the key uses the calculated duration; the others sort by their
      // remaining duration.
      return task.TaskType == kTaskSummary || task.TaskType == kTaskHammock || task.TaskType == kTaskMonitor
                 ? task.CalculatedDuration
                 : task.RemainingDuration;
    case KeyKind::Indicator: return plan.values.GetTaskFlagField(key.field, task) ? 1 : 0;
    case KeyKind::Date: return plan.values.GetTaskDateField(key.field, task, true, 0);
    // Codes are ordered by the number FindCodeValue returns for them, not alphabetically.
    case KeyKind::UserCode: {
      std::string text(UserValue(task, *key.userField));
      return key.userField->FindCodeValue(text);
    }
    // Comparing numbers places 10 after 9, where a text comparison would place it before.
    case KeyKind::UserInteger: return ParseIntPrefix(UserValue(task, *key.userField));
    default: return 0;
  }
}

double RealValue(const SortPlanAccess& plan, const CTask& task, const Key& key) {
  const ITaskFieldValues& values = plan.values;
  switch (key.kind) {
    case KeyKind::Real:
      switch (key.field) {
        // These four are read straight from the task, while the remaining numeric fields and the
        // sums below go through the plan's value provider.
        case 9: return task.PercentComplete;
        case 34: return task.BudgetCost;
        case 35: return task.ActualCost;
        case 36: return task.RemainingCost;
        default: return values.GetTaskNumericField(key.field, task);
      }
    case KeyKind::TotalCost: return values.GetTaskNumericField(35, task) + values.GetTaskNumericField(36, task);
    // With 100 for field 34, 60 for field 35 and 50 for field 36, the variance is -10, so in
    // ascending order tasks that exceed the first figure come ahead of those below it.
    case KeyKind::CostVariance:
      return values.GetTaskNumericField(34, task) -
             (values.GetTaskNumericField(35, task) + values.GetTaskNumericField(36, task));
    case KeyKind::UserReal: return plan.numbers.ParseNumber(UserValue(task, *key.userField), true);
    default: return 0.0;
  }
}

// IsText and IsReal decide both the column type in MakeLayout and the sink call in PutTaskValues.
// The two must agree, because the record sorter ignores a value of another type. A kind that
// neither accepts is treated as an integer.
bool IsText(KeyKind kind) { return kind == KeyKind::Text || kind == KeyKind::UserText; }
bool IsReal(KeyKind kind) {
  return kind == KeyKind::Real || kind == KeyKind::TotalCost || kind == KeyKind::CostVariance ||
         kind == KeyKind::UserReal;
}

// Characters of the longest value from `position` on, among the tasks.
int TextWidth(const PlanRecords& records, std::span<const int> source, const Key& key) {
  int longest = 0;
  for (int t : source) longest = std::max(longest, Utf16Length(TextValue(*records.GetTask(t), key)));
  // Positions count from 1, and 0 also means the start. With a longest value of 12 units and
  // position 4, 3 are skipped and the column needs 9.
  const int skipped = key.position > 1 ? key.position - 1 : 0;
  return std::max(0, longest - skipped);
}

// Looks at the whole plan, not just the tasks being sorted, so one coded task elsewhere is enough
// to switch the sort from outline levels to group codes.
bool PlanHasGroupCodes(const PlanRecords& records) {
  for (int t = 0; t < records.GetTaskCount(); ++t)
    if (!records.GetTask(t)->GroupCode.empty()) return true;
  return false;
}

}  // namespace

// The columns a sort fills for each task, in record order.
struct CSortKeyPacker::Layout {
  bool caseSensitive = false;
  // Set only when the outline level is the leading column, which OrderByOutline depends on to find
  // the levels as consecutive ranges.
  bool byOutline = false;
  std::vector<sort_engine_parts::Key> keys;
  std::vector<sort_engine_parts::LayoutColumn> columns;
  // While the layout is being built, this is also the offset of the next column.
  int width = 0;
};

namespace {

using SortLayout = CSortKeyPacker::Layout;

// Offsets are a running sum of ColumnWidth, as in CRecordSorter::AddColumn, so packed bytes line
// up with the sorter's. An integer followed by a real gives offsets 0 and 4 and a width of 12.
void AddLayoutColumn(SortLayout& layout, ColumnSource source, int type, bool descending, int length, int key = -1) {
  const LayoutColumn column{source, type, descending, length, layout.width, CRecordSorter::ColumnWidth(type, length),
                            key};
  layout.width += column.width;
  layout.columns.push_back(column);
}

// Columns are added in order of precedence: the structural column first, then the keys as the
// specification lists them. Text widths are measured over `source`, so the layout suits that set
// of tasks.
SortLayout MakeLayout(const SortPlanAccess& plan, const CSortSpec& spec, std::span<const int> source) {
  SortLayout layout;
  layout.caseSensitive = spec.GetCaseSensitive();
  const PlanRecords& records = plan.records;
  const bool byGroupCode = spec.GetOrderByGroupCode() && PlanHasGroupCodes(records);
  // Trace order takes precedence over the summary structure: with both requested, only the
  // TraceRole column is added ahead of the keys.
  const bool outline = spec.GetKeepSummaryStructure() && !spec.GetTraceOrder();
  layout.byOutline = outline && !byGroupCode;
  if (outline) {
    if (byGroupCode) {
      Key groupKey;
      // The position stays 0, matching the start that PutTaskValues passes for group codes, so the
      // width covers the whole code.
      groupKey.field = kGroupCodeField;
      groupKey.kind = KeyKind::Text;
      AddLayoutColumn(layout, ColumnSource::GroupCode, CRecordSorter::kColumnText, false,
                      TextWidth(records, source, groupKey));
    } else {
      AddLayoutColumn(layout, ColumnSource::OutlineLevel, CRecordSorter::kColumnInt, false, 0);
    }
  }
  if (spec.GetTraceOrder()) AddLayoutColumn(layout, ColumnSource::TraceRole, CRecordSorter::kColumnInt, false, 0);
  for (int k = 0; k < spec.GetKeyCount(); ++k) {
    const Key key = MakeKey(plan, spec.GetKey(k));
    if (key.kind == KeyKind::None) continue;
    // The index counts kept keys only. If the second of three keys is dropped, the third gets
    // index 1, which is where it is stored in `keys`.
    const int index = static_cast<int>(layout.keys.size());
    if (IsText(key.kind))
      AddLayoutColumn(layout, ColumnSource::Key, CRecordSorter::kColumnText, key.descending,
                      TextWidth(records, source, key), index);
    else
      AddLayoutColumn(layout, ColumnSource::Key,
                      IsReal(key.kind) ? CRecordSorter::kColumnDouble : CRecordSorter::kColumnInt, key.descending, 0,
                      index);
    layout.keys.push_back(key);
  }
  return layout;
}

// Hands each column's value of the task to the sink, column by column.
template <typename Sink>
void PutTaskValues(const SortLayout& layout, const SortPlanAccess& plan, const CTask& task, Sink& sink) {
  // Exactly one value goes to each column per task. This keeps the sorter's separate fill counters
  // in step; a skipped value would shift that column's later values onto the wrong tasks.
  for (std::size_t c = 0; c < layout.columns.size(); ++c) {
    const LayoutColumn& column = layout.columns[c];
    const int at = static_cast<int>(c);
    switch (column.source) {
      case ColumnSource::OutlineLevel: sink.Int(at, task.SummaryLevel); break;
      case ColumnSource::GroupCode: sink.Text(at, task.GroupCode, 0); break;
      case ColumnSource::TraceRole: sink.Int(at, task.TraceRole); break;
      case ColumnSource::Key: {
        const Key& key = layout.keys[static_cast<std::size_t>(column.key)];
        if (IsText(key.kind))
          sink.Text(at, TextValue(task, key), key.position);
        else if (IsReal(key.kind))
          sink.Real(at, RealValue(plan, task, key));
        else
          sink.Int(at, IntegerValue(plan, task, key));
        break;
      }
    }
  }
}

// Into the record sorter's next record.
struct SorterSink {
  CRecordSorter& sorter;
  bool caseSensitive;
  void Int(int column, std::int32_t value) { sorter.PutInt(value, column); }
  void Real(int column, double value) { sorter.PutDouble(value, column); }
  void Text(int column, std::string_view text, int start) { sorter.PutString(text, column, start, caseSensitive); }
};

// Into one record's bytes, as the record sorter stores them.
struct BytesSink {
  const SortLayout& layout;
  std::uint8_t* record;
  // Once a text has been cut this stays false for the rest of the record. Only texts can clear it,
  // because numbers have a fixed size.
  bool fits = true;
  std::uint8_t* Slot(int column) const { return record + layout.columns[static_cast<std::size_t>(column)].offset; }
  void Int(int column, std::int32_t value) { CRecordSorter::EncodeInt(value, Slot(column)); }
  void Real(int column, double value) { CRecordSorter::EncodeDouble(value, Slot(column)); }
  void Text(int column, std::string_view text, int start) {
    const int units = layout.columns[static_cast<std::size_t>(column)].width / 2;
    // In a zero-width text column, a text with anything left from `start` on does not fit.
    if (!CRecordSorter::EncodeText(text, Slot(column), units, start, layout.caseSensitive)) fits = false;
  }
};

}  // namespace

// Tasks with equal keys keep their order from `source`, because records are filled in that order
// and the record sort is stable.
void CSortEngine::Sort(const SortPlanAccess& plan, const CSortSpec& spec, std::span<int> destination,
                       std::span<const int> source) {
  // If the lengths differ, surplus source tasks are left out and surplus destination places are
  // not written.
  const std::size_t count = std::min(source.size(), destination.size());
  source = source.first(count);
  // Without keys the tasks are copied as they stand, even if the specification asks for outline,
  // group code or trace order.
  if (spec.GetKeyCount() == 0) {
    std::copy(source.begin(), source.end(), destination.begin());
    return;
  }
  const PlanRecords& records = plan.records;
  const SortLayout layout = MakeLayout(plan, spec, source);
  CRecordSorter sorter;
  // Adding the columns in layout order makes the sorter's column numbers equal to the layout's,
  // which PutTaskValues relies on.
  for (const LayoutColumn& column : layout.columns) sorter.AddColumn(column.type, column.descending, column.length);
  sorter.Allocate(static_cast<int>(count));
  // The tag is the task index, so the sorted tags are already the result. Record r must belong to
  // source[r] both here and in the filling loop below.
  for (std::size_t r = 0; r < count; ++r) sorter.SetTag(static_cast<int>(r), source[r]);
  SorterSink sink{sorter, layout.caseSensitive};
  for (int t : source) PutTaskValues(layout, plan, *records.GetTask(t), sink);
  sorter.Sort();

  // A separate list is needed because OrderByOutline jumps about in the sorted order while it
  // writes `destination`.
  std::vector<int> sorted(count);
  for (std::size_t i = 0; i < count; ++i) sorted[i] = sorter.GetSortedTag(static_cast<int>(i));
  if (!layout.byOutline) {
    std::copy(sorted.begin(), sorted.end(), destination.begin());
    return;
  }
  const std::size_t taskCount = static_cast<std::size_t>(records.GetTaskCount());
  // Both lists are indexed by task index and so cover the whole plan. Entries for tasks outside
  // the sort keep their defaults and are not read.
  std::vector<int> levels(taskCount, 0);
  std::vector<int> parents(taskCount, -1);
  for (int t : sorted) {
    levels[static_cast<std::size_t>(t)] = records.GetTask(t)->SummaryLevel;
    parents[static_cast<std::size_t>(t)] = GetParentTaskIndex(records, t);
  }
  OrderByOutline(sorted, levels, parents, destination);
}

// Produces a depth-first order in which siblings keep their sorted order. Given A, B, b1, a1, with
// A and B on the upper level, a1 under A and b1 under B, the result is A, a1, B, b1.
void CSortEngine::OrderByOutline(std::span<const int> sorted, std::span<const int> levels,
                                 std::span<const int> parents, std::span<int> destination) {
  // The sorted list runs by outline level first, so each level is one
  // range; a task's children are the tasks of the next range whose parent it is.
  const std::size_t count = std::min(sorted.size(), destination.size());
  const auto levelOf = [&](int task) { return levels[static_cast<std::size_t>(task)]; };
  std::vector<int> rangeOf(count);
  for (std::size_t i = 0, range = 0; i < count; ++i) {
    // Ranges number the levels that occur, so gaps do not matter: levels 1, 3, 3, 4 give ranges 0,
    // 1, 1, 2.
    if (i > 0 && levelOf(sorted[i]) != levelOf(sorted[i - 1])) ++range;
    rangeOf[i] = static_cast<int>(range);
  }
  // Sorted positions by task index; -1 for tasks not in the list.
  std::vector<int> positionOf(levels.size(), -1);
  for (std::size_t i = 0; i < count; ++i) positionOf[static_cast<std::size_t>(sorted[i])] = static_cast<int>(i);
  // Children lists (by sorted position), in sorted order.
  std::vector<int> childStart(count + 1, 0);
  std::vector<int> parentPosition(count, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const int parent = parents[static_cast<std::size_t>(sorted[i])];
    if (parent < 0 || static_cast<std::size_t>(parent) >= positionOf.size()) continue;
    const int p = positionOf[static_cast<std::size_t>(parent)];
    // A task is attached only if its parent is in the list and exactly one range above. Otherwise
    // it stands as a root and comes out when the outer loop below reaches its own position.
    if (p < 0 || rangeOf[static_cast<std::size_t>(p)] + 1 != rangeOf[i]) continue;
    parentPosition[i] = p;
    // Counting one place further on lets the running sum yield start positions. With three tasks,
    // of which the first has 2 children and the third has 1, the entries 0, 2, 0, 1 become 0, 2,
    // 2, 3.
    ++childStart[static_cast<std::size_t>(p) + 1];
  }
  for (std::size_t i = 0; i < count; ++i) childStart[i + 1] += childStart[i];
  std::vector<int> children(static_cast<std::size_t>(childStart[count]));
  // Write cursors are kept apart from childStart, whose values are still needed as list bounds
  // when the tasks are written out.
  std::vector<int> filled(childStart.begin(), childStart.end() - 1);
  // Walking the positions in ascending order is what keeps each parent's children in key order.
  for (std::size_t i = 0; i < count; ++i)
    if (parentPosition[i] >= 0) children[static_cast<std::size_t>(filled[static_cast<std::size_t>(parentPosition[i])]++)] = static_cast<int>(i);

  // Every position is written exactly once: the outer loop visits them all, and this flag skips
  // those already placed beneath a parent. The explicit stack keeps deep outlines off the call
  // stack.
  std::vector<std::uint8_t> emitted(count, std::uint8_t{0});
  std::vector<int> stack;
  std::size_t out = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (emitted[i] != 0) continue;
    stack.push_back(static_cast<int>(i));
    while (!stack.empty()) {
      const auto p = static_cast<std::size_t>(stack.back());
      stack.pop_back();
      if (emitted[p] != 0) continue;
      emitted[p] = 1;
      destination[out++] = sorted[p];
      // Pushed last child first, so the first child comes out next.
      for (int c = childStart[p + 1]; c-- > childStart[p];) stack.push_back(children[static_cast<std::size_t>(c)]);
    }
  }
}

// ---- CSortKeyPacker ----

CSortKeyPacker::CSortKeyPacker(const SortPlanAccess& plan, const CSortSpec& spec, std::span<const int> tasks)
    : plan_(plan), layout_(std::make_unique<SortLayout>(MakeLayout(plan, spec, tasks))) {
  // The mask holds 0xFF over descending columns and 0 elsewhere, so one XOR over the record
  // reverses just those columns.
  mask_.assign(static_cast<std::size_t>(layout_->width), std::uint8_t{0});
  for (const LayoutColumn& column : layout_->columns) {
    if (column.type == CRecordSorter::kColumnText) hasText_ = true;
    if (!column.descending || column.width == 0) continue;
    hasDescending_ = true;
    std::fill_n(mask_.begin() + column.offset, column.width, std::uint8_t{0xFF});
  }
}

// Defined here because layout_ can only be destroyed where Layout is a complete type.
CSortKeyPacker::~CSortKeyPacker() = default;

// The number of bytes the buffer passed to Pack must hold.
int CSortKeyPacker::Width() const { return layout_->width; }

// When true, comparing packed records gives only the level-by-level order; placing children behind
// their parents takes a further step such as OrderByOutline.
bool CSortKeyPacker::KeepsOutline() const { return layout_->byOutline; }

// Writes the bytes the record sorter would compare for this task, so packed records can be ordered
// by plain byte comparison. False means a text was longer than its column, as can happen for a
// task that was not among those measured or whose text has since grown; tasks that differ only in
// the cut part then look equal.
bool CSortKeyPacker::Pack(int task, std::uint8_t* record) const {
  const std::size_t width = static_cast<std::size_t>(layout_->width);
  // Only texts leave bytes unwritten (their padding).
  if (hasText_) std::fill_n(record, width, std::uint8_t{0});
  BytesSink sink{*layout_, record};
  PutTaskValues(*layout_, plan_, *plan_.records.GetTask(task), sink);
  // Descending columns inverted, as the record sorter does before sorting.
  if (hasDescending_)
    for (std::size_t b = 0; b < width; ++b) record[b] ^= mask_[b];
  return sink.fits;
}

}  // namespace quel
