/*
 * Asks which task user fields of an XER file feed the risk settings and turns the answer into an
 * XerUdfSettings. AskXerUdfMappings runs the steps: stored settings are read, the lists are filled
 * from the file, a prompt request is built from them, and its answer is either taken and accepted
 * or cancelled. One XerUdfMappingChoice carries the state from step to step. The constant tables
 * are matched to the lists by position, so their order must follow XerUdfList.
 */
#include "exchange/xer/xer_udf_mappings.h"

#include <algorithm>

#include "core/application_context.h"
#include "core/app/choice_prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_table_access.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr std::string_view kCaption = "Varendel XER Import Mappings";

// Request layout: the seven lists, then Days/Hours.
constexpr std::size_t kUnitGroup = kXerUdfListCount;
// Positions in the request's checks; MakeXerUdfRequest must push them in this order, since
// TakeXerUdfAnswer reads the answer by index.
constexpr std::size_t kDistributionCheck = 0;
constexpr std::size_t kPrefixCheck = 1;
constexpr std::size_t kSaveCheck = 2;

struct SettingKey {
  std::string_view key;
  int XerUdfSettings::*member;
  int fallback;
};

// In the order OK writes them.
constexpr std::array kSettingKeys{
    SettingKey{"DurDistribution", &XerUdfSettings::DurDistribution, 1},
    SettingKey{"DurMin", &XerUdfSettings::DurMin, -1},
    SettingKey{"DurML", &XerUdfSettings::DurML, -1},
    SettingKey{"DurMax", &XerUdfSettings::DurMax, -1},
    SettingKey{"TaskFunc", &XerUdfSettings::TaskFunc, -1},
    SettingKey{"Correlation", &XerUdfSettings::Correlation, -1},
    SettingKey{"Exists", &XerUdfSettings::Exists, -1},
    SettingKey{"ProbTasks", &XerUdfSettings::ProbTasks, -1},
    SettingKey{"Days", &XerUdfSettings::Days, 1},
    SettingKey{"Prefix", &XerUdfSettings::Prefix, 0},
};
// Prefix has to stay the last row of kSettingKeys: AcceptXerUdfMappings uses this index to leave
// it out of a save.
constexpr std::size_t kPrefixKey = kSettingKeys.size() - 1;

// The setting each list fills.
constexpr std::array<int XerUdfSettings::*, kXerUdfListCount> kListSettings{
    &XerUdfSettings::DurMin,      &XerUdfSettings::DurML,  &XerUdfSettings::DurMax,   &XerUdfSettings::TaskFunc,
    &XerUdfSettings::Correlation, &XerUdfSettings::Exists, &XerUdfSettings::ProbTasks};

constexpr std::array<std::string_view, kXerUdfListCount> kListLabels{
    "Task, Minimum Duration", "Task, Most Likely Duration", "Task, Maximum Duration", "---> Task, Duration Function",
    "---> Task, Duration Correlation", "---> Task Exists", "---> Task, Probabilistic Branch"};

bool IsTextOnlyList(int list) {
  return list == kXerUdfFunction || list == kXerUdfCorrelation || list == kXerUdfBranch;
}

}  // namespace

XerUdfSettings ReadXerUdfSettings(const ApplicationContext& context) {
  XerUdfSettings settings;
  // Without a profile the initialisers of XerUdfSettings stand; they equal the fallbacks above, so
  // change both together.
  if (const Profile* profile = context.GetProfile())
    for (const SettingKey& key : kSettingKeys)
      settings.*key.member = profile->GetProfileInt(kXerUdfSection, key.key, key.fallback);
  return settings;
}

// Expects choice.settings to be loaded already, because the prefix state and each list's selection
// are derived from it.
void OpenXerUdfMappings(XerTableAccess& file, int listedProjectCount, XerUdfMappingChoice& choice) {
  choice.listedProjectCount = listedProjectCount;
  if (listedProjectCount > 1) {
    choice.prefixEnabled = false;
    choice.settings.Prefix = 1;
  } else if (listedProjectCount == 0) {
    choice.prefixEnabled = true;
    choice.settings.Prefix = 0;
  } else {
    choice.prefixEnabled = true;
    choice.settings.Prefix = choice.settings.Prefix != 0 ? 1 : 0;
  }
  for (auto& list : choice.lists) list.clear();
  // The number -1 matches an unmapped setting, so that setting selects this row. The minimum and
  // maximum lists get no such row and open with nothing selected.
  choice.lists[kXerUdfMostLikely].push_back({LoadResString(kStrRemainingDuration), -1});
  for (int list : {kXerUdfFunction, kXerUdfCorrelation, kXerUdfExists, kXerUdfBranch})
    choice.lists[static_cast<std::size_t>(list)].push_back({LoadResString(kStrNothing), -1});
  if (file.SeekXERTable(kXerTableUdfType)) {
    file.ReadXERFieldNames();
    while (file.ReadXERRecord()) {
      if (file.GetRawXERValue("table_name") != "TASK") continue;
      const XerUdfEntry entry{std::string(file.GetRawXERValue("udf_type_label")),
                              XerIdentifier(file.GetRawXERValue("udf_type_id"))};
      const bool text = file.GetRawXERValue("logical_data_type") == "FT_TEXT";
      // A text field lands in all seven lists, any other type in four: minimum, most likely,
      // maximum and exists.
      for (int list = 0; list < kXerUdfListCount; ++list)
        if (text || !IsTextOnlyList(list)) choice.lists[static_cast<std::size_t>(list)].push_back(entry);
    }
  }
  for (std::size_t list = 0; list < choice.lists.size(); ++list) {
    auto& entries = choice.lists[list];
    // Sorting comes before the search because the selection is a position in the sorted list. The
    // -1 rows are sorted in by label too, and equal labels keep file order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const XerUdfEntry& a, const XerUdfEntry& b) { return CompareNoCase(a.label, b.label) < 0; });
    const int wanted = choice.settings.*kListSettings[list];
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const XerUdfEntry& e) { return e.number == wanted; });
    // A stored id that this file lacks gives -1, which AcceptXerUdfMappings skips. With DurMin at
    // 412 and no field 412, DurMin is still 412 after OK unless the user picks another entry.
    choice.selected[list] = found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
  }
  choice.saveAsDefault = false;
}

