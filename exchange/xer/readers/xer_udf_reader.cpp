// Tables "UDFTYPE" and "UDFVALUE": the user-field types and the values the
// activity reader gives its tasks.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "document/brenmo_doc.h"
#include "document/fields/user_field_values.h"
#include "exchange/framework/import.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/readers/xer_resource_and_code_readers.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "exchange/xer/xer_user_fields.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

constexpr int kStartDateKind = 2;
constexpr int kFinishDateKind = 3;
constexpr int kTextKind = 1;

bool IsDateKind(int kind) { return kind == kStartDateKind || kind == kFinishDateKind; }

// Types of user fields of activities; a type that names another table (a
// project's, a WBS node's or a resource's field) has values whose "fk_id"
// is no "task_id", so its values must not land on tasks.
// Returns the ids of those other types.
std::unordered_set<int> ReadUdfTypes(XerImport& xer, std::unordered_map<int, XerUdfType>& types) {
  XerTableAccess& file = xer.Tables();
  types.clear();
  std::unordered_set<int> others;
  if (!file.SeekXERTable(kXerTableUdfType)) return others;
  file.ReadXERFieldNames();
  while (file.ReadXERRecord()) {
    const int id = XerIdentifier(file.GetRawXERValue("udf_type_id"));
    const std::string_view table = TrimView(file.GetXERText("table_name"));
    // The writer's own marks of filled values are no plan field.
    if ((!table.empty() && table != "TASK") || xer.WriterFilledValues().types.contains(id)) {
      others.insert(id);
      continue;
    }
    types[id] = XerUdfType{file.GetXERValue("udf_type_label"), file.GetXERValue("logical_data_type")};
  }
  return others;
}

// The columns of a "UDFVALUE" row a value is made from: its date, else its
// text, else its number.
using XerUdfValueColumns = std::array<XerTableAccess::Field, 3>;

XerUdfValueColumns FindUdfValueColumns(const XerTableAccess& file) {
  return {file.FindXERField("udf_date"), file.FindXERField("udf_text"), file.FindXERField("udf_number")};
}

// The value of the current "UDFVALUE" row.
std::string RowValue(const XerTableAccess& file, const XerUdfValueColumns& columns) {
  for (const XerTableAccess::Field field : columns) {
    const std::string_view value = file.GetXERText(field);
    if (!value.empty()) return std::string(value);
  }
  return {};
}

// The file writes numbers with a point; the plan reads a number field's
// text in its own separators when it uses regional ones, so "12.5" would
// lose its point there and read as 125. The symbol a number field's texts
// take instead of the point; empty where they need no change.
std::string PlanDecimalSymbolFor(CBrenmoDoc& plan, int fieldId) {
  if (fieldId < 0 || fieldId >= plan.GetTaskFields().GetCount()) return {};
  const int type = plan.GetTaskFields().GetField(fieldId).Type;
  if (type != kFieldTypeInteger && type != kFieldTypeNumber && type != kFieldTypeCost) return {};
  const PlanNumberSettings& numbers = plan.GetNumberFormat().Settings();
  if (!numbers.regional || numbers.decimalSymbol.empty() || numbers.decimalSymbol == ".") return {};
  return numbers.decimalSymbol;
}

}  // namespace

void ReadXERUserFields(XerImport& xer) {
  XerTableAccess& file = xer.Tables();
  XerUdfValues& values = xer.UserFieldValues();
  values.Clear();
  xer.ReportWarning(LoadResString(kStrReadingUserFields));
  // The types first, so each value is checked against its type's kind on
  // its own line.
  std::unordered_map<int, XerUdfType>& types = xer.UserFieldTypes();
  const std::unordered_set<int> otherTypes = ReadUdfTypes(xer, types);
  if (file.SeekXERTable(kXerTableUdfValue)) {
    // A row per line after the field names, at most.
    values.Reserve(static_cast<std::size_t>(std::max(file.CurrentTableLineCount() - 1, 0)));
    file.ReadXERFieldNames();
    const XerTableAccess::Field taskField = file.FindXERField("fk_id");
    const XerTableAccess::Field typeField = file.FindXERField("udf_type_id");
    const XerUdfValueColumns valueColumns = FindUdfValueColumns(file);
    // Each type's kind, found once.
    std::unordered_map<int, int> kindOfType;
    for (const auto& [id, type] : types) kindOfType.emplace(id, XERUserFieldKind(type.logicalType));
    while (file.ReadXERRecord()) {
      XerUdfValue value;
      value.fkId = XerIdentifier(file.GetRawXERValue(taskField));
      value.typeId = XerIdentifier(file.GetRawXERValue(typeField));
      value.text = RowValue(file, valueColumns);
      const auto type = kindOfType.find(value.typeId);
      if (type == kindOfType.end()) {
        // Values of other tables' fields are expected; a type in no row of
        // "UDFTYPE" is a fault of the file.
        if (otherTypes.contains(value.typeId)) continue;
        xer.Run().AddWarning(Format(LoadResString(kStrUnknownUdfType), file.GetCurrentLine(), file.GetCurrentTable(),
                                    file.GetXERValue("udf_type_id")));
        continue;
      }
      const int kind = type->second;
      double number = 0.0;
      if (IsDateKind(kind)) {
        value.date = xer.ParseXERDate(value.text, kind == kStartDateKind ? 1 : 0);
      } else if (kind != kTextKind && !value.text.empty() && !ReadXerNumber(value.text, number)) {
        xer.Run().AddWarning(
            Format(LoadResString(kStrNotANumber), file.GetCurrentLine(), file.GetCurrentTable(), value.text));
        continue;
      }
      values.Store(std::move(value));
    }
  }
  xer.ReportWarning(LoadResString(kStrUserFieldsLoaded));
}

void ApplyXERUserFieldValues(XerImport& xer) {
  TaskUserFieldBatch batch(xer.Plan());
  ApplyXERUserFieldValues(xer, batch);
}

void ApplyXERUserFieldValues(XerImport& xer, TaskUserFieldBatch& batch) {
  CBrenmoDoc& plan = xer.Plan();
  // Each type's plan field is looked up once per import, when first used,
  // and so is the decimal symbol its numbers take.
  struct TypeField {
    XerUserField field;
    bool resolved = false;
    std::string decimalSymbol;
  };
  std::unordered_map<int, TypeField> fields;
  for (const auto& [id, type] : xer.UserFieldTypes())
    fields.try_emplace(id, TypeField{XerUserField(type.label, XERUserFieldKind(type.logicalType)), false, {}});
  std::string changed;
  // Values of one type mostly follow each other.
  int lastType = 0;
  TypeField* last = nullptr;
  for (const XerUdfValue& value : xer.UserFieldValues().All()) {
    if (last == nullptr || value.typeId != lastType) {
      const auto found = fields.find(value.typeId);
      last = found == fields.end() ? nullptr : &found->second;
      lastType = value.typeId;
    }
    if (last == nullptr) continue;
    const int task = xer.FindTaskByExternalId(value.fkId);
    if (task < 0) continue;
    XerUserField& field = last->field;
    if (IsDateKind(field.Kind())) {
      field.SetInt(plan, batch, task, value.date);
      continue;
    }
    if (!last->resolved) {
      last->decimalSymbol = PlanDecimalSymbolFor(plan, field.Id(plan));
      last->resolved = true;
    }
    if (last->decimalSymbol.empty()) {
      field.SetText(plan, batch, task, value.text, false);
    } else {
      changed = ReplaceAll(value.text, ".", last->decimalSymbol);
      field.SetText(plan, batch, task, changed, false);
    }
  }
}

}  // namespace quel
