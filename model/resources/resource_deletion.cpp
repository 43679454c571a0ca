// Deleting a resource and everything that refers to it.
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/edit_error.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "model/resources/plan_resources.h"
#include "model/resources/resource_amount_references.h"
#include "model/string_ids.h"

namespace quel {

namespace {

constexpr int kUsedByAssignments = 1;
constexpr int kUsedAsSubResource = 2;

void ShowMessage(ApplicationContext& context, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::Ok;
  request.icon = PromptIcon::Information;
  context.m_strLastError = text;
  context.Prompt().Ask(request);
}

// Yes/No question; No when no user is there to answer.
bool AskYesNo(ApplicationContext& context, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::No;
  return context.Prompt().Ask(request).result == PromptResult::Yes;
}

}  // namespace

int PlanResources::GetResourceUsage(int index) const {
  bool byAssignments = false;
  records_.Assignments().ForEach(
      [&](const CAssignment& assignment) { byAssignments = byAssignments || assignment.Resource == index; });
  bool asSubResource = false;
  records_.Resources().ForEach([&](const CResource& resource) {
    for (const CSubResourceEntry& entry : resource.SubResources) {
      asSubResource = asSubResource || entry.Resource == index;
    }
  });
  return (byAssignments ? kUsedByAssignments : 0) | (asSubResource ? kUsedAsSubResource : 0);
}

int PlanResources::AskDeleteUsedResource(const CResource& resource, int usage, bool askWithYesToAll) {
  const std::string name =
      resource.Description.empty() ? resource.ID : Format("%s - %s", resource.ID, resource.Description);
  const unsigned int question = usage == (kUsedByAssignments | kUsedAsSubResource) ? kStrUsedByBoth
                                : usage == kUsedAsSubResource                     ? kStrUsedAsSubResource
                                                                                  : kStrUsedByTasks;
  const std::string text = Format(LoadResString(question), name);
  if (!askWithYesToAll) return AskYesNo(context_, text) ? kResourceDeleted : kResourceNotDeleted;
  switch (AskYesYesAllNoCancel(context_, text)) {
    case PromptResult::Yes:
      return kResourceDeleted;
    case PromptResult::YesToAll:
      return kResourceDeletedYesToAll;
    case PromptResult::No:
      return kResourceNotDeleted;
    default:
      return kResourceDeleteCancelled;
  }
}

void PlanResources::ReleaseSubResourceAmount(CSubResourceEntry& entry) {
  if (references_ != nullptr) {
    if (entry.Code >= 0) {
      references_->DeleteRisk(entry.Code);
    } else if (IsProfiledSubResourceCode(entry.Code)) {
      references_->RemoveSubResourceProfile(entry);
    }
  }
  entry.Code = kSubResourceConstant;
}

int PlanResources::DeleteResource(int index, bool ask, bool askWithYesToAll, bool quiet) {
  const CResource* resource = records_.TryGetResource(index);
  if (resource == nullptr) return kResourceNotDeleted;
  if (resource->IsSystemResource && (ask || quiet)) {
    if (!quiet) ShowMessage(context_, LoadResString(kStrSystemResource));
    return kResourceNotDeleted;
  }

  int result = kResourceDeleted;
  const int usage = GetResourceUsage(index);
  if (usage != 0 && ask) {
    result = AskDeleteUsedResource(*resource, usage, askWithYesToAll);
    if (result != kResourceDeleted && result != kResourceDeletedYesToAll) return result;
  }

  // Its assignments, in both groups: a summary-resource record of a
  // resource that no longer exists would otherwise name whichever resource
  // moves into its slot.
  for (int task = 0; task < records_.GetTaskCount(); ++task) {
    for (const int group : {kAssignmentGroupResources, kAssignmentGroupSummary}) {
      while (RemoveAssignment(task, index, group)) {
      }
    }
  }

  // The entries naming it in every list (its own included), each with the
  // risk or profile row of its amount. The amount is released while the
  // entry is still in its list, as the profile table expects.
  for (int r = 0; r < records_.GetResourceCount(); ++r) {
    CResource& parent = *records_.GetResource(r);
    for (int i = 0; i < parent.SubResourceCount();) {
      CSubResourceEntry& entry = parent.SubResources[static_cast<std::size_t>(i)];
      if (entry.Resource != index) {
        ++i;
        continue;
      }
      ReleaseSubResourceAmount(entry);
      parent.RemoveSubResource(i);
    }
  }

  // Its own supply points and sub-resource entries. Each entry's code is
  // read when its turn comes: releasing one amount may renumber the others.
  CResource& own = *records_.GetResource(index);
  std::vector<SupplyPoint>().swap(own.Supplies);
  for (CSubResourceEntry& entry : own.SubResources) ReleaseSubResourceAmount(entry);
  std::vector<CSubResourceEntry>().swap(own.SubResources);

  // Later resources move down; the store lowers every index naming them.
  records_.RemoveResourceRecord(index);
  return result;
}

}  // namespace quel
