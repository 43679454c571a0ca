/*
 * Carries one XerProjectChoice from the profile through the prompt and back to the profile.
 * ReadXerProjectChoice has to run before OpenXerProjectChoice, which decodes project names with
 * the code page just loaded and corrects a unit or workspace that cannot be used.
 * AskXerProjectChoice then repeats a round: build a request from the state, take the answer into
 * the state, check it. The profile is written only after a round passes the check.
 */
#include "exchange/xer/xer_project_choice.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string_view>
#include <system_error>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/text_trim.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_table_access.h"
#include "platform/text/code_page_text.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr std::string_view kCaption = "Varendel XER Import Options";
constexpr std::string_view kDefaultWorkspace = "Varendel.wkspc";
constexpr std::string_view kOthersFolder = "Others";
constexpr double kMinHours = 1.0;
constexpr double kMaxHours = 24.0;

// Request layout.
constexpr std::size_t kProjectGroup = 0;
constexpr std::size_t kUnitGroup = 1;
// These positions must match the push_back order in MakeXerProjectRequest. TakeXerProjectAnswer
// reads the answer by them, so a reordered edit would put its text into another member.
constexpr std::size_t kAllProjectsCheck = 0;
constexpr std::size_t kWbsCheck = 1;
constexpr std::size_t kCombinedNameEdit = 0;
constexpr std::size_t kHoursEdit = 1;
constexpr std::size_t kWorkspaceEdit = 2;

// The directory test is needed because opening a directory as a stream can succeed on some
// platforms.
bool IsReadableFile(const std::filesystem::path& path) {
  if (path.empty()) return false;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  return std::ifstream(path).good();
}

}  // namespace

// The number must use up the whole trimmed text, and from_chars ignores the locale: " 7.5 " gives
// 7.5, while "7,5" and "8h" return false. For those two, hours has already been set to 7 and 8, so
// callers must look at the result first.
bool ReadXerHoursPerDay(std::string_view text, double& hours) {
  const std::string_view trimmed = TrimView(text);
  if (trimmed.empty()) return false;
  const char* end = trimmed.data() + trimmed.size();
  const auto result = std::from_chars(trimmed.data(), end, hours);
  return result.ec == std::errc() && result.ptr == end;
}

// Without a profile the defaults of XerProjectChoice stand. The unit is taken as stored, even out
// of range, until OpenXerProjectChoice corrects it.
XerProjectChoice ReadXerProjectChoice(const ApplicationContext& context) {
  XerProjectChoice choice;
  const Profile* profile = context.GetProfile();
  if (profile == nullptr) return choice;
  choice.codePage = profile->GetProfileInt(kXerSection, kXerCodePageKey, 0);
  choice.allProjects = profile->GetProfileInt(kXerSection, kXerImportAllProjectsKey, 0) != 0;
  choice.organiseByWbs = profile->GetProfileInt(kXerSection, kXerImportWbsKey, 0) != 0;
  choice.planningUnit = XerIdentifier(profile->GetProfileString(kXerSection, kXerImportUnitKey, "0"));
  choice.hoursPerDay = profile->GetProfileString(kXerSection, kXerImportHoursKey, "8");
  choice.workspace = profile->GetProfileString(kXerSection, kXerWorkspaceKey, "");
  return choice;
}

// Replaces any earlier list, so it can run again for another file. A file without the table, or
// without flagged projects, leaves the list empty and nothing selected.
void OpenXerProjectChoice(const ApplicationContext& context, XerTableAccess& file, XerProjectChoice& choice) {
  choice.projects.clear();
  choice.listedProjectCount = 0;
  if (file.SeekXERTable(kXerTableProject)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      if (file.GetRawXERValue("export_flag") != "Y") continue;
      ++choice.listedProjectCount;
      choice.projects.push_back({DecodeCodePageBytes(file.GetRawXERValue("proj_short_name"), choice.codePage),
                                 XerIdentifier(file.GetRawXERValue("proj_id"))});
    }
  }
  // Sorting comes before the selection is set because selected is an index into the sorted list.
  // Names that differ only in case keep their file order.
  std::stable_sort(choice.projects.begin(), choice.projects.end(),
                   [](const XerProjectEntry& a, const XerProjectEntry& b) { return CompareNoCase(a.name, b.name) < 0; });
  choice.allProjects = false;
  choice.selected = -1;
  if (choice.projects.size() == 1) {
    choice.selected = 0;
    choice.allProjects = true;
  }
  // The unit also serves as the index of the selected option in the request, so a stored 7 becomes
  // 0, days.
  if (choice.planningUnit < kXerPlanDays || choice.planningUnit > kXerPlanQuarterHours) choice.planningUnit = kXerPlanDays;
  if (!IsReadableFile(choice.workspace))
    choice.workspace = context.m_strProgramFolder / kOthersFolder / kDefaultWorkspace;
}

// With exactly one project there is nothing to choose, so the list, the combined name and the tick
// box are all disabled. Otherwise the tick box switches between the list and the combined name:
// one is enabled while the other is not. The hours can be edited only when planning in days.
XerProjectControls GetXerProjectControls(const XerProjectChoice& choice) {
  XerProjectControls controls;
  if (choice.projects.size() == 1) {
    controls.projectList = false;
    controls.combinedName = false;
    controls.allProjects = false;
  } else {
    controls.projectList = !choice.allProjects;
    controls.combinedName = choice.allProjects;
  }
  controls.hoursPerDay = choice.planningUnit == kXerPlanDays;
  return controls;
}

