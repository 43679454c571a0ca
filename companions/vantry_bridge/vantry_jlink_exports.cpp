// The queries and exports of VantryJLink over the login session: every
// export writes business objects into the file the caller names and leaves
// its result text empty; the file is the output.
#include "companions/vantry_bridge/vantry_jlink.h"
#include "exchange/enterprise/export/activity_extras.h"
#include "exchange/enterprise/export/eps_tree.h"
#include "exchange/enterprise/export/field_lists.h"
#include "exchange/enterprise/export/project_settings.h"
#include "exchange/enterprise/export/where_clause.h"

namespace quel {
namespace {

using enterprise::BusinessObject;
using enterprise::ExportPart;

// Describes an export that is not tied to one parent object. Scope stays nullopt, so only the
// where clause, the field list, or ids set later on the returned part can narrow it.
ExportPart Plain(BusinessObject kind, const std::string& where = {}, std::vector<std::string> fields = {}) {
  return {kind, std::nullopt, where, std::move(fields), {}, {}};
}
// Like Plain, but limited to one owner, whose textual id is converted here. Callers build their
// parts as arguments of RunExport, so this conversion happens before the session is checked.
ExportPart Scoped(BusinessObject kind, const std::string& id, const std::string& where = {},
                  std::vector<std::string> fields = {}) {
  return {kind, enterprise::IdOfText(id), where, std::move(fields), {}, {}};
}

// The texts of a one-dimensional array of strings (an empty element an
// empty text); none for a value of any other kind.
std::optional<std::vector<std::string>> TextsOfArray(const Variant* value) {
  // A null pointer and a variant that holds no array both end up as a null array here, so callers
  // may hand the automation argument on unchecked.
  const SafeArray* array = value != nullptr ? value->ArrayValue() : nullptr;
  // Only a single dimension counts as a list; a two-dimensional array is refused as a whole, not
  // flattened.
  if (array == nullptr || array->bounds.size() != 1) return std::nullopt;
  std::vector<std::string> texts;
  for (const Variant& element : array->elements) {
    const VarType type = element.BaseType();
    // One element of another type rejects the whole array, not just that element: "A", empty, "B"
    // gives three texts with an empty one in the middle, while "A" followed by a number gives
    // none.
    if (type != VT_BSTR && type != VT_EMPTY && type != VT_NULL) return std::nullopt;
    // Empty and null elements keep their place, so the result has as many entries as the array.
    texts.push_back(type == VT_BSTR ? element.TextValue() : std::string());
  }
  return texts;
}

}  // namespace

// Looks up the field list by method name and interface version. It reads only apiVersion_ and
// never the session, which matters because the exports call it while building arguments, before
// RunExport has checked for a session.
std::vector<std::string> CVantryJLink::FieldsOf(std::string_view exportMethod,
                                                const std::vector<std::string>& additional) const {
  // A missing list becomes an empty vector, the same value Plain and Scoped use by default, so
  // both cases look alike to the exporter.
  return enterprise::ExportFieldNames(exportMethod, apiVersion_, additional).value_or(std::vector<std::string>());
}

// Common path of the single-file exports: check the session, write all parts into one file, and
// turn exceptions into bridge errors. Here exportMethod serves only for the error text; what gets
// exported is decided by the parts alone.
HRESULT CVantryJLink::RunExport(std::string_view exportMethod, std::vector<ExportPart> parts, const std::string& file) {
  // session_ is null until Connect, and the export below dereferences it.
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  try {
    enterprise::ExportBusinessObjects(*session_, parts, file);
    return S_OK;
  } catch (const enterprise::MissingDataError& error) {
    // The order matters: NoteAccessFailure stores the text that TakeJavaExceptionText then returns
    // and clears. For exportWBS the message reads "Failed to find method exportWBS", a blank line,
    // then the cause, with number 7003 (result code 0x80041B5B).
    NoteAccessFailure(error.what());
    return ReportBridgeError("Failed to find method " + std::string(exportMethod) + "\r\n\r\n" + TakeJavaExceptionText(),
                             kBridgeErrorNotFound);
  } catch (const enterprise::ExportFileError& error) {
    // Handlers are tried from top to bottom, so this one and the one above must stay ahead of the
    // std::exception handler, which would otherwise answer 7004 without their prefixes.
    NoteAccessFailure(error.what());
    return ReportBridgeError("Failed to create object java/io/FileOutputStream.\r\n\r\n" + TakeJavaExceptionText(),
                             kBridgeErrorNotFound);
  } catch (const std::exception& error) {
    // A filter of another form, a database failure, a file that cannot be written.
    NoteAccessFailure(error.what());
    // The cause stands alone here, with no leading sentence, and the number is 7004 instead of
    // 7003.
    return ReportBridgeError(TakeJavaExceptionText(), kBridgeErrorFailed);
  }
}

HRESULT CVantryJLink::GetEPS(const std::string& bstrFile, const std::string& bstrWhereClause, std::string*) {
  return RunExport("exportEPS", {Plain(BusinessObject::kEps, bstrWhereClause)}, bstrFile);
}
HRESULT CVantryJLink::GetProjectList(const std::string& bstrFile, const std::string& bstrWhereClause, std::string*) {
  // The method name is used twice: FieldsOf needs it as the key of the field list, RunExport for
  // its error text. Changing the first changes which fields are exported.
  return RunExport("exportProjects", {Plain(BusinessObject::kProject, bstrWhereClause, FieldsOf("exportProjects"))},
                   bstrFile);
}
HRESULT CVantryJLink::GetProject(const std::string& bstrProjectId, const std::string& bstrFile, std::string*) {
  // Five parts share one call and so one file, and a failure in any of them fails the whole
  // export. None carries a field list, unlike the separate exports of activities, relationships
  // and resource assignments.
  return RunExport("exportFullProject",
                   {Scoped(BusinessObject::kProject, bstrProjectId), Scoped(BusinessObject::kWbs, bstrProjectId),
                    Scoped(BusinessObject::kActivity, bstrProjectId),
                    Scoped(BusinessObject::kRelationship, bstrProjectId),
                    Scoped(BusinessObject::kResourceAssignment, bstrProjectId)},
                   bstrFile);
}
HRESULT CVantryJLink::GetActivityCodeTypes(const std::string& bstrFile, const std::string& bstrWhereClause,
                                           std::string*) {
  return RunExport("exportActivityCodeTypes", {Plain(BusinessObject::kActivityCodeType, bstrWhereClause)}, bstrFile);
}
HRESULT CVantryJLink::GetCalendars(const std::string& bstrFile, const std::string& bstrWhereClause, std::string*) {
  return RunExport("exportCalendars", {Plain(BusinessObject::kCalendar, bstrWhereClause)}, bstrFile);
}
HRESULT CVantryJLink::GetResources(const std::string& bstrFile, std::string*) {
  return RunExport("exportResources", {Plain(BusinessObject::kResource, {}, FieldsOf("exportResources"))}, bstrFile);
}
HRESULT CVantryJLink::GetResourceAssignments(const std::string& bstrProjectId, const std::string& bstrFile,
                                             std::string*) {
  return RunExport("exportResourceAssignments",
                   {Scoped(BusinessObject::kResourceAssignment, bstrProjectId, {},
                           FieldsOf("exportResourceAssignments"))},
                   bstrFile);
}
HRESULT CVantryJLink::GetActivities(const std::string& bstrProjectId, Variant* pAdditionalFields,
                                    const std::string& bstrFile, std::string*) {
  // Checked here as well as in RunExport, because sorting the additional fields already
  // dereferences the session.
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  ExportPart part = Scoped(BusinessObject::kActivity, bstrProjectId);
  const std::optional<std::vector<std::string>> additional = TextsOfArray(pAdditionalFields);
  enterprise::AdditionalFields sorted;
  // Additional fields are optional: if the argument is not an array of texts, or the session's
  // interface version does not take them, they are ignored without an error and sorted stays
  // empty.
  if (additional && enterprise::TakesAdditionalFields(apiVersion_)) {
    try {
      // The requested names are split in two: plain fields join the field list below, and the rest
      // become extra children of each activity.
      sorted = enterprise::SortAdditionalFields(*session_, *additional);
    } catch (const std::exception& error) {
      NoteAccessFailure(error.what());
      return ReportBridgeError(TakeJavaExceptionText(), kBridgeErrorFailed);
    }
    // Only the children are moved out; sorted.fields is still needed for the field list that
    // follows.
    part.extraChildren = std::move(sorted.children);
  }
  // With no additional fields this equals FieldsOf("exportActivities"), the version's ordinary
  // list.
  part.onlyFields = FieldsOf("exportActivities", sorted.fields);
  return RunExport("exportActivities", {std::move(part)}, bstrFile);
}
HRESULT CVantryJLink::GetRelationships(const std::string& bstrProjectId, const std::string& bstrFile, std::string*) {
  return RunExport("exportRelationships",
                   {Scoped(BusinessObject::kRelationship, bstrProjectId, {}, FieldsOf("exportRelationships"))},
                   bstrFile);
}
HRESULT CVantryJLink::GetActivityCodes(const std::string& bstrActCodeType, const std::string& bstrFile, std::string*) {
  // The scope is the id of an activity code type here, not of a project.
  return RunExport("exportActivityCodes", {Scoped(BusinessObject::kActivityCode, bstrActCodeType)}, bstrFile);
}
HRESULT CVantryJLink::GetWBS(const std::string& bstrProjectId, const std::string& bstrFile, std::string*) {
  return RunExport("exportWBS", {Scoped(BusinessObject::kWbs, bstrProjectId)}, bstrFile);
}
HRESULT CVantryJLink::GetProjectRisks(const std::string& bstrProjectId, const std::string& bstrFile, std::string*) {
  return RunExport("exportProjectRisks",
                   {Scoped(BusinessObject::kProjectRisk, bstrProjectId, {}, FieldsOf("exportProjectRisks"))},
                   bstrFile);
}
HRESULT CVantryJLink::GetActivityCodeAssignments(const std::string& bstrProjectId, const std::string& bstrFile,
                                                 const std::string& bstrWhereClause, std::string*) {
  return RunExport("exportActivityCodeAssignments",
                   {Scoped(BusinessObject::kActivityCodeAssignment, bstrProjectId, bstrWhereClause,
                           FieldsOf("exportActivityCodeAssignments"))},
                   bstrFile);
}
HRESULT CVantryJLink::GetUDFValues(const std::string& bstrFile, const std::string& bstrWhereClause) {
  // No project scope applies, so the where clause is the only filter the caller has.
  return RunExport("exportUDFValues", {Plain(BusinessObject::kUdfValue, bstrWhereClause, FieldsOf("exportUDFValues"))},
                   bstrFile);
}
HRESULT CVantryJLink::GetRoles(const std::string& bstrFile, std::string*) {
  return RunExport("exportRoles", {Plain(BusinessObject::kRole)}, bstrFile);
}
HRESULT CVantryJLink::GetPortfolio(const std::string& bstrFile, const std::string& bstrWhereClause, std::string*) {
  return RunExport("exportProjectPortfolios", {Plain(BusinessObject::kProjectPortfolio, bstrWhereClause)}, bstrFile);
}

HRESULT CVantryJLink::GetActivitiesViaArray(Variant* pObjectIds, const std::string& bstrFile, std::int16_t*) {
  // The ids alone choose the activities, across projects if need be. No field list is set, so this
  // export does not follow the version's list as GetActivities does.
  ExportPart part = Plain(BusinessObject::kActivity);
  // A value that is no array of texts gives an empty list.
  part.objectIds = TextsOfArray(pObjectIds).value_or(std::vector<std::string>());
  return RunExport("GetActivitiesViaArray", {std::move(part)}, bstrFile);
}

HRESULT CVantryJLink::BrowseTopLevelEPS(const std::string& bstrEPSFile, const std::string& bstrProjFile,
                                        std::int16_t*) {
  // Needed before the try block, since reading the tree uses the session directly and this method
  // does not go through RunExport.
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  try {
    // Both files are filled from this one read of the tree, the EPS nodes by their ids and the
    // projects by theirs.
    const enterprise::TopOfEpsTree top = enterprise::ReadTopOfEpsTree(*session_);
    ExportPart eps = Plain(BusinessObject::kEps);
    eps.objectIds = top.epsIds;
    ExportPart projects = Plain(BusinessObject::kProject, {}, FieldsOf("exportProjects"));
    projects.objectIds = top.projectIds;
    // The two files are written one after the other. If the projects fail, the EPS export has
    // already run, yet the caller gets an error for the whole call.
    enterprise::ExportBusinessObjects(*session_, {eps}, bstrEPSFile);
    enterprise::ExportBusinessObjects(*session_, {projects}, bstrProjFile);
    return S_OK;
  } catch (const std::exception& error) {
    // A single handler covers the read and both exports, so missing data is reported as 7004 here,
    // where RunExport would answer 7003.
    NoteAccessFailure(error.what());
    return ReportBridgeError("Unable to retrieve the root EPS / Project information\r\n\r\n" +
                                 TakeJavaExceptionText(),
                             kBridgeErrorFailed);
  }
}

HRESULT CVantryJLink::ExportACTs(const std::string& bstrFile, Variant* pObjectIds, std::int16_t bEPS,
                                 std::int16_t bGlobalACTs, std::int16_t, std::int16_t*) {
  // The code types are looked up over the session before RunExport makes its own check.
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  // The database keeps code types of projects and global ones only, so the
  // parents' code types add none.
  ExportPart part = Plain(BusinessObject::kActivityCodeType);
  try {
    // Only the low byte of each flag is tested: 1 and -1 count as true, 0 and 256 as false. An
    // argument that is not an array of texts is passed on as an empty id list.
    part.objectIds = enterprise::CodeTypesOfObjects(*session_,
                                                    TextsOfArray(pObjectIds).value_or(std::vector<std::string>()),
                                                    (bEPS & 0xFF) != 0, (bGlobalACTs & 0xFF) != 0);
  } catch (const enterprise::MissingDataError& error) {
    // The lookup has its own handlers because it runs outside RunExport; they use the same
    // numbers, 7003 for missing data and 7004 for other failures.
    NoteAccessFailure(error.what());
    return ReportBridgeError("Failed to find ExportACTs method.\r\n\r\n" + TakeJavaExceptionText(),
                             kBridgeErrorNotFound);
  } catch (const std::exception& error) {
    NoteAccessFailure(error.what());
    return ReportBridgeError(TakeJavaExceptionText(), kBridgeErrorFailed);
  }
  // From here on only the export itself can fail, and RunExport reports that under the same method
  // name.
  return RunExport("ExportACTs", {std::move(part)}, bstrFile);
}

namespace {

// One settings query: 7003 when the database lacks what it reads.
template <typename Value, typename Query>
HRESULT RunQuery(CVantryJLink& link, std::string_view name, Query query, Value* result, bool hasSession) {
  // The query lambdas dereference session_, so they must not run before this test. The caller
  // passes hasSession because this free function cannot reach the private member.
  if (!hasSession) return CVantryJLink::ReportBridgeError("No session is currently active.", kBridgeErrorNotFound);
  try {
    *result = query();
    // The output is assigned only after the query has returned, so a failed query leaves the
    // caller's value untouched.
    return S_OK;
  } catch (const enterprise::MissingDataError& error) {
    // The cause goes straight into the message without NoteAccessFailure, so these failures are
    // neither kept as pending nor written to the error file.
    return CVantryJLink::ReportBridgeError("Failed to find " + std::string(name) + " method.\r\n\r\n" + error.what(),
                                           kBridgeErrorNotFound);
  } catch (const std::exception& error) {
    (void)link;
    return CVantryJLink::ReportBridgeError(error.what(), kBridgeErrorFailed);
  }
}

}  // namespace

HRESULT CVantryJLink::GetOutOfSequenceScheduleType(const std::string& bstrProjId, std::int32_t* result) {
  // The lambda only describes the query; RunQuery calls it once it knows a session exists. The
  // other settings below follow the same pattern.
  return RunQuery(*this, "GetOutOfSequenceScheduleType",
                  [&] { return enterprise::OutOfSequenceScheduleType(*session_, bstrProjId); }, result, !!session_);
}
HRESULT CVantryJLink::GetRelationshipLagCalendar(const std::string& bstrProjId, std::int32_t* result) {
  return RunQuery(*this, "GetRelationshipLagCalendar",
                  [&] { return enterprise::RelationshipLagCalendar(*session_, bstrProjId); }, result, !!session_);
}
HRESULT CVantryJLink::GetStartToStartLagCalculationType(const std::string& bstrProjId, std::int16_t* result) {
  // A true setting is handed back as 1, as the importers read it.
  return RunQuery(*this, "GetStartToStartLagCalculationType",
                  [&] { return static_cast<std::int16_t>(enterprise::StartToStartLagCalculationType(*session_, bstrProjId) ? 1 : 0); },
                  result, !!session_);
}
HRESULT CVantryJLink::GetCriticalActivityPathType(const std::string& bstrProjId, std::int32_t* result) {
  return RunQuery(*this, "GetCriticalActivityPathType",
                  [&] { return enterprise::CriticalActivityPathType(*session_, bstrProjId); }, result, !!session_);
}
HRESULT CVantryJLink::GetCriticalActivityFloatThreshold(const std::string& bstrProjId, double* result) {
  return RunQuery(*this, "GetCriticalActivityFloatThreshold",
                  [&] { return enterprise::CriticalActivityFloatThreshold(*session_, bstrProjId); }, result,
                  !!session_);
}
HRESULT CVantryJLink::GetResourceRate(const std::string& bstrResId, double* result) {
  // Keyed by a resource id, not a project id, but with the same error handling as the project
  // settings above.
  return RunQuery(*this, "GetResourceRate", [&] { return enterprise::ResourceRate(*session_, bstrResId); }, result,
                  !!session_);
}

}  // namespace quel
