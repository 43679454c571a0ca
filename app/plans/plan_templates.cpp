/*
 * Lists template files for the new-plan dialog and carries out the choice made there. An empty
 * path links the two halves: PlanTemplatePath returns it for the program-default entry, and
 * ActOnNewPlanChoice takes it as the call for PlanOpener::NewPlan. Other new-plan choices carry a
 * file's path and go to NewPlanFromTemplate. The dialog's show-on-startup setting is read and
 * written here as well.
 */
#include "app/plans/plan_templates.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/plans/plan_opener.h"
#include "core/app/application_options.h"
#include "core/text.h"
#include "platform/dont_tell_me.h"
#include "platform/profile/profile.h"

namespace quel {

namespace {

constexpr std::string_view kTemplateEnding = ".plan";
constexpr std::string_view kShowSmartOpenKey = "ShowSmartOpen";

// The name must be longer than the ending: a file called just ".plan" would leave an empty text.
// "Site.PLAN" passes, as letter case does not count.
bool HasTemplateEnding(std::string_view name) {
  return name.size() > kTemplateEnding.size() &&
         EqualsNoCase(name.substr(name.size() - kTemplateEnding.size()), kTemplateEnding);
}

void AppendTemplates(const std::string& folder, PlanTemplateKind kind, std::vector<PlanTemplateItem>& items) {
  if (folder.empty()) return;
  std::vector<std::string> names;
  std::error_code error;
  // The error code forms keep a missing folder from throwing: the loop simply does not start. If a
  // later step fails, the names found so far are kept.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // Only files that can be read as plans: no folders, broken links, pipes
    // or devices (opening a pipe would wait for a writer forever).
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (HasTemplateEnding(name)) names.push_back(name);
  }
  // Directory order is unspecified, hence the sort. It compares characters by value, so "Zoo.plan"
  // comes before "alpha.plan".
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    items.push_back({name.substr(0, name.size() - kTemplateEnding.size()), kind, name});
}

}  // namespace

std::vector<PlanTemplateItem> ListPlanTemplates(const ApplicationOptions& options) {
  std::vector<PlanTemplateItem> items;
  AppendTemplates(options.globalTemplatesPath, PlanTemplateKind::Shared, items);
  AppendTemplates(options.templatesPath, PlanTemplateKind::User, items);
  return items;
}

std::vector<PlanTemplateItem> ListNewPlanChoices(const ApplicationOptions& options) {
  std::vector<PlanTemplateItem> items = ListPlanTemplates(options);
  if (items.empty()) {
    const std::string_view name = kNewPlanTemplateName;
    // The text is the template name less its ending, "New Plan". The file name stays empty, and
    // programDefault is what tells PlanTemplatePath to give no path.
    PlanTemplateItem fallback;
    fallback.text = std::string(name.substr(0, name.size() - kTemplateEnding.size()));
    fallback.kind = PlanTemplateKind::Shared;
    fallback.programDefault = true;
    items.push_back(std::move(fallback));
  }
  return items;
}

std::filesystem::path PlanTemplatePath(const ApplicationOptions& options, const PlanTemplateItem& item) {
  if (item.programDefault) return {};
  // Both folders may hold a template of the same name, so the kind decides which one is meant.
  const std::string& folder = item.kind == PlanTemplateKind::Shared ? options.globalTemplatesPath : options.templatesPath;
  // The file name as found: its ending may be written in capitals.
  const std::string name = item.fileName.empty() ? item.text + std::string(kTemplateEnding) : item.fileName;
  return std::filesystem::path(folder) / name;
}

CBrenmoDoc* ActOnNewPlanChoice(PlanOpener& opener, const SmartOpenChoice& choice) {
  switch (choice.mode) {
    case SmartOpenMode::Cancelled:
      return nullptr;
    case SmartOpenMode::NewPlan:
      return choice.path.empty() ? &opener.NewPlan() : opener.NewPlanFromTemplate(choice.path);
    // Recover leaves the switch and opens the path as an ordinary file, so the plan keeps its name
    // and dates.
    case SmartOpenMode::Recover:
      break;
  }
  return opener.OpenDocumentFile(choice.path);
}

bool ReadShowSmartOpen(const Profile* profile) {
  // Without a profile, or without the key, the dialog is shown; a stored 0 hides it.
  return profile == nullptr || profile->GetProfileInt(kDontTellMeSection, kShowSmartOpenKey, 1) != 0;
}

void WriteShowSmartOpen(Profile* profile, bool show) {
  if (profile != nullptr) profile->WriteProfileInt(kDontTellMeSection, kShowSmartOpenKey, show ? 1 : 0);
}

}  // namespace quel