unsigned int CheckXerProjectChoice(const XerProjectChoice& choice) {
  if (!choice.allProjects &&
      (choice.selected < 0 || choice.selected >= static_cast<int>(choice.projects.size())))
    return kStrNoProject;
  double hours = 0.0;
  // The range is tested in negated form so that "nan", which from_chars accepts as a number, is
  // refused too: every comparison with it is false.
  if (!ReadXerHoursPerDay(choice.hoursPerDay, hours) || !(hours >= kMinHours && hours <= kMaxHours)) return kStrHoursRange;
  return 0;
}

void AcceptXerProjectChoice(ApplicationContext& context, XerProjectChoice& choice) {
  // With all projects ticked, which includes the single-project case, the selected name and id
  // keep their previous values. ReadXERProjects does not look at the id then.
  if (!choice.allProjects && choice.selected >= 0 && choice.selected < static_cast<int>(choice.projects.size())) {
    const XerProjectEntry& entry = choice.projects[static_cast<std::size_t>(choice.selected)];
    choice.selectedProjectName = entry.name;
    choice.selectedProjectId = entry.projectId;
  }
  if (Profile* profile = context.GetProfile()) {
    // The batch lives to the end of this block and so spans all the writes below.
    ProfileWriteBatch batch(profile);
    profile->WriteProfileInt(kXerSection, kXerImportWbsKey, choice.organiseByWbs ? 1 : 0);
    profile->WriteProfileInt(kXerSection, kXerImportAllProjectsKey, choice.allProjects ? 1 : 0);
    profile->WriteProfileString(kXerSection, kXerImportHoursKey, choice.hoursPerDay);
    profile->WriteProfileString(kXerSection, kXerImportUnitKey, std::to_string(choice.planningUnit));
    profile->WriteProfileString(kXerSection, kXerWorkspaceKey, choice.workspace.string());
  }
}

ChoicePromptRequest MakeXerProjectRequest(const XerProjectChoice& choice) {
  const XerProjectControls controls = GetXerProjectControls(choice);
  ChoicePromptRequest request;
  request.dialogId = kXerProjectChoiceDialog;
  request.caption = std::string(kCaption);
  request.text = Format(LoadResString(kStrWorkspaceShown), choice.workspace.filename().string());
  ChoiceGroup projects{"Please select the required project", {}, choice.selected, controls.projectList};
  // Options follow the order of choice.projects, so the index that comes back in the answer picks
  // the same entry there.
  for (const XerProjectEntry& entry : choice.projects) projects.options.push_back(entry.name);
  request.groups.push_back(std::move(projects));
  request.groups.push_back({"Planning unit", {"Day", "Hour", "Quarter Hour"}, choice.planningUnit, true});
  request.checks.push_back({"Import all projects in the selected file", choice.allProjects, controls.allProjects});
  request.checks.push_back({"Organize by the project WBS structure", choice.organiseByWbs, true});
  request.edits.push_back({"Combined Project Name", choice.combinedProjectName, controls.combinedName});
  request.edits.push_back({"One day equals", choice.hoursPerDay, controls.hoursPerDay});
  request.edits.push_back({"Workspace template", choice.workspace.string(), true});
  request.defaultResult = CheckXerProjectChoice(choice) == 0 ? kChoicePromptOk : kChoicePromptCancel;
  return request;
}

// An answer may hold fewer selections, checks or texts than were asked for; whatever is absent
// leaves its member unchanged.
void TakeXerProjectAnswer(const ChoicePromptAnswer& answer, XerProjectChoice& choice) {
  if (answer.selections.size() > kProjectGroup) choice.selected = answer.selections[kProjectGroup];
  // A selection of -1 becomes 0, days. The project index above is taken unclamped, as
  // CheckXerProjectChoice refuses one outside the list.
  if (answer.selections.size() > kUnitGroup) choice.planningUnit = std::clamp(answer.selections[kUnitGroup], 0, 2);
  // With a single project the box stays ticked: it cannot be changed.
  if (answer.checks.size() > kAllProjectsCheck && choice.projects.size() != 1)
    choice.allProjects = answer.checks[kAllProjectsCheck];
  if (answer.checks.size() > kWbsCheck) choice.organiseByWbs = answer.checks[kWbsCheck];
  if (answer.texts.size() > kCombinedNameEdit) choice.combinedProjectName = answer.texts[kCombinedNameEdit];
  if (answer.texts.size() > kHoursEdit) choice.hoursPerDay = answer.texts[kHoursEdit];
  // An emptied workspace keeps the one shown.
  if (answer.texts.size() > kWorkspaceEdit && !answer.texts[kWorkspaceEdit].empty())
    choice.workspace = answer.texts[kWorkspaceEdit];
}

bool AskXerProjectChoice(ApplicationContext& context, XerProjectChoice& choice) {
  for (;;) {
    const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakeXerProjectRequest(choice));
    // Cancelling after a refused round leaves that round's edits in the choice, but the profile is
    // untouched.
    if (answer.result != kChoicePromptOk) return false;
    TakeXerProjectAnswer(answer, choice);
    const unsigned int refusal = CheckXerProjectChoice(choice);
    if (refusal == 0) break;
    PromptRequest message;
    message.text = LoadResString(refusal);
    message.icon = PromptIcon::Warning;
    context.Prompt().Ask(message);
  }
  AcceptXerProjectChoice(context, choice);
  return true;
}

}  // namespace quel
