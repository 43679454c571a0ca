// Enterprise user-defined fields as task user fields: the field entries of
// the stored mappings, the six data types that carry values, the fields an
// import asks for, and the values of both interface generations.
#include <set>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/string_array_variant.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/enterprise/import/where_terms.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_table_access.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "platform/widgets/progress_window.h"

namespace quel::enterprise {
namespace {

// Numbers of the plan's user field types. Dates are stored through StoreUdfDate, all others
// through StoreUdfText. No type may be 0, which ReadUdfValueRecord uses for "no value to store".
constexpr int kTextUdf = 1;
constexpr int kStartDateUdf = 2;
constexpr int kFinishDateUdf = 3;

// One enterprise data type: its name in a stored field entry, the plan's field type, and the
// element that holds the value in each of the two forms of answer.
struct UdfDataType {
  std::string_view dataType;
  int fieldType;
  std::string_view recordElement;  // the newer interface's value records
  std::string_view childElement;   // "UDF" elements inside an activity
};
// A data type without a row here is skipped on import, since UdfDataTypeOf then returns null.
constexpr UdfDataType kUdfDataTypes[] = {
    {"FT_TEXT", kTextUdf, "Text", "TextValue"},
    {"FT_INT", 5, "Integer", "IntegerValue"},
    {"FT_START_DATE", kStartDateUdf, "StartDate", "StartDateValue"},
    {"FT_END_DATE", kFinishDateUdf, "FinishDate", "FinishDateValue"},
    {"FT_FLOAT_2_DECIMALS", 6, "Double", "DoubleValue"},
    {"FT_MONEY", 7, "Cost", "CostValue"},
};

// The name must match exactly, case included. The pointer leads into the constant table and stays
// valid; null means a type that is not imported.
const UdfDataType* UdfDataTypeOf(std::string_view dataType) {
  for (const UdfDataType& type : kUdfDataTypes)
    if (type.dataType == dataType) return &type;
  return nullptr;
}

// The mapping values that may name a user field, in their stored order.
constexpr std::string_view kMappedUdfValues[] = {
    "DurMin",        "DurML",         "DurMax",           "Correlation",     "TaskFunc",         "Exists",
    "ProbTasks",     "CostFunc",      "LabCostMin",       "LabCostML",       "LabCostMax",       "NonLabCostMin",
    "NonLabCostML",  "NonLabCostMax", "MaterialsCostMin", "MaterialsCostML", "MaterialsCostMax", "ExpCostMin",
    "ExpCostML",     "ExpCostMax",    "CostMin",          "CostML",          "CostMax"};

// A date user field holds the plan's day of the date: none for a text that
// is no date, or a day outside the plan's axis.
void StoreUdfDate(CBrenmoDoc& plan, CTask& task, const std::string& name, int type, const OleDateTime& date) {
  // The start type passes 1 and the finish type 0 as the last argument, so the same date can give
  // different plan days for the two. An invalid date gives 0, and that 0 is stored.
  const int day = date.IsValid() ? DateTimeToPlanTime(plan, date, type == kStartDateUdf ? 1 : 0) : 0;
  plan.SetTaskUserFieldIntByName(task, name, type, day);
}

// A number user field takes only a text that is a number (the bridge writes
// them as the XER files do, with a point), as the XER import does: the
// plan's field would read any other text as 0.
void StoreUdfText(CBrenmoDoc& plan, CTask& task, const std::string& name, int type, const std::string& text) {
  // The number serves only as a test; the field is given the text itself. A numeric field with a
  // text such as "n/a" keeps what it had.
  double number = 0.0;
  if (type != kTextUdf && !ReadXerNumber(text, number)) return;
  plan.SetTaskUserFieldTextByName(task, name, type, text, true);
}

}  // namespace

// One term for each user field type, in the order of the set. ImportUdfValues and
// SendLaterAnswersAhead take an empty condition to mean that there is nothing to ask.
std::string BuildUdfTypeCondition(const std::set<std::string>& objectIds) {
  std::string clause;
  for (const std::string& objectId : objectIds) AppendIdTerm(clause, "UDFTypeObjectId", objectId);
  return EndIdTerms(std::move(clause));
}

// Limits the values to the chosen projects and the wanted types. The parentheses keep each list of
// terms whole on its side of the AND. Callers check first that typeCondition is not empty, since
// "AND ()" would be no condition.
std::string BuildUdfValuesWhereClause(const std::vector<int>& projectObjectIds, const std::string& typeCondition) {
  std::string projects;
  for (int objectId : projectObjectIds) AppendIdTerm(projects, "ProjectObjectId", std::to_string(objectId));
  return "(" + EndIdTerms(std::move(projects)) + ") AND (" + typeCondition + ")";
}

// The entries are kept per database, so this needs the databaseName that Login stores.
std::optional<FieldEntry> CVantryJImport::FieldEntryOf(std::string_view key) const {
  return ImportMappingSettings(*setup_.context.GetProfile(), connection_.databaseName).FindFieldEntry(key);
}

// Collects the user fields that the chosen settings refer to: as ObjectIds for the where clause,
// or as field names for BuildAdditionalFields. The set means that a field mapped to several values
// is asked for once.
std::set<std::string> CVantryJImport::RequestedUdfs(bool objectIds) const {
  std::set<std::string> requested;
  const auto take = [&](const FieldEntry& entry) {
    const std::string& text = objectIds ? entry.objectId : entry.fieldName;
    if (!text.empty()) requested.insert(text);
  };
  for (std::string_view name : kMappedUdfValues) {
    const auto value = settings_.values.find(name);
    // Only a value that starts with the activity field prefix names an enterprise field; a missing
    // value or a constant asks for nothing.
    if (value == settings_.values.end() || !value->second.text.starts_with(kActivityFieldPrefix)) continue;
    if (const std::optional<FieldEntry> entry = FieldEntryOf(value->second.text)) take(*entry);
  }
  // These settings hold the stored entry itself, so it is parsed directly instead of being looked
  // up by key.
  for (const auto& [objectId, stored] : settings_.userFields)
    if (const std::optional<FieldEntry> entry = ParseFieldEntry(stored)) take(*entry);
  return requested;
}

std::string CVantryJImport::BuildUdfWhereClause() const { return BuildUdfTypeCondition(RequestedUdfs(true)); }

// The display name behind a mapping key: the title of its field entry, or else the third part of
// the stored text. Empty when neither is there.
std::string CVantryJImport::GetMappedFieldName(std::string_view key) const {
  if (const std::optional<FieldEntry> entry = FieldEntryOf(key)) return entry->title;
  // A constant entry ("QLCONSTANT||<nothing>") names its display text.
  const std::string stored =
      setup_.context.GetProfile()->GetProfileString(GlobalFieldsSectionOf(connection_.databaseName), key, "");
  const std::size_t first = stored.find('|');
  // When there is no first bar the search is skipped, because npos + 1 would wrap to 0 and search
  // from the start.
  const std::size_t second = first == std::string::npos ? first : stored.find('|', first + 1);
  if (second == std::string::npos) return {};
  const std::size_t end = stored.find('|', second + 1);
  // In "QLCONSTANT||<nothing>" the bars stand at 10 and 11, so the name runs from 12 to the end.
  // With a third bar, as in "A|B|C|D", it stops there and gives "C".
  return stored.substr(second + 1, end == std::string::npos ? std::string::npos : end - second - 1);
}

// Reads one value in either form: a separate value record, or a "UDF" element inside an activity.
// Callers must look at fieldType, not at the returned text, because an empty text may also be a
// real value.
std::string CVantryJImport::ReadUdfValueRecord(const AnswerRecord& element, bool valueRecord, std::string& name,
                                               int& fieldType) const {
  // Both outputs are reset first, so every early return leaves type 0. The name can already be set
  // then, when the field is known but its data type is not.
  name.clear();
  fieldType = 0;
  const std::string typeId = ReadChildTextPlain(element, valueRecord ? "UDFTypeObjectId" : "TypeObjectId");
  const std::optional<FieldEntry> entry = FieldEntryOf(std::string(kActivityFieldPrefix) + typeId);
  if (!entry) return {};
  name = entry->title;
  const UdfDataType* type = UdfDataTypeOf(entry->dataType);
  if (type == nullptr) return {};
  fieldType = type->fieldType;
  return ReadChildTextPlain(element, valueRecord ? type->recordElement : type->childElement);
}

// Reads the value that one mapped field has in an activity. Empty when the key has no entry, the
// data type is not imported, the stored ObjectId is no whole number, or the activity has no value
// of that type.
std::string CVantryJImport::ReadMappedUdfValue(std::string_view key, const AnswerRecord& activity) const {
  const std::optional<FieldEntry> entry = FieldEntryOf(key);
  if (!entry) return {};
  const UdfDataType* type = UdfDataTypeOf(entry->dataType);
  if (type == nullptr || !IsWholeNumberId(entry->objectId)) return {};
  // The first of the activity's values of that type.
  for (const AnswerRecord& udf : activity.Children("UDF"))
    if (udf.Find("TypeObjectId").Text() == entry->objectId) return ReadChildText(udf, type->childElement);
  return {};
}

// Lists the extra activity fields to ask for: the mapped user fields, plus two fields for each
// chosen code type, whose names only the bridge can tell. It needs a live connection, and a failed
// call ends the import.
Variant CVantryJImport::BuildAdditionalFields() {
  std::set<std::string> names = RequestedUdfs(false);
  for (const auto& [objectId, typeName] : settings_.codeTypes) {
    std::string objectIdField, valueField;
    try {
      bridge_->Call(&IVantryJLinkInterface::GetCodeValueObjectIdFieldName, objectId, &objectIdField);
      bridge_->Call(&IVantryJLinkInterface::GetCodeValueFieldName, objectId, &valueField);
    } catch (const BridgeError& error) {
      ReportBridgeFailure(error, Format("Method CVantryJLink::GetCodeValueFieldName(%s) Failed", objectId), true);
    }
    names.insert(objectIdField);
    names.insert(valueField);
  }
  // Taken from the set, so the names are sorted and none is asked for twice.
  return StringArrayToVariant(std::vector<std::string>(names.begin(), names.end()));
}

// Stores the user field values that came inside an activity. Dates are read again as dates, since
// the text in value does not serve for them; type 0 is passed over.
void CVantryJImport::ReadActivityUdfChildren(const AnswerRecord& activity, CTask& task) {
  for (const AnswerRecord& udf : activity.Children("UDF")) {
    std::string name;
    int type = 0;
    const std::string value = ReadUdfValueRecord(udf, false, name, type);
    if (type == kStartDateUdf || type == kFinishDateUdf)
      StoreUdfDate(*newPlan_, task, name, type, ReadChildDate(udf, type == kStartDateUdf ? "StartDateValue" : "FinishDateValue"));
    else if (type != 0)
      StoreUdfText(*newPlan_, task, name, type, value);
  }
}

// Fetches and stores the user field values of all chosen projects in one query. The tasks must be
// in already, because each value is attached through its activity's ObjectId.
int CVantryJImport::ImportUdfValues() {
  const std::string condition = BuildUdfWhereClause();
  // SendLaterAnswersAhead makes the same test, so in this case no request was sent either.
  if (condition.empty()) return 1;
  // When the answer was sent ahead, this clause serves only the error text; the request itself
  // carried one built the same way.
  const std::string where = BuildUdfValuesWhereClause(projectObjectIds_, condition);
  const std::filesystem::path file = AnswerFileFor("GetUDFValues", "UDF");
  const std::string method = Format("Method CVantryJLink::GetUDFValues(%s, %s) Failed", file.string(), where);
  LogProgress(kProgressLeaveBar, GetNowText(setup_.context.Clock().Now()) + LoadResString(kStrVantryLoadingUdfs), {},
              false, false);
  try {
    if (!TakeAnswerAhead("GetUDFValues")) bridge_->Call(&IVantryJLinkInterface::GetUDFValues, file.string(), where);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  LogProgress(kProgressLeaveBar, GetNowText(setup_.context.Clock().Now()) + LoadResString(kStrVantryCompletedUdfs), {},
              false, false);
  AnswerRecords values("UDFValue");
  LoadAnswer(file, method, values);
  CBrenmoDoc& plan = *newPlan_;
  for (std::size_t i = 0; i < values.Count(); ++i) {
    const AnswerRecord value = values[i];
    const int task = FindTaskIndex(ReadChildInt(value, "ForeignObjectId"));
    // The value belongs to an activity that has no task in this plan.
    if (task < 0) continue;
    std::string name;
    int type = 0;
    const std::string text = ReadUdfValueRecord(value, true, name, type);
    if (type == 0) continue;
    CTask& record = *plan.GetTask(task);
    if (type == kStartDateUdf || type == kFinishDateUdf) {
      StoreUdfDate(plan, record, name, type, ReadChildDate(value, type == kStartDateUdf ? "StartDate" : "FinishDate"));
    } else {
      StoreUdfText(plan, record, name, type, text);
    }
  }
  return 1;
}

}  // namespace quel::enterprise
