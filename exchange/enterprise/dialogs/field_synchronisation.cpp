/*
 * Reads the user fields and activity code types of a database through the bridge, sorts the code
 * types by owner and hands everything to ImportMappingSettings in one call. Import mode first
 * climbs from the projects to their EPS nodes, because those ids name the sections the code types
 * are sorted into. Bridge failures are collected in the result, and any of them ends the work
 * before the profile is written.
 */
#include "exchange/enterprise/dialogs/field_synchronisation.h"

#include <map>
#include <set>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/string_array_variant.h"
#include "exchange/enterprise/settings/import_mappings.h"
#include "exchange/string_ids.h"
#include "platform/automation/result_text.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::enterprise {
namespace {

constexpr std::int32_t kUserFieldsOfProjects = 0;
constexpr std::int32_t kUserFieldsOfActivities = 1;

std::string SyncErrorText(const std::string& text, const BridgeError& error) {
  // Goes through 32 bits first: where unsigned long has 64, a direct cast would extend the sign
  // and turn 0x80004005 into 0xFFFFFFFF80004005.
  return Format(LoadResString(kStrVantryBridgeCallFailed), text,
                static_cast<unsigned long>(static_cast<std::uint32_t>(error.hresult)), ResultCodeMeaning(error.hresult),
                error.source, error.description);
}

// One walk of the user-field catalogue; false (with the description kept)
// when the bridge fails.
bool WalkUserFieldTypes(BridgeClient& bridge, std::int32_t subject, std::vector<FieldEntry>& fields,
                        FieldSynchronisationResult& result) {
  try {
    FieldEntry entry;
    std::int32_t more = 0;
    bridge.Call(&IVantryJLinkInterface::GetFirstUDFType, subject, &entry.objectId, &entry.dataType, &entry.title,
                &entry.fieldName, &more);
    // `more` tells whether the answer just received holds an entry, so it is tested before the
    // entry is stored; an empty catalogue adds nothing.
    while (more != 0) {
      entry.listTitle = entry.title;
      fields.push_back(entry);
      // Emptied so that nothing of the previous entry remains in a member the next answer leaves
      // unset.
      entry = {};
      bridge.Call(&IVantryJLinkInterface::GetNextUDFType, &entry.objectId, &entry.dataType, &entry.title,
                  &entry.fieldName, &more);
    }
    return true;
  } catch (const BridgeError& error) {
    // Entries read before the failure stay in `fields`; the failed flag is what keeps the caller
    // from using them.
    result.failed = true;
    result.messages.push_back(error.description);
    return false;
  }
}

// A missing node is not nil, so callers test IsValid as well.
bool IsNil(const CXmlNodeWrapper& node) { return node.IsValid() && node.GetAttribute("xsi:nil") == "true"; }

// The first element's integer child of an answer, 0 when there is none.
int FirstChildInt(BridgeClient& bridge, const std::filesystem::path& file, bool eps, int objectId) {
  std::string answer;
  // For object 42 the filter reads ObjectId = '42'.
  const std::string filter = "ObjectId = '" + std::to_string(objectId) + "'";
  if (eps)
    bridge.Call(&IVantryJLinkInterface::GetEPS, file.string(), filter, &answer);
  else
    bridge.Call(&IVantryJLinkInterface::GetProjectList, file.string(), filter, &answer);
  CXmlDocumentWrapper document;
  // An answer that cannot be loaded counts as having no parent, which ends the climb without an
  // error.
  if (!document.Load(file.string())) return 0;
  const CXmlNodeWrapper first =
      document.AsNode().SelectNode(eps ? "/BusinessObjects/EPS" : "/BusinessObjects/Project");
  if (!first.IsValid()) return 0;
  const int value = ReadChildInt(first, eps ? "ParentObjectId" : "ParentEPSObjectId");
  // Absent and 0 become one value, so the climbing loop has a single end mark.
  return value == kAbsentInt ? 0 : value;
}

}  // namespace

