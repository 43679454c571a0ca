/*
 * Translates between the mapping settings and a general choice prompt, in both directions. Map
 * rows are sorted into lists by kind, the lists and settings become groups, checks and edits, and
 * the answer is read back by position. The order in which a request is filled must therefore agree
 * with the group, check and edit indices used for reading. A selection is a position in a list,
 * while a setting holds a map row number or -1, so the same unchanged lists must serve both
 * directions.
 */
#include "exchange/msp_xml/msp_mapping_pages.h"

#include <algorithm>
#include <charconv>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/string_ids.h"

namespace quel {
namespace {

// The first entry of every list: no row.
constexpr std::string_view kMspNoRow = "||TEXT|<nothing>";
// Sub-units per day of Day, Hour and Quarter Hour.
constexpr std::array kMspSubUnitsPerDay{1, 24, 96};

// Hands out a reference so that one switch serves reading and writing alike. An unlisted number
// ends at costFunc, so callers must stay below kMspListCount.
int& SettingOfMspList(MspMappingSettings& s, int list) {
  switch (list) {
    case kMspListDurMin: return s.durMin;
    case kMspListDurMl: return s.durMl;
    case kMspListDurMax: return s.durMax;
    case kMspListDurFunc: return s.durFunc;
    case kMspListDurCorr: return s.durCorr;
    case kMspListProbExist: return s.probExist;
    case kMspListProbBranch: return s.probBranch;
    case kMspListCostMin: return s.costMin;
    case kMspListCostMl: return s.costMl;
    case kMspListCostMax: return s.costMax;
    default: return s.costFunc;
  }
}

// Tokens 2 and 3, counted from 0, hold the kind and the label. One row may enter several lists: a
// NUM row goes into the three cost lists and into kMspListProbExist, a TEXT row into four others.
// Rows of further kinds are offered nowhere.
void OfferMspRow(MspMappingLists& lists, std::string_view rowText, int row) {
  const std::string kind = GetToken(rowText, 2, U'|');
  const std::string label = GetToken(rowText, 3, U'|');
  const auto add = [&](int list, std::string text) { lists[static_cast<std::size_t>(list)].push_back({std::move(text), row}); };
  // The entry for no row is of kind TEXT, so the text lists receive it through the test further
  // down. These two lists take other kinds and need it added by hand.
  if (row < 0) {
    add(kMspListDurMl, LoadResString(kStrRemainingDuration));
    add(kMspListProbExist, label);
  } else if (kind == "DUR") {
    for (int list : {kMspListDurMin, kMspListDurMl, kMspListDurMax}) add(list, label);
  }
  if (kind == "COST" || kind == "NUM")
    for (int list : {kMspListCostMin, kMspListCostMl, kMspListCostMax}) add(list, label);
  if (kind == "TEXT")
    for (int list : {kMspListDurFunc, kMspListDurCorr, kMspListCostFunc, kMspListProbBranch}) add(list, label);
  if (kind == "NUM") add(kMspListProbExist, label);
}

// The first part is the group's label and the rest are its options: "Unit#Day#Hour" gives the
// label "Unit" with options 0 and 1. An empty string leaves a group without options.
ChoiceGroup MspHashGroup(unsigned int stringId, int selected) {
  StringArray tokens;
  SplitTokens(tokens, LoadResString(stringId), U'#');
  ChoiceGroup group;
  if (!tokens.empty()) group.label = tokens.front();
  group.options.assign(tokens.begin() + (tokens.empty() ? 0 : 1), tokens.end());
  group.selected = selected;
  return group;
}

// 24 gives 1 and 96 gives 2; an unknown value falls back to the first unit, one per day.
int MspUnitIndex(int subUnitsPerDay) {
  for (std::size_t i = 0; i < kMspSubUnitsPerDay.size(); ++i)
    if (kMspSubUnitsPerDay[i] == subUnitsPerDay) return static_cast<int>(i);
  return 0;
}

// The unique-ID storage list: the number rows, without the "none" entry.
std::vector<MspMappingEntry> MspUniqueIdEntries(const MspMappingLists& lists) {
  // Leaving out the entry for no row shifts the positions against the full list: with rows -1, 4
  // and 9, position 0 here means row 4. Request and answer must both use this shortened list.
  std::vector<MspMappingEntry> entries;
  for (const MspMappingEntry& entry : lists[kMspListProbExist])
    if (entry.row >= 0) entries.push_back(entry);
  return entries;
}

bool FileImportRequest(const MspMappingsChoice& choice) { return choice.scope.fileImport; }

}  // namespace

// Keeps the stored order and the first of any duplicates. A constant without a label among the
// candidates is dropped.
std::vector<long> PreselectMspUserFields(const std::vector<long>& stored, const MspUserFieldCandidates& candidates) {
  std::vector<long> chosen;
  for (long constant : stored)
    if (!candidates.Label(constant).empty() && std::find(chosen.begin(), chosen.end(), constant) == chosen.end())
      chosen.push_back(constant);
  return chosen;
}

// Writes positions in the candidates' order, not the constants themselves. With the order 500,
// 600, 700, the choice 700, 500 becomes "2,0". ParseMspChosenFields reverses this and needs the
// same candidates to do so.
std::string MspChosenFieldsText(const std::vector<long>& chosen, const MspUserFieldCandidates& candidates) {
  const std::vector<long> order = candidates.Ordered();
  std::string text;
  for (long constant : chosen) {
    const auto it = std::find(order.begin(), order.end(), constant);
    if (it == order.end()) continue;
    if (!text.empty()) text += ',';
    text += std::to_string(it - order.begin());
  }
  return text;
}

std::vector<long> ParseMspChosenFields(std::string_view text, const MspUserFieldCandidates& candidates) {
  const std::vector<long> order = candidates.Ordered();
  std::vector<long> chosen;
  StringArray parts;
  SplitTokens(parts, text, U',');
  for (const std::string& part : parts) {
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
    // A part counts only if it is a number from end to end and lies within the candidates. With
    // three candidates, "x,1,1,9" yields just the second one: the repeat is dropped by the next
    // test.
    if (error != std::errc() || end != part.data() + part.size() || index >= order.size()) continue;
    if (std::find(chosen.begin(), chosen.end(), order[index]) == chosen.end()) chosen.push_back(order[index]);
  }
  return chosen;
}

// Relies on the numbering of the lists: those for durations first, then those for probabilities,
// then the costs. A list inserted elsewhere would be assigned to the wrong page.
MspMappingPage PageOfMspList(int list) {
  if (list <= kMspListDurCorr) return MspMappingPage::Tasks;
  if (list <= kMspListProbBranch) return MspMappingPage::Probabilistic;
  return MspMappingPage::ResourcesAndCosts;
}

MspMappingLists BuildMspMappingLists(const std::vector<std::string>& rows, int fields) {
  MspMappingLists lists;
  OfferMspRow(lists, kMspNoRow, -1);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // A skipped row still uses up its number, because entries carry the position in the full list.
    // If row 3 is malformed, the next one remains row 4 and stored settings keep their meaning.
    if (CountTokens(rows[row], U'|') != fields) continue;
    OfferMspRow(lists, rows[row], static_cast<int>(row));
  }
  return lists;
}

