#include "document/definitions/workspace_by_name.h"

#include <string>
#include <system_error>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_library.h"
#include "document/files/native/native_file_header.h"
#include "document/files/native/plan_views_store.h"
#include "document/string_ids.h"
#include "platform/dont_tell_me.h"
#include "platform/files/file_utilities.h"

namespace quel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kOthersFolder = "Others";
constexpr std::string_view kDefaultWorkspaceName = "default.wkspc";

// Neither the named nor the default workspace is there: the user is told
// once, unless they chose not to be told again.
void ShowDefaultWorkspaceMissing(ApplicationContext& context) {
  PromptRequest request;
  request.caption = LoadResString(kStrDefaultWorkspaceCaption);
  request.text = LoadResString(kStrDefaultWorkspaceMissing);
  request.icon = PromptIcon::Information;
  request.dontTellMeKey = "Blankplan";
  AskWithDontTellMe(context, request);
}

}  // namespace

fs::path FindWorkspaceByName(const ApplicationContext& context, std::string_view name) {
  // Where Save Workspace puts the user's workspaces.
  fs::path found = FindFileNoCase(GetDefinitionFolder(context, true), name);
  if (found.empty()) found = FindFileNoCase(context.m_strProgramFolder / kOthersFolder, name);
  return found;
}

fs::path FindDefaultWorkspace(const ApplicationContext& context) {
  return FindFileNoCase(context.m_strProgramFolder, kDefaultWorkspaceName);
}

bool OpenWorkspaceByName(CBrenmoDoc& plan, std::string_view name, int type, bool fallBack, bool addUndo) {
  // Without windows there is no layout to give.
  IPlanViewsStore* windows = plan.GetPlanViews();
  if (windows == nullptr) return false;
  ApplicationContext& context = plan.Context();
  fs::path file = FindWorkspaceByName(context, name);
  if (file.empty()) {
    if (!fallBack) return false;
    file = FindDefaultWorkspace(context);
    // Without an installed default the plan keeps the layout the program
    // gives every new plan.
    if (file.empty()) {
      ShowDefaultWorkspaceMissing(context);
      return false;
    }
  }
  return windows->LoadWorkspaceFile(file, type, addUndo);
}

bool OpenChosenWorkspace(CBrenmoDoc& plan, const fs::path& chosen, std::string_view name) {
  IPlanViewsStore* windows = plan.GetPlanViews();
  if (windows == nullptr) return false;
  std::error_code error;
  if (!chosen.empty() && fs::is_regular_file(chosen, error) &&
      windows->LoadWorkspaceFile(chosen, DocTypeWorkspace, false))
    return true;
  return OpenWorkspaceByName(plan, name, DocTypeWorkspace, true, false);
}

}  // namespace quel