FieldSynchronisationResult SynchronizeEnterpriseFields(Profile& profile, BridgeClient& bridge,
                                                       const std::string& database,
                                                       const FieldSynchronisation& scope) {
  FieldSynchronisationResult result;
  const bool importMode = !scope.projectObjectIds.empty();

  // The parent EPS nodes of the import's projects, nearest first.
  std::vector<int> ancestors;
  if (importMode) {
    try {
      const std::filesystem::path file = scope.workingFile("EPS");
      std::set<int> seen;
      for (int project : scope.projectObjectIds) {
        // Climbs until there is no parent or the node is already known. With project 10 under EPS
        // 5 under 2, and project 11 under 7 under 2, the result is 5, 2, 7: the second climb stops
        // at 2, whose parents are already listed. The same test ends a circular chain. Each answer
        // uses the same working file and is read before the next request.
        for (int eps = FirstChildInt(bridge, file, false, project); eps != 0 && seen.insert(eps).second;
             eps = FirstChildInt(bridge, file, true, eps))
          ancestors.push_back(eps);
      }
    } catch (const BridgeError& error) {
      result.failed = true;
      result.messages.push_back(SyncErrorText("Method CVantryJLink::GetEPS Failed", error));
      // Returns at once, since the sections below depend on a complete list of ancestors; later
      // bridge failures are gathered instead.
      return result;
    }
  }

  std::vector<FieldEntry> activityFields;
  std::vector<FieldEntry> projectFields;
  // Both walks run even when the first fails, so the messages of both can be shown together.
  WalkUserFieldTypes(bridge, kUserFieldsOfActivities, activityFields, result);
  WalkUserFieldTypes(bridge, kUserFieldsOfProjects, projectFields, result);

  const std::filesystem::path file = scope.workingFile("ACD");
  const std::string method = Format("Method CVantryJLink::GetActivityCodeTypes(%s) Failed", file.string());
  std::vector<CodeTypeEntry> globalCodeTypes;
  std::map<std::string, std::vector<CodeTypeEntry>> scoped;
  // Indexing alone creates the section, so a project or EPS node without code types still reaches
  // Synchronise, with an empty list.
  for (int project : scope.projectObjectIds) scoped[std::to_string(project)];
  for (int eps : ancestors) scoped[std::to_string(eps)];
  try {
    if (importMode) {
      std::vector<std::string> ids;
      for (int project : scope.projectObjectIds) ids.push_back(std::to_string(project));
      // The project ids travel as an array of texts in a Variant, while the other mode passes a
      // filter; both leave their answer in the same file for the shared reading below.
      Variant array = StringArrayToVariant(ids);
      std::int16_t done = 0;
      bridge.Call(&IVantryJLinkInterface::ExportACTs, file.string(), &array, static_cast<std::int16_t>(0),
                  static_cast<std::int16_t>(-1), static_cast<std::int16_t>(-1), &done);
    } else {
      std::string answer;
      bridge.Call(&IVantryJLinkInterface::GetActivityCodeTypes, file.string(), std::string("ProjectObjectId IS NULL"),
                  &answer);
    }
    CXmlDocumentWrapper document;
    if (!document.Load(file.string())) {
      result.failed = true;
      result.messages.push_back(method + "\n\n" + document.GetParseError().reason);
    } else {
      CXmlNodeListWrapper types = document.AsNode().SelectNodes("//ActivityCodeType");
      for (int i = 0; types.IsValid() && i < types.GetCount(); ++i) {
        const CXmlNodeWrapper type = types.GetItem(i);
        const CodeTypeEntry entry{ReadChildTextPlain(type, "Name"), ReadChildTextPlain(type, "ObjectId"), false};
        const CXmlNodeWrapper project = type.SelectNode("ProjectObjectId");
        const CXmlNodeWrapper eps = type.SelectNode("EPSObjectId");
        // An EPS node's code type goes to that node's section, even when it
        // names a project too.
        std::string owner;
        // With EPSObjectId 5 and ProjectObjectId 10 the owner is "5". A nil or empty element
        // counts as not given, and when neither names an owner it stays empty, which means global.
        if (eps.IsValid() && !IsNil(eps) && !eps.GetText().empty())
          owner = eps.GetText();
        else if (project.IsValid() && !IsNil(project) && !project.GetText().empty())
          owner = project.GetText();
        // Global types are entered too, with an empty owner, so a lookup can tell a global type
        // from an unknown one.
        result.codeTypeScopes[entry.objectId] = owner;
        if (owner.empty())
          globalCodeTypes.push_back(entry);
        else
          scoped[owner].push_back(entry);
      }
    }
  } catch (const BridgeError& error) {
    result.failed = true;
    result.messages.push_back(SyncErrorText(method, error));
  }
  if (result.failed) {
    // A failed result carries no half-filled scopes; ancestorEps has not been set yet, so only the
    // messages are left for the caller.
    result.codeTypeScopes.clear();
    return result;
  }
  result.ancestorEps = ancestors;

  std::vector<ImportMappingSettings::ScopeCodeTypes> scopes;
  // The lists are moved out, so `scoped` is spent afterwards. Its keys are texts, so the scopes
  // come in text order: "10" before "9".
  for (auto& [objectId, codeTypes] : scoped) scopes.push_back({objectId, std::move(codeTypes)});
  // What the synchronisation keeps is read from one look at the file; its
  // writes still go through the locked read-modify-write.
  const ProfileReadBatch reads(&profile);
  // `reads` has to stay a named local that lives through this call; as a temporary it would end
  // before the settings are read.
  ImportMappingSettings(profile, database).Synchronise(activityFields, projectFields, globalCodeTypes, scopes);
  return result;
}

}  // namespace quel::enterprise
