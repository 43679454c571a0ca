#pragma once
// The plan templates the new-plan command offers: every ".plan" file of the
// shared templates folder, then every one of the user's own, and what the
// user's choice among them (or of any file) makes.
#include <filesystem>
#include <string>
#include <vector>

namespace quel {

struct ApplicationOptions;
class CBrenmoDoc;
class PlanOpener;
class Profile;

// The folder a template was found in; the values are the list's item data.
enum class PlanTemplateKind : int { User = 0, Shared = 4 };

struct PlanTemplateItem {
  // The file name without ".plan".
  std::string text;
  PlanTemplateKind kind = PlanTemplateKind::User;
  // The file's name in its folder.
  std::string fileName;
  // The entry offered when no folder holds a template: the plan that File >
  // New makes without the dialog (the program folder's template, else a
  // blank plan).
  bool programDefault = false;
};

// The shared templates first, then the user's; only regular files (links
// followed) are listed, and a missing or unreadable folder lists nothing.
// Each folder's files by name.
std::vector<PlanTemplateItem> ListPlanTemplates(const ApplicationOptions& options);
// What the new-plan dialog offers: the templates, or when there are none
// the single program-default entry "New Plan", so the dialog always has a
// choice that makes a plan.
std::vector<PlanTemplateItem> ListNewPlanChoices(const ApplicationOptions& options);
// The full path of the template's file in its own folder; empty for the
// program-default entry.
std::filesystem::path PlanTemplatePath(const ApplicationOptions& options, const PlanTemplateItem& item);

// What the smart-open dialog ends with.
enum class SmartOpenMode : int { NewPlan = 3, Recover = 4, Cancelled = 5 };

struct SmartOpenChoice {
  SmartOpenMode mode = SmartOpenMode::Cancelled;
  std::filesystem::path path;
};

// The new-plan command's action on the dialog's result: a chosen template or
// file becomes a new, untitled plan; the program-default entry (no path)
// makes the plan File > New makes without the dialog; a cancelled dialog
// makes nothing. Null when nothing was made.
CBrenmoDoc* ActOnNewPlanChoice(PlanOpener& opener, const SmartOpenChoice& choice);

// The "Don't show on startup" setting of the dialog (section dont_tell_me,
// key ShowSmartOpen, shown by default).
bool ReadShowSmartOpen(const Profile* profile);
void WriteShowSmartOpen(Profile* profile, bool show);

}  // namespace quel
