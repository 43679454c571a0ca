/*
 * Finds differences between two tasks' user fields and notes and writes a row for each.
 * LoadUserFieldDefinitions must run first: it fills report.userFields with the IDs and finished
 * difference texts that CompareUserFields goes through for each pair of tasks. The two notes need
 * no definitions and are compared separately.
 */
#include "modules/common/report_texts.h"
#include "modules/plan_comparer/comparison_calls.h"
#include "modules/plan_comparer/task_changes.h"

namespace quel::comparer {
namespace {

// The difference text of a field type; empty for types not compared (none,
// codes and any other).
std::string UserFieldDifferenceText(std::int32_t fieldType) {
  // An empty result doubles as the sign to leave the field out, so a type added here is compared
  // from then on. The %x is filled with the field's ID when the definitions are loaded.
  switch (fieldType) {
    case 1: return "Text - %x changed";
    case 2: return "Start Date -%x Changed";
    case 3: return "Finish Date -%x Changed";
    case 4: return "Duration -%x Changed";
    case 5: return "Integer -%x Changed";
    case 6: return "Number -%x Changed";
    case 7: return "Cost -%x Changed";
    default: return {};
  }
}

// These types are compared through RealValue, so a 5 stored as an integer in one plan equals a 5
// stored as a double in the other.
bool IsNumberLike(const Variant& value) {
  switch (value.BaseType()) {
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BOOL:
      return true;
    default:
      return false;
  }
}

// Texts exactly, numbers and dates by value.
bool SameFieldValue(const Variant& a, const Variant& b) {
  if (IsNumberLike(a) && IsNumberLike(b)) return a.RealValue() == b.RealValue();
  // A number never equals a text, even when they look alike: 5 and "5" count as different.
  if (IsNumberLike(a) != IsNumberLike(b)) return false;
  return a.TextValue() == b.TextValue();
}

}  // namespace

void LoadUserFieldDefinitions(ReportContext& report) {
  // Clearing comes before the category test, so an unticked category leaves an empty list and not
  // the fields of an earlier run.
  report.userFields.clear();
  if (!report.request.Has(CompareCategory::TaskUserFields)) return;
  const Ref<Dispatch> definitions =
      GetObjectValue(*GetObjectValue(*report.application, "ActivePlan"), "TaskUserFieldDefinitions");
  ForEachMember(*definitions, [&](Dispatch& definition) {
    const std::string text = UserFieldDifferenceText(GetLong(definition, "FieldType"));
    // This leaves the lambda only; the loop goes on with the next definition.
    if (text.empty()) return;
    const std::string fieldId = GetText(definition, "ID");
    report.userFields.push_back({fieldId, ReplacePlaceholders(text, {Variant::Text(fieldId)})});
  });
}

// A value that passed the presence test is read once. A failing read of a
// note or an ID goes to the caller.
void CompareUserFields(ReportContext& report, const std::string& id, Dispatch& taskA, Dispatch& taskB) {
  ReportWriter& writer = report.writer;
  const Variant missing = Variant::Text("Doesn't exist");
  for (const ComparedUserField& field : report.userFields) {
    Variant valueA;
    Variant valueB;
    // The presence test also hands back the value it read, which saves a second read of the field.
    const bool inA = TaskUserFieldExists(taskA, field.id, &valueA);
    const bool inB = TaskUserFieldExists(taskB, field.id, &valueB);
    if (inA && inB) {
      if (!SameFieldValue(valueA, valueB)) writer.WriteChangeRow(id, field.difference, valueA, valueB, true);
    } else {
      writer.WriteChangeRow(id, field.difference, inA ? valueA : missing, inB ? valueB : missing, false);
    }
  }
  const Ref<Dispatch> fieldsA = GetObjectValue(taskA, "UserFields");
  const Ref<Dispatch> fieldsB = GetObjectValue(taskB, "UserFields");
  // Notes is a property with an index, here 1 and 2, and the number also goes into the row's text.
  for (std::int32_t note = 1; note <= 2; ++note) {
    const std::string noteA = GetText(*fieldsA, "Notes", {Variant::I4(note)});
    const std::string noteB = GetText(*fieldsB, "Notes", {Variant::I4(note)});
    if (noteA != noteB)
      writer.WriteChangeRow(id, ReplacePlaceholders("Notes - %x changed", {Variant::I4(note)}), Variant::Text(noteA),
                            Variant::Text(noteB), false);
  }
}

}  // namespace quel::comparer