// For entries with rows -1, 2 and 7, row 7 is found at position 2. A setting whose row is not
// offered in this list gives -1, which the prompt takes as no selection.
int FindMspMappingEntry(const std::vector<MspMappingEntry>& list, int row) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].row == row) return static_cast<int>(i);
  return -1;
}

namespace {

// The file import's own controls: the unique-ID storage and the user
// fields as groups, the task ID prefix as a check, the elapsed mark and the
// chosen fields as edits.
void AddMspFileImportPages(const MspMappingsChoice& choice, ChoicePromptRequest& request) {
  // Task IDs of a master project always carry the project name.
  const MspMappingSettings& settings = choice.settings;
  const bool master = choice.masterProject;
  // Changes a group that the caller has already added, so these pages can only be appended after
  // the common groups.
  if (master) {
    request.groups[static_cast<std::size_t>(kMspGroupTaskIds)].selected = 0;
    request.groups[static_cast<std::size_t>(kMspGroupTaskIds)].optionEnabled = {true, false};
  }
  ChoiceGroup uniqueId;
  uniqueId.label = LoadResString(kStrMspUniqueIdGroup);
  const std::vector<MspMappingEntry> uniqueIdEntries = MspUniqueIdEntries(choice.lists);
  for (const MspMappingEntry& entry : uniqueIdEntries) uniqueId.options.push_back(entry.label);
  uniqueId.selected = FindMspMappingEntry(uniqueIdEntries, settings.uniqueId);
  uniqueId.enabled = master;  // shown only for a master project
  request.groups.push_back(std::move(uniqueId));
  ChoiceGroup userFields;
  userFields.label = GetHashToken(LoadResString(kStrMspMappingTabs), 4);
  for (long constant : choice.candidates.Ordered()) userFields.options.push_back(choice.candidates.Label(constant));
  // A group has room for one selection, but several user fields may be chosen. The choice
  // therefore travels as text in the last edit, and this group only supplies the labels.
  userFields.selected = -1;
  // Copied before the group is moved away, because the edit further down needs the label too.
  const std::string userFieldsLabel = userFields.label;
  request.groups.push_back(std::move(userFields));
  // For a master project the check is set whatever the stored setting says, and reading the answer
  // forces the same value again.
  request.checks.push_back({LoadResString(kStrMspProjectPrefix), master || settings.projectPrefix != 0, !master});
  request.edits.push_back({LoadResString(kStrMspElapsedGroup), settings.elapsedChar, true});
  request.edits.push_back(
      {userFieldsLabel, MspChosenFieldsText(choice.chosenUserFields, choice.candidates), true});
}

}  // namespace