void AcceptXerUdfMappings(ApplicationContext& context, XerUdfMappingChoice& choice) {
  for (std::size_t list = 0; list < choice.lists.size(); ++list) {
    const int selected = choice.selected[list];
    if (selected >= 0 && selected < static_cast<int>(choice.lists[list].size()))
      choice.settings.*kListSettings[list] = choice.lists[list][static_cast<std::size_t>(selected)].number;
  }
  Profile* profile = context.GetProfile();
  // The settings in choice are already updated here, so the import uses them even when nothing is
  // saved.
  if (choice.mode == 0 || !choice.saveAsDefault || profile == nullptr) return;
  for (std::size_t k = 0; k < kSettingKeys.size(); ++k) {
    // With any other project count OpenXerUdfMappings set Prefix itself, and writing it would
    // replace the stored preference.
    if (k == kPrefixKey && choice.listedProjectCount != 1) continue;
    profile->WriteProfileInt(kXerUdfSection, kSettingKeys[k].key, choice.settings.*kSettingKeys[k].member);
  }
}

void CancelXerUdfMappings(XerUdfMappingChoice& choice) {
  // Only the seven field settings are reset; DurDistribution, Days and Prefix keep the values they
  // had on opening.
  for (int XerUdfSettings::*member : kListSettings) choice.settings.*member = -1;
}

ChoicePromptRequest MakeXerUdfRequest(const XerUdfMappingChoice& choice) {
  ChoicePromptRequest request;
  request.dialogId = kXerUdfMappingDialog;
  request.caption = std::string(kCaption);
  const bool distribution = choice.settings.DurDistribution != 0;
  for (std::size_t list = 0; list < choice.lists.size(); ++list) {
    // The three duration lists are enabled only with a distribution; the lists after kXerUdfMax
    // always are.
    ChoiceGroup group{std::string(kListLabels[list]), {}, choice.selected[list],
                      list > static_cast<std::size_t>(kXerUdfMax) || distribution};
    for (const XerUdfEntry& entry : choice.lists[list]) group.options.push_back(entry.label);
    request.groups.push_back(std::move(group));
  }
  // The flag becomes an option index: Days 1 selects option 0, Days 0 selects option 1.
  // TakeXerUdfAnswer turns it back.
  request.groups.push_back({"Varendel values have been entered in:", {"Days", "Hours"}, choice.settings.Days != 0 ? 0 : 1, true});
  request.checks.push_back({"Create Distribution", distribution, true});
  request.checks.push_back({"Prefix Task ID with project name", choice.settings.Prefix != 0, choice.prefixEnabled});
  request.checks.push_back({choice.mode != 0 ? LoadResString(kStrSetAsDefault) : "Show this DIALOGEX when importing a project",
                            choice.saveAsDefault, true});
  request.defaultResult = kChoicePromptOk;
  return request;
}

// Each part is checked against the answer's size, so a shorter answer leaves the remaining choices
// as they were.
void TakeXerUdfAnswer(const ChoicePromptAnswer& answer, XerUdfMappingChoice& choice) {
  for (std::size_t list = 0; list < choice.lists.size() && list < answer.selections.size(); ++list)
    choice.selected[list] = answer.selections[list];
  if (answer.selections.size() > kUnitGroup) choice.settings.Days = answer.selections[kUnitGroup] == 0 ? 1 : 0;
  if (answer.checks.size() > kDistributionCheck) choice.settings.DurDistribution = answer.checks[kDistributionCheck] ? 1 : 0;
  // A disabled box is ignored, which keeps the 1 forced for several projects whatever the answer
  // holds.
  if (answer.checks.size() > kPrefixCheck && choice.prefixEnabled) choice.settings.Prefix = answer.checks[kPrefixCheck] ? 1 : 0;
  if (answer.checks.size() > kSaveCheck) choice.saveAsDefault = answer.checks[kSaveCheck];
}

XerUdfSettings AskXerUdfMappings(ApplicationContext& context, XerTableAccess& file, int listedProjectCount) {
  XerUdfMappingChoice choice;
  choice.settings = ReadXerUdfSettings(context);
  OpenXerUdfMappings(file, listedProjectCount, choice);
  const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakeXerUdfRequest(choice));
  // Any result other than OK counts as Cancel.
  if (answer.result == kChoicePromptOk) {
    TakeXerUdfAnswer(answer, choice);
    AcceptXerUdfMappings(context, choice);
  } else {
    CancelXerUdfMappings(choice);
  }
  return choice.settings;
}

}  // namespace quel
