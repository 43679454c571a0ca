// Activity code values of the imported activities as values of the tasks'
// code fields: one set-based bridge query per project for the chosen code
// types (version 6), or the "Code" children of each activity element
// (version 4).
#include <string>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/vantry_import.h"
#include "exchange/enterprise/import/where_terms.h"
#include "exchange/string_ids.h"
#include "model/records/task_record.h"
#include "platform/widgets/progress_window.h"
#include "core/application_context.h"
#include "core/resource_strings.h"

namespace quel::enterprise {
namespace {

constexpr int kCodeFieldType = 8;

}  // namespace

// One term is added per chosen code type, from the map's key alone; the name plays no part. The
// map is sorted, so the same choice of types gives the same clause each time.
std::string BuildCodeAssignmentWhereClause(const std::map<std::string, std::string>& codeTypes) {
  std::string clause;
  for (const auto& [objectId, name] : codeTypes) AppendIdTerm(clause, "ActivityCodeTypeObjectId", objectId);
  return EndIdTerms(std::move(clause));
}

// Fetches one project's assignments into an answer file, then writes each usable row to its task.
// The activities must already be imported and the code values loaded, since rows are matched
// through FindTaskIndex and activityCodeValues_. Rows that match nothing are passed over without a
// message, and the result is 1 on each normal return.
int CVantryJImport::ImportActivityCodeAssignments(const std::string& projectObjectId) {
  const std::string where = BuildCodeAssignmentWhereClause(settings_.codeTypes);
  // Without chosen code types there is nothing to restrict the query to, so the bridge is not
  // called.
  if (where.empty()) return 1;
  const std::string key = "GetActivityCodeAssignments " + projectObjectId;
  const std::filesystem::path file = AnswerFileFor(key, "ACA");
  const std::string method =
      Format("Method CVantryJLink::GetActivityCodeAssignments(%s, %s) Failed", projectObjectId, file.string());
  LogProgress(kProgressLeaveBar, GetNowText(setup_.context.Clock().Now()) + LoadResString(kStrVantryLoadingCodeAssignments),
              {}, false, false);
  try {
    std::string result;
    // The key carries the project's ObjectId, so an answer fetched ahead for one project is not
    // taken for another. The bridge is called only when no such answer is there.
    if (!TakeAnswerAhead(key))
      bridge_->Call(&IVantryJLinkInterface::GetActivityCodeAssignments, projectObjectId, file.string(), where, &result);
  } catch (const BridgeError& error) {
    ReportBridgeFailure(error, method, true);
  }
  LogProgress(kProgressLeaveBar,
              GetNowText(setup_.context.Clock().Now()) + LoadResString(kStrVantryCompletedCodeAssignments), {}, false,
              false);
  AnswerRecords assignments("ActivityCodeAssignment");
  LoadAnswer(file, method, assignments);
  CBrenmoDoc& plan = *newPlan_;
  for (std::size_t i = 0; i < assignments.Count(); ++i) {
    const AnswerRecord assignment = assignments[i];
    const int task = FindTaskIndex(ReadChildInt(assignment, "ActivityObjectId"));
    // Index 0 is a real task; only a negative index means the activity has none in the plan.
    if (task < 0) continue;
    const std::string valueId = ReadChildTextPlain(assignment, "ActivityCodeObjectId");
    const std::string typeName = ReadChildText(assignment, "ActivityCodeTypeName");
    const auto value = activityCodeValues_.find(valueId);
    // The value must be known and must not belong to another type than the one the row names. If
    // value 500 is recorded under type 12 and the row's type name leads to type 14, the row is
    // skipped.
    if (value == activityCodeValues_.end() || !ValueIsOfCodeType(valueId, CodeTypeObjectIdNamed(typeName))) continue;
    plan.SetTaskUserFieldTextByName(*plan.GetTask(task), typeName, kCodeFieldType, value->second, true);
  }
  return 1;
}

// Resolves one Code element through the chosen types and the loaded values. On false the outputs
// must not be used: typeName may already be filled when the value turns out to belong to another
// type.
bool CVantryJImport::LookupCodeAssignment(const AnswerRecord& code, std::string& typeName, std::string& value) const {
  const auto type = settings_.codeTypes.find(ReadChildTextPlain(code, "TypeObjectId"));
  if (type == settings_.codeTypes.end()) return false;
  typeName = type->second;
  const std::string valueId = ReadChildTextPlain(code, "ValueObjectId");
  const auto found = activityCodeValues_.find(valueId);
  if (found != activityCodeValues_.end() && !ValueIsOfCodeType(valueId, type->first)) return false;
  // An unknown value still counts as found, with an empty text, so the caller writes that empty
  // text to the field. ImportActivityCodeAssignments skips such a row instead.
  value = found == activityCodeValues_.end() ? std::string() : found->second;
  return true;
}

// The map is keyed by ObjectId, so a name needs a search through it. If two types share a name,
// the one with the lower key in text order is returned; an unknown name gives an empty text.
std::string CVantryJImport::CodeTypeObjectIdNamed(const std::string& typeName) const {
  for (const auto& [objectId, name] : settings_.codeTypes)
    if (name == typeName) return objectId;
  return {};
}

// Rejects only a proven mismatch. An empty type id or a value without a recorded type passes, so
// missing type information does not lose an assignment.
bool CVantryJImport::ValueIsOfCodeType(const std::string& valueObjectId, const std::string& typeObjectId) const {
  const auto type = activityCodeTypeOfValue_.find(valueObjectId);
  return typeObjectId.empty() || type == activityCodeTypeOfValue_.end() || type->second == typeObjectId;
}

void CVantryJImport::ReadActivityCodeChildren(const AnswerRecord& activity, CTask& task) {
  for (const AnswerRecord& code : activity.Children("Code")) {
    std::string typeName, value;
    if (LookupCodeAssignment(code, typeName, value))
      newPlan_->SetTaskUserFieldTextByName(task, typeName, kCodeFieldType, value, true);
  }
}

}  // namespace quel::enterprise