ChoicePromptRequest MakeMspMappingsRequest(const MspMappingsChoice& choice) {
  // A local copy, since SettingOfMspList needs settings it could change while the choice is
  // constant.
  MspMappingSettings settings = choice.settings;
  ChoicePromptRequest request;
  request.dialogId = kMspMappingsDialogId;
  request.caption = LoadResString(kStrMspMappingsCaption);
  request.text = LoadResString(kStrMspMappingsIntro);
  const std::string labels = LoadResString(kStrMspMappingListLabels);
  // The lists come first, so the group number equals the list number; the answer is read back on
  // that assumption.
  for (int list = 0; list < kMspListCount; ++list) {
    ChoiceGroup group;
    group.label = GetHashToken(labels, list);
    for (const MspMappingEntry& entry : choice.lists[static_cast<std::size_t>(list)]) group.options.push_back(entry.label);
    group.selected = FindMspMappingEntry(choice.lists[static_cast<std::size_t>(list)], SettingOfMspList(settings, list));
    // The lists up to kMspListDurMax depend on the duration distribution and the three cost lists
    // on the fixed cost setting. The others stay enabled.
    const bool distribution = list <= kMspListDurMax ? settings.durDistribution != 0 : true;
    const bool costDistribution = list >= kMspListCostMin && list <= kMspListCostMax ? settings.createFixedCost != 0 : true;
    group.enabled = distribution && costDistribution;
    request.groups.push_back(std::move(group));
  }
  request.groups.push_back(MspHashGroup(kStrMspMappingUnits, MspUnitIndex(settings.lastPlanningUnit)));
  request.groups.push_back(MspHashGroup(kStrMspMappingTaskIds, settings.uniqueIdAsTaskName != 0 ? 1 : 0));
  request.groups.push_back(MspHashGroup(kStrMspMappingResources, settings.costRes != 0 ? 1 : 0));
  // Values other than 0 and 1 show no selection. The answer stores the selection as it is, so that
  // state comes back as -1.
  ChoiceGroup loading = MspHashGroup(kStrMspMappingLoading, settings.costDefType == 1 ? 1 : settings.costDefType == 0 ? 0 : -1);
  loading.enabled = settings.costRes != 0;
  request.groups.push_back(std::move(loading));
  const std::string checks = LoadResString(kStrMspMappingChecks);
  request.checks = {{GetHashToken(checks, 0), settings.durDistribution != 0},
                    {GetHashToken(checks, 1), settings.createFixedCost != 0},
                    {GetHashToken(checks, 2), settings.importResCal != 0},
                    {GetHashToken(checks, 3), settings.showImportLog != 0},
                    {LoadResString(choice.forImport ? kStrMspMappingRemember : kStrMspShowMappingDialog), choice.box}};
  // Hours per day can be edited only with the day as planning unit, which is also the case in
  // which the answer's hours are checked.
  request.edits = {{LoadResString(kStrMspHoursPerDay), choice.hoursPerDayText, settings.lastPlanningUnit == 1},
                   {"Workspace template", settings.workspace, true}};
  if (FileImportRequest(choice)) AddMspFileImportPages(choice, request);
  request.defaultResult = kChoicePromptOk;
  return request;
}

