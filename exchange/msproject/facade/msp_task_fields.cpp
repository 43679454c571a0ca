/*
 * Maps task field constants and field names to one static table of descriptors. A lookup by
 * constant does a binary search in an index of pointers sorted on first use, while a lookup by
 * name scans the table itself. Both hand out pointers into the same table, so a result stays valid
 * for the life of the program and the caller never frees it. The name conversion and the custom
 * field test build on those descriptors.
 */
#include "exchange/msproject/facade/msp_task_fields.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/text.h"

namespace quel {
namespace {

// The constants follow no formula over the field number, so each one is written out. Text1 to
// Text5 step by three because Start and Finish lie between them (Text1 188743731, Start1
// 188743732, Finish1 188743733, Text2 188743734); Text6 to Text10 run on by one from 188743746,
// and Text11 jumps to 188743997. Outline codes step by two. Rows may stand in any order, since the
// index sorts them, but each constant and each name must occur once. Custom rows give no element
// or form, so their default form Text says nothing about the value: the kind decides. An element
// may serve several rows, as Duration does for three constants, so it cannot be used as a key back
// to a field.
constexpr MspTaskField kFields[] = {
    {188743731, "Text1", MspFieldKind::Text},
    {188743734, "Text2", MspFieldKind::Text},
    {188743737, "Text3", MspFieldKind::Text},
    {188743740, "Text4", MspFieldKind::Text},
    {188743743, "Text5", MspFieldKind::Text},
    {188743746, "Text6", MspFieldKind::Text},
    {188743747, "Text7", MspFieldKind::Text},
    {188743748, "Text8", MspFieldKind::Text},
    {188743749, "Text9", MspFieldKind::Text},
    {188743750, "Text10", MspFieldKind::Text},
    {188743997, "Text11", MspFieldKind::Text},
    {188743998, "Text12", MspFieldKind::Text},
    {188743999, "Text13", MspFieldKind::Text},
    {188744000, "Text14", MspFieldKind::Text},
    {188744001, "Text15", MspFieldKind::Text},
    {188744002, "Text16", MspFieldKind::Text},
    {188744003, "Text17", MspFieldKind::Text},
    {188744004, "Text18", MspFieldKind::Text},
    {188744005, "Text19", MspFieldKind::Text},
    {188744006, "Text20", MspFieldKind::Text},
    {188744007, "Text21", MspFieldKind::Text},
    {188744008, "Text22", MspFieldKind::Text},
    {188744009, "Text23", MspFieldKind::Text},
    {188744010, "Text24", MspFieldKind::Text},
    {188744011, "Text25", MspFieldKind::Text},
    {188744012, "Text26", MspFieldKind::Text},
    {188744013, "Text27", MspFieldKind::Text},
    {188744014, "Text28", MspFieldKind::Text},
    {188744015, "Text29", MspFieldKind::Text},
    {188744016, "Text30", MspFieldKind::Text},
    {188743767, "Number1", MspFieldKind::Number},
    {188743768, "Number2", MspFieldKind::Number},
    {188743769, "Number3", MspFieldKind::Number},
    {188743770, "Number4", MspFieldKind::Number},
    {188743771, "Number5", MspFieldKind::Number},
    {188743982, "Number6", MspFieldKind::Number},
    {188743983, "Number7", MspFieldKind::Number},
    {188743984, "Number8", MspFieldKind::Number},
    {188743985, "Number9", MspFieldKind::Number},
    {188743986, "Number10", MspFieldKind::Number},
    {188743987, "Number11", MspFieldKind::Number},
    {188743988, "Number12", MspFieldKind::Number},
    {188743989, "Number13", MspFieldKind::Number},
    {188743990, "Number14", MspFieldKind::Number},
    {188743991, "Number15", MspFieldKind::Number},
    {188743992, "Number16", MspFieldKind::Number},
    {188743993, "Number17", MspFieldKind::Number},
    {188743994, "Number18", MspFieldKind::Number},
    {188743995, "Number19", MspFieldKind::Number},
    {188743996, "Number20", MspFieldKind::Number},
    {188743783, "Duration1", MspFieldKind::Duration},
    {188743784, "Duration2", MspFieldKind::Duration},
    {188743785, "Duration3", MspFieldKind::Duration},
    {188743955, "Duration4", MspFieldKind::Duration},
    {188743956, "Duration5", MspFieldKind::Duration},
    {188743957, "Duration6", MspFieldKind::Duration},
    {188743958, "Duration7", MspFieldKind::Duration},
    {188743959, "Duration8", MspFieldKind::Duration},
    {188743960, "Duration9", MspFieldKind::Duration},
    {188743961, "Duration10", MspFieldKind::Duration},
    {188743786, "Cost1", MspFieldKind::Cost},
    {188743787, "Cost2", MspFieldKind::Cost},
    {188743788, "Cost3", MspFieldKind::Cost},
    {188743938, "Cost4", MspFieldKind::Cost},
    {188743939, "Cost5", MspFieldKind::Cost},
    {188743940, "Cost6", MspFieldKind::Cost},
    {188743941, "Cost7", MspFieldKind::Cost},
    {188743942, "Cost8", MspFieldKind::Cost},
    {188743943, "Cost9", MspFieldKind::Cost},
    {188743944, "Cost10", MspFieldKind::Cost},
    {188743945, "Date1", MspFieldKind::Date},
    {188743946, "Date2", MspFieldKind::Date},
    {188743947, "Date3", MspFieldKind::Date},
    {188743948, "Date4", MspFieldKind::Date},
    {188743949, "Date5", MspFieldKind::Date},
    {188743950, "Date6", MspFieldKind::Date},
    {188743951, "Date7", MspFieldKind::Date},
    {188743952, "Date8", MspFieldKind::Date},
    {188743953, "Date9", MspFieldKind::Date},
    {188743954, "Date10", MspFieldKind::Date},
    {188743732, "Start1", MspFieldKind::Start},
    {188743735, "Start2", MspFieldKind::Start},
    {188743738, "Start3", MspFieldKind::Start},
    {188743741, "Start4", MspFieldKind::Start},
    {188743744, "Start5", MspFieldKind::Start},
    {188743962, "Start6", MspFieldKind::Start},
    {188743964, "Start7", MspFieldKind::Start},
    {188743966, "Start8", MspFieldKind::Start},
    {188743968, "Start9", MspFieldKind::Start},
    {188743970, "Start10", MspFieldKind::Start},
    {188743733, "Finish1", MspFieldKind::Finish},
    {188743736, "Finish2", MspFieldKind::Finish},
    {188743739, "Finish3", MspFieldKind::Finish},
    {188743742, "Finish4", MspFieldKind::Finish},
    {188743745, "Finish5", MspFieldKind::Finish},
    {188743963, "Finish6", MspFieldKind::Finish},
    {188743965, "Finish7", MspFieldKind::Finish},
    {188743967, "Finish8", MspFieldKind::Finish},
    {188743969, "Finish9", MspFieldKind::Finish},
    {188743971, "Finish10", MspFieldKind::Finish},
    {188744096, "Outline Code1", MspFieldKind::OutlineCode},
    {188744098, "Outline Code2", MspFieldKind::OutlineCode},
    {188744100, "Outline Code3", MspFieldKind::OutlineCode},
    {188744102, "Outline Code4", MspFieldKind::OutlineCode},
    {188744104, "Outline Code5", MspFieldKind::OutlineCode},
    {188744106, "Outline Code6", MspFieldKind::OutlineCode},
    {188744108, "Outline Code7", MspFieldKind::OutlineCode},
    {188744110, "Outline Code8", MspFieldKind::OutlineCode},
    {188744112, "Outline Code9", MspFieldKind::OutlineCode},
    {188744114, "Outline Code10", MspFieldKind::OutlineCode},
    {188743752, "Flag1", MspFieldKind::Flag},
    {188743753, "Flag2", MspFieldKind::Flag},
    {188743754, "Flag3", MspFieldKind::Flag},
    {188743755, "Flag4", MspFieldKind::Flag},
    {188743756, "Flag5", MspFieldKind::Flag},
    {188743757, "Flag6", MspFieldKind::Flag},
    {188743758, "Flag7", MspFieldKind::Flag},
    {188743759, "Flag8", MspFieldKind::Flag},
    {188743760, "Flag9", MspFieldKind::Flag},
    {188743761, "Flag10", MspFieldKind::Flag},
    {188743972, "Flag11", MspFieldKind::Flag},
    {188743973, "Flag12", MspFieldKind::Flag},
    {188743974, "Flag13", MspFieldKind::Flag},
    {188743975, "Flag14", MspFieldKind::Flag},
    {188743976, "Flag15", MspFieldKind::Flag},
    {188743977, "Flag16", MspFieldKind::Flag},
    {188743978, "Flag17", MspFieldKind::Flag},
    {188743979, "Flag18", MspFieldKind::Flag},
    {188743980, "Flag19", MspFieldKind::Flag},
    {188743981, "Flag20", MspFieldKind::Flag},
    {188743694, "Name", MspFieldKind::BuiltIn, "Name", MspValueForm::Text},
    {188743696, "WBS", MspFieldKind::BuiltIn, "WBS", MspValueForm::Text},
    {188743697, "Constraint Type", MspFieldKind::BuiltIn, "ConstraintType", MspValueForm::Integer},
    {188743698, "Constraint Date", MspFieldKind::BuiltIn, "ConstraintDate", MspValueForm::Date},
    {188743703, "ID", MspFieldKind::BuiltIn, "ID", MspValueForm::Integer},
    {188743704, "Milestone", MspFieldKind::BuiltIn, "Milestone", MspValueForm::Boolean},
    {188743711, "Remaining Duration", MspFieldKind::BuiltIn, "RemainingDuration", MspValueForm::Duration},
    {188743712, "% Complete", MspFieldKind::BuiltIn, "PercentComplete", MspValueForm::Integer},
    {188743713, "Duration", MspFieldKind::BuiltIn, "Duration", MspValueForm::Duration},
    {188743715, "Start", MspFieldKind::BuiltIn, "Start", MspValueForm::Date},
    {188743716, "Finish", MspFieldKind::BuiltIn, "Finish", MspValueForm::Date},
    {188743717, "Early Start", MspFieldKind::BuiltIn, "EarlyStart", MspValueForm::Date},
    {188743718, "Early Finish", MspFieldKind::BuiltIn, "EarlyFinish", MspValueForm::Date},
    {188743719, "Late Start", MspFieldKind::BuiltIn, "LateStart", MspValueForm::Date},
    {188743720, "Late Finish", MspFieldKind::BuiltIn, "LateFinish", MspValueForm::Date},
    {188743721, "Actual Start", MspFieldKind::BuiltIn, "ActualStart", MspValueForm::Date},
    {188743722, "Actual Finish", MspFieldKind::BuiltIn, "ActualFinish", MspValueForm::Date},
    {188743686, "Baseline Cost", MspFieldKind::BuiltIn, "", MspValueForm::Number},
    {188743685, "Cost", MspFieldKind::BuiltIn, "Cost", MspValueForm::Number},
    {188744800, "External Task", MspFieldKind::BuiltIn, "ExternalTask", MspValueForm::Boolean},
    {188744801, "Subproject File", MspFieldKind::BuiltIn, "IsSubproject", MspValueForm::Boolean},
    {188743683, "Actual Duration", MspFieldKind::BuiltIn, "ActualDuration", MspValueForm::Duration},
    {188743688, "Fixed Cost", MspFieldKind::BuiltIn, "FixedCost", MspValueForm::Number},
    {188743690, "Remaining Cost", MspFieldKind::BuiltIn, "RemainingCost", MspValueForm::Number},
    {188743772, "Summary", MspFieldKind::BuiltIn, "Summary", MspValueForm::Boolean},
    {188743775, "Unique ID Predecessors", MspFieldKind::BuiltIn, "", MspValueForm::Text},
    {188743782, "Outline Number", MspFieldKind::BuiltIn, "OutlineNumber", MspValueForm::Text},
    {188744117, "Deadline", MspFieldKind::BuiltIn, "Deadline", MspValueForm::Date},
    // The task's duration again: the one the task reader takes as the
    // original duration, and the one a started task's duration is set by.
    {188743707, "Original Duration", MspFieldKind::BuiltIn, "Duration", MspValueForm::Duration},
    {188743708, "Scheduled Duration", MspFieldKind::BuiltIn, "Duration", MspValueForm::Duration},
    {188743765, "Outline Level", MspFieldKind::BuiltIn, "OutlineLevel", MspValueForm::Integer},
    {188743808, "Type", MspFieldKind::BuiltIn, "Type", MspValueForm::Integer},
    {188743812, "Effort Driven", MspFieldKind::BuiltIn, "EffortDriven", MspValueForm::Boolean},
    {188743880, "Fixed Cost Accrual", MspFieldKind::BuiltIn, "FixedCostAccrual", MspValueForm::Integer},
    {188744076, "Estimated", MspFieldKind::BuiltIn, "Estimated", MspValueForm::Boolean},
};

// Holds the table's rows in ascending order of constant, as the binary search needs, and leaves
// the table in its readable grouping by kind. The entries are addresses of elements of kFields,
// which has static storage, so they cannot dangle.
struct FieldIndex {
  std::vector<const MspTaskField*> sorted;
  FieldIndex() {
    // Takes the address of the array element through a reference; a loop variable held by value
    // would leave pointers to a dead local.
    for (const MspTaskField& field : kFields) sorted.push_back(&field);
    // The sort is not stable, which does not matter while constants are unique. With a constant
    // entered twice, which of the two rows a lookup finds would be unspecified.
    std::sort(sorted.begin(), sorted.end(),
              [](const MspTaskField* a, const MspTaskField* b) { return a->constant < b->constant; });
  }
};

// Gives the lookups one shared index.
const FieldIndex& Index() {
  // A function-local static is built on the first call, and the language makes that initialisation
  // happen once even when threads arrive together. The index is const afterwards, so concurrent
  // lookups need no lock. Building it here also avoids any dependence on the order in which static
  // objects of different source files are initialised.
  static const FieldIndex index;
  return index;
}

}  // namespace

// Finds the row in a logarithmic number of comparisons. The result points into the static table
// and must be tested for null before use, because constants that have no row are an ordinary case.
const MspTaskField* FindMspTaskField(std::int32_t constant) {
  const auto& sorted = Index().sorted;
  // The comparison must use the same key and direction as the sort in FieldIndex; changing one
  // without the other breaks the search without any error. It takes a row and a bare number, so no
  // dummy descriptor has to be built for the search.
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), constant,
                                   [](const MspTaskField* field, std::int32_t value) { return field->constant < value; });
  // lower_bound gives the first row whose constant is not less than the one sought, which need not
  // be a match. For 188743751 it stops at Flag1 (188743752), and the equality test turns that into
  // null. For a constant above the largest, 188744801, it returns the end, so the end test has to
  // come first, before the iterator is dereferenced.
  return it != sorted.end() && (*it)->constant == constant ? *it : nullptr;
}

// Scans in table order, as the index is sorted by constant and is of no help for a name. The cost
// grows with the table, so a caller converting many values of one field does better to look it up
// once and keep the pointer.
const MspTaskField* FindMspTaskFieldByName(std::string_view name) {
  for (const MspTaskField& field : kFields)
    if (EqualsNoCase(field.name, name)) return &field;
  return nullptr;
}

// Copies the name out of the table, so the caller owns the text. 188743765 gives "Outline Level";
// a constant without a row gives empty text and no error, so a caller that must tell the two apart
// tests for emptiness.
std::string FieldConstantToFieldName(std::int32_t constant) {
  const MspTaskField* field = FindMspTaskField(constant);
  return field ? std::string(field->name) : std::string();
}

// Takes a reference, so a null result of a lookup has to be ruled out before calling this. Every
// kind other than BuiltIn counts as custom, including any kind added to the enum later.
bool IsMspCustomField(const MspTaskField& field) { return field.kind != MspFieldKind::BuiltIn; }

}  // namespace quel