MspMappingsProblem CheckMspMappingsAnswer(const ChoicePromptAnswer& answer) {
  const auto selection = [&](int group) {
    return group < static_cast<int>(answer.selections.size()) ? answer.selections[static_cast<std::size_t>(group)] : -1;
  };
  const int unit = selection(kMspGroupUnits);
  // Day is position 0, and a missing selection is treated like it. Then the hours must lie between
  // 1 and 24: "7.5" passes, "0.5" and an answer without texts do not. With the finer units the
  // hours are not tested.
  if (unit <= 0 || unit >= static_cast<int>(kMspSubUnitsPerDay.size())) {
    const double hours = answer.texts.empty() ? 0 : ParseDoublePrefix(answer.texts.front());
    if (hours < 1 || hours > 24) return {kStrHoursRange, MspMappingPage::General, -1};
  }
  // A check missing from the answer counts as cleared, so a short answer skips the tests of the
  // two lists.
  const bool distribution = kMspCheckDistribution < static_cast<int>(answer.checks.size()) &&
                            answer.checks[static_cast<std::size_t>(kMspCheckDistribution)];
  // The minimum and maximum lists have no "none" entry: no selection is no row.
  if (distribution && selection(kMspListDurMin) < 0) return {kStrMspNoMinimumDuration, MspMappingPage::Tasks, kMspListDurMin};
  if (distribution && selection(kMspListDurMax) < 0) return {kStrMspNoMaximumDuration, MspMappingPage::Tasks, kMspListDurMax};
  return {};
}

MspMappingsProblem TakeMspMappingsAnswer(const ChoicePromptAnswer& answer, MspMappingsChoice& choice) {
  // Checked before anything is written, so a rejected answer leaves the whole choice as it was.
  if (const MspMappingsProblem problem = CheckMspMappingsAnswer(answer)) return problem;
  MspMappingSettings& settings = choice.settings;
  const auto selection = [&](int group) {
    return group < static_cast<int>(answer.selections.size()) ? answer.selections[static_cast<std::size_t>(group)] : -1;
  };
  const auto checked = [&](int check) {
    return check < static_cast<int>(answer.checks.size()) && answer.checks[static_cast<std::size_t>(check)];
  };
  const int unit = selection(kMspGroupUnits);
  // Without a valid selection the earlier unit stays.
  if (unit >= 0 && unit < static_cast<int>(kMspSubUnitsPerDay.size()))
    settings.lastPlanningUnit = kMspSubUnitsPerDay[static_cast<std::size_t>(unit)];
  if (!answer.texts.empty()) choice.hoursPerDayText = answer.texts.front();
  // An emptied workspace keeps the stored one.
  if (answer.texts.size() > 1 && !answer.texts[1].empty()) settings.workspace = answer.texts[1];
  for (int list = 0; list < kMspListCount; ++list) {
    const auto& entries = choice.lists[static_cast<std::size_t>(list)];
    const int chosen = selection(list);
    // Translates the position back into a map row. With entries for rows -1, 2 and 7, selection 2
    // stores 7; no selection or one beyond the list stores -1.
    SettingOfMspList(settings, list) =
        chosen >= 0 && chosen < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(chosen)].row : -1;
  }
  settings.durDistribution = checked(kMspCheckDistribution) ? 1 : 0;
  settings.createFixedCost = checked(kMspCheckCostDistribution) ? 1 : 0;
  settings.importResCal = checked(kMspCheckResourceCalendars) ? 1 : 0;
  settings.showImportLog = checked(kMspCheckShowLog) ? 1 : 0;
  choice.box = checked(kMspCheckRemember);
  settings.uniqueIdAsTaskName = selection(kMspGroupTaskIds) == 1 ? 1 : 0;
  settings.costRes = selection(kMspGroupResources) == 1 ? 1 : 0;
  settings.costDefType = selection(kMspGroupLoading);
  // The additional groups and edits exist only in a file import's request. For other scopes these
  // settings keep their earlier values instead of being reset by missing answers.
  if (choice.scope.fileImport) {
    const std::vector<MspMappingEntry> uniqueIdEntries = MspUniqueIdEntries(choice.lists);
    const int uniqueId = selection(kMspGroupUniqueId);
    settings.uniqueId = uniqueId >= 0 && uniqueId < static_cast<int>(uniqueIdEntries.size())
                            ? uniqueIdEntries[static_cast<std::size_t>(uniqueId)].row
                            : -1;
    const bool master = choice.masterProject;
    settings.projectPrefix = master || checked(kMspCheckProjectPrefix) ? 1 : 0;
    // Has to follow the general assignment above, which it overrides.
    if (master) settings.uniqueIdAsTaskName = 0;
    // Unlike the workspace, an emptied mark is taken over as empty.
    if (answer.texts.size() > static_cast<std::size_t>(kMspEditElapsedChar))
      settings.elapsedChar = answer.texts[static_cast<std::size_t>(kMspEditElapsedChar)];
    // The positions in the text refer to the candidates the request was built from, so these must
    // not change while the dialog is open.
    if (answer.texts.size() > static_cast<std::size_t>(kMspEditUserFields))
      choice.chosenUserFields =
          ParseMspChosenFields(answer.texts[static_cast<std::size_t>(kMspEditUserFields)], choice.candidates);
  }
  return {};
}

}  // namespace quel
