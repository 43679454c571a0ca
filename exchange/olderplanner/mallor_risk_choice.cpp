/*
 * Lets the user choose which activity codes and data items supply the risk values, and remembers
 * the answer in the profile. AskMallorRiskData runs the whole exchange: it opens a choice from the
 * titles, items and profile, turns it into a prompt request, takes the answer back and checks it,
 * and repeats until the check passes or the user cancels. Lists, labels, profile keys and prompt
 * groups share one numbering, so a list's number must mean the same in each of them. An entry's
 * position serves the prompt, while its source number is what the import receives.
 */
#include "exchange/olderplanner/mallor_risk_choice.h"

#include <algorithm>
#include <fstream>
#include <utility>

#include "core/app/choice_prompt.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "exchange/olderplanner/mallor_records.h"
#include "exchange/string_ids.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

constexpr std::string_view kMallorSection = "Mallor";
// This key and the workspace key are used as they stand and so are shared by the projects; the
// other keys get the project in front. Saved profiles hold these spellings, so a changed key no
// longer finds its old value.
constexpr std::string_view kCreateWbsKey = "CreatWBS";
constexpr std::string_view kWorkspaceKey = "MallorWorkSpace";
constexpr std::string_view kImportResourcesKey = "RESES";
constexpr std::string_view kNoResourcesKey = "NORES";
constexpr std::string_view kMallorWorkspaceName = "Mallor.wkspc";
// Items are numbered from 100 so that they stay apart from the titled codes, which run from 1 to
// 20. The item at index 2 has source 102.
constexpr int kFirstItemSource = 100;

struct ListKey {
  std::string_view key;
  std::string_view fallback;
};
// The position in this table is the list number, so the rows must follow the list constants. A
// fallback such as "OPTD" finds an entry like "OPTD - Duration" by its beginning; an empty one
// selects the "nothing" entry.
constexpr std::array<ListKey, kMallorRiskListCount> kListKeys{{{"OPTD", "OPTD"},
                                                              {"MOST", "MOST"},
                                                              {"PESS", "PESS"},
                                                              {"DIST", "DIST"},
                                                              {"CORR", "CORR"},
                                                              {"EXIS", ""},
                                                              {"BRCH", "BRCH"},
                                                              {"CMIN", ""},
                                                              {"CML", ""},
                                                              {"CMAX", ""},
                                                              {"CTYPE", ""}}};

// Groups of the request after the lists; checks; edits.
constexpr std::size_t kCostModeGroup = kMallorRiskListCount;
// These indexes must follow the order in which MakeMallorRiskRequest adds its checks and edits,
// because TakeMallorRiskAnswer reads the answer by them.
constexpr std::size_t kCreateWbsCheck = 0;
constexpr std::size_t kRememberCheck = 1;
constexpr std::size_t kWorkspaceEdit = 0;

// Relies on the cost lists having consecutive numbers, from the minimum to the type.
bool IsCostList(int list) { return list >= kMallorCostMin && list <= kMallorCostType; }

std::string ProjectKey(const MallorRiskDataChoice& choice, std::string_view key) {
  return choice.project + std::string(key);
}

// A selection of -1 or past the entries counts as no source, so callers need not test the index
// themselves.
int SelectedSource(const MallorRiskDataChoice& choice, int list) {
  const int entry = choice.selected[static_cast<std::size_t>(list)];
  return entry >= 0 && entry < static_cast<int>(choice.entries.size())
             ? choice.entries[static_cast<std::size_t>(entry)].source
             : kMallorNoSource;
}

// A workspace that cannot be read is replaced by the program's own.
std::string ShownWorkspace(const ApplicationContext& context, const std::string& path) {
  // Opening the file is the test: an existing file that cannot be opened for reading is replaced
  // too.
  if (!path.empty() && std::ifstream(path).is_open()) return path;
  return (context.m_strProgramFolder / "Others" / kMallorWorkspaceName).string();
}

// Token numbers are places in the resource strings and skip some on purpose of the layout there.
// Tokens 0 and 1 of the cost string, for example, label the cost mode options in
// MakeMallorRiskRequest.
std::vector<std::string> ListLabels() {
  std::vector<std::string> labels(kMallorRiskListCount);
  const std::string tasks = LoadResString(kStrMallorRiskTaskLabels);
  const std::string costs = LoadResString(kStrMallorRiskCostLabels);
  const std::string probabilistic = LoadResString(kStrMallorRiskProbLabels);
  labels[kMallorOptimistic] = GetHashToken(tasks, 1);
  labels[kMallorMostLikely] = GetHashToken(tasks, 2);
  labels[kMallorPessimistic] = GetHashToken(tasks, 3);
  labels[kMallorDistribution] = GetHashToken(tasks, 4);
  labels[kMallorCorrelation] = GetHashToken(tasks, 6);
  labels[kMallorExistence] = GetHashToken(probabilistic, 1);
  labels[kMallorBranching] = GetHashToken(probabilistic, 3);
  labels[kMallorCostMin] = GetHashToken(costs, 3);
  labels[kMallorCostMostLikely] = GetHashToken(costs, 4);
  labels[kMallorCostMax] = GetHashToken(costs, 5);
  labels[kMallorCostType] = GetHashToken(costs, 6);
  return labels;
}

}  // namespace

int MallorRiskListPage(int list) {
  if (IsCostList(list)) return 1;
  return list == kMallorExistence || list == kMallorBranching ? 2 : 0;
}

// Offers one entry per titled code and one per item, together with the "nothing" entry. Title
// records that hold a mere value of a code are left out. An item's source is built from its index,
// so whoever resolves it needs the same list in the same order.
std::vector<MallorSourceEntry> MallorSourceEntries(const std::vector<CMallorTTL>& titles, const MallorCDIList& items) {
  std::vector<MallorSourceEntry> entries;
  entries.push_back({LoadResString(kStrNothing), kMallorNoSource});
  for (const CMallorTTL& title : titles) {
    if (title.title) entries.push_back({title.value + " - " + title.description, title.codeNumber});
  }
  for (std::size_t k = 0; k < items.size(); ++k) {
    entries.push_back({items[k].code + " - " + items[k].description, kFirstItemSource + static_cast<int>(k)});
  }
  // The "nothing" entry is sorted in with the rest, so its index is not fixed and has to be
  // searched for. The stable sort keeps entries with equal text in the order they were added.
  std::stable_sort(entries.begin(), entries.end(), [](const MallorSourceEntry& a, const MallorSourceEntry& b) {
    return CompareNoCase(a.text, b.text) < 0;
  });
  return entries;
}

// Compares without regard to case. A full match wins even when an earlier entry merely begins with
// the stored text; failing that, the first such beginning is taken. Empty text stands for the
// "nothing" entry, and -1 means that nothing matched.
int FindMallorSourceEntry(const std::vector<MallorSourceEntry>& entries, std::string_view stored) {
  const std::string wanted = MakeLower(stored);
  int prefixed = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (stored.empty() ? entries[i].source == kMallorNoSource : MakeLower(entries[i].text) == wanted) {
      return static_cast<int>(i);
    }
    if (prefixed < 0 && !stored.empty() && MakeLower(entries[i].text).starts_with(wanted)) prefixed = static_cast<int>(i);
  }
  return prefixed;
}

// Starts from a fresh choice, so no selection of an earlier project carries over. Without a
// profile the built-in fallbacks apply: resources are imported and the WBS is created.
void OpenMallorRiskData(const ApplicationContext& context, const std::vector<CMallorTTL>& titles,
                        const MallorCDIList& items, std::string project, MallorRiskDataChoice& choice) {
  choice = MallorRiskDataChoice{};
  choice.project = std::move(project);
  choice.entries = MallorSourceEntries(titles, items);
  const int nothing = FindMallorSourceEntry(choice.entries, "");
  const Profile* profile = context.GetProfile();
  for (std::size_t list = 0; list < kListKeys.size(); ++list) {
    const std::string stored =
        profile != nullptr
            ? profile->GetProfileString(kMallorSection, ProjectKey(choice, kListKeys[list].key), kListKeys[list].fallback)
            : std::string(kListKeys[list].fallback);
    const int entry = FindMallorSourceEntry(choice.entries, stored);
    // A stored text that fits no entry, perhaps because this project lacks that code, falls back
    // to "nothing" instead of leaving the list without a selection.
    choice.selected[list] = entry >= 0 ? entry : nothing;
  }
  const int importResources =
      profile != nullptr ? profile->GetProfileInt(kMallorSection, ProjectKey(choice, kImportResourcesKey), 1) : 1;
  choice.importResources = importResources != 0;
  // Triangles count only while resources are not imported, so the two are never both set here.
  // Both can be off, which the prompt shows as no mode selected.
  choice.createTriangles = !choice.importResources && profile != nullptr &&
                           profile->GetProfileInt(kMallorSection, ProjectKey(choice, kNoResourcesKey), 0) != 0;
  choice.results.createWbs = profile == nullptr || profile->GetProfileInt(kMallorSection, kCreateWbsKey, 1) != 0;
  choice.results.workspace =
      ShownWorkspace(context, profile != nullptr ? profile->GetProfileString(kMallorSection, kWorkspaceKey, "") : "");
}

// Reports the first problem found, with the list it concerns; message 0 means that the choice can
// be accepted. The optimistic and pessimistic durations are required, while the most likely one
// may stay empty.
MallorRiskCheck CheckMallorRiskData(const MallorRiskDataChoice& choice) {
  MallorRiskCheck check;
  for (const auto& [list, word] : {std::pair{kMallorOptimistic, kStrMallorOptimistic},
                                   std::pair{kMallorPessimistic, kStrMallorPessimistic}}) {
    if (SelectedSource(choice, list) == kMallorNoSource) {
      check.message = kStrMallorSelectDuration;
      check.text = Format(LoadResString(kStrMallorSelectDuration), LoadResString(word));
      check.list = list;
      return check;
    }
  }
  if (choice.importResources || !choice.createTriangles) return check;
  // The three cost values go together: none or all of them pass. With minimum and maximum chosen
  // but no most likely cost, `missing` names the most likely list. The cost type is not part of
  // the test.
  int missing = -1;
  bool any = false;
  for (const int list : {kMallorCostMin, kMallorCostMostLikely, kMallorCostMax}) {
    if (SelectedSource(choice, list) != kMallorNoSource) {
      any = true;
    } else if (missing < 0) {
      missing = list;
    }
  }
  if (any && missing >= 0) {
    check.message = kStrMallorSelectCosts;
    check.text = LoadResString(kStrMallorSelectCosts);
    check.list = missing;
  }
  return check;
}

// Applies the same check to a bare prompt answer, for a caller that has the request but no choice.
// The entries are rebuilt from the first group alone, which is enough because the lists all offer
// the same options.
MallorRiskCheck CheckMallorRiskAnswer(const ChoicePromptRequest& request, const ChoicePromptAnswer& answer) {
  MallorRiskDataChoice choice;
  // Only whether an entry is "<nothing>" matters to the check.
  const std::string nothing = LoadResString(kStrNothing);
  if (!request.groups.empty()) {
    for (const std::string& option : request.groups.front().options) {
      // Source 0 merely marks an entry as something other than "nothing"; the real source is
      // unknown here and must not be passed on.
      choice.entries.push_back({option, option == nothing ? kMallorNoSource : 0});
    }
  }
  TakeMallorRiskAnswer(answer, choice);
  return CheckMallorRiskData(choice);
}

// Call it after CheckMallorRiskData has passed, since it does not check again. The results are
// filled before the profile is touched, so they are complete even when there is no profile.
void AcceptMallorRiskData(ApplicationContext& context, MallorRiskDataChoice& choice) {
  MallorRiskChoices& results = choice.results;
  for (int list = 0; list < kMallorRiskListCount; ++list) {
    if (!IsCostList(list)) results.sources[static_cast<std::size_t>(list)] = SelectedSource(choice, list);
  }
  results.costMode = 0;
  // The cost sources are set only in triangle mode. In mode 0 they keep what the results held
  // before, so read costMode first.
  if (!choice.importResources && choice.createTriangles) {
    results.costMode = 1;
    for (int list = kMallorCostMin; list <= kMallorCostType; ++list) {
      results.sources[static_cast<std::size_t>(list)] = SelectedSource(choice, list);
    }
  }
  Profile* profile = context.GetProfile();
  if (profile == nullptr) return;
  // The remember check governs the project's own keys; the WBS and workspace settings below are
  // written either way. Saving the entry's text rather than its index lets FindMallorSourceEntry
  // find it again after the entries have changed their order.
  if (choice.remember) {
    for (std::size_t list = 0; list < kListKeys.size(); ++list) {
      const int entry = choice.selected[list];
      const std::string text = entry >= 0 && entry < static_cast<int>(choice.entries.size())
                                   ? choice.entries[static_cast<std::size_t>(entry)].text
                                   : std::string();
      profile->WriteProfileString(kMallorSection, ProjectKey(choice, kListKeys[list].key), text);
    }
    profile->WriteProfileInt(kMallorSection, ProjectKey(choice, kImportResourcesKey), choice.importResources ? 1 : 0);
    profile->WriteProfileInt(kMallorSection, ProjectKey(choice, kNoResourcesKey), choice.createTriangles ? 1 : 0);
  }
  profile->WriteProfileInt(kMallorSection, kCreateWbsKey, results.createWbs ? 1 : 0);
  profile->WriteProfileString(kMallorSection, kWorkspaceKey, results.workspace);
}

ChoicePromptRequest MakeMallorRiskRequest(const MallorRiskDataChoice& choice) {
  ChoicePromptRequest request;
  request.dialogId = kMallorRiskDataDialog;
  request.caption = LoadResString(kStrMallorRiskCaption);
  request.text = LoadResString(kStrMallorRiskIntro);
  const std::vector<std::string> labels = ListLabels();
  // One group per list, in list order, comes before the cost mode group, which therefore lands at
  // index kCostModeGroup.
  for (std::size_t list = 0; list < kMallorRiskListCount; ++list) {
    ChoiceGroup group;
    group.label = labels[list];
    for (const MallorSourceEntry& entry : choice.entries) group.options.push_back(entry.text);
    group.selected = choice.selected[list];
    request.groups.push_back(std::move(group));
  }
  const std::string costs = LoadResString(kStrMallorRiskCostLabels);
  ChoiceGroup mode;
  mode.options = {GetHashToken(costs, 0), GetHashToken(costs, 1)};
  // Option 0 imports resources, option 1 creates triangles, and -1 shows neither as selected.
  // TakeMallorRiskAnswer turns the same numbers back into the two flags.
  mode.selected = choice.importResources ? 0 : (choice.createTriangles ? 1 : -1);
  request.groups.push_back(std::move(mode));
  const std::string options = LoadResString(kStrMallorRiskOptions);
  request.checks.push_back({GetHashToken(options, 2), choice.results.createWbs, true});
  request.checks.push_back({LoadResString(kStrMspMappingRemember), choice.remember, true});
  request.edits.push_back({GetHashToken(options, 0), choice.results.workspace, true});
  request.defaultResult = kChoicePromptCancel;
  return request;
}

// Counterpart of MakeMallorRiskRequest. Parts that a shorter answer does not hold leave the choice
// as it was, while a selection outside the entries becomes -1 and so counts as no source.
void TakeMallorRiskAnswer(const ChoicePromptAnswer& answer, MallorRiskDataChoice& choice) {
  const auto entries = static_cast<int>(choice.entries.size());
  for (std::size_t list = 0; list < kMallorRiskListCount && list < answer.selections.size(); ++list) {
    const int entry = answer.selections[list];
    choice.selected[list] = entry >= 0 && entry < entries ? entry : -1;
  }
  if (kCostModeGroup < answer.selections.size()) {
    // Any selection other than 0 or 1 clears both flags.
    choice.importResources = answer.selections[kCostModeGroup] == 0;
    choice.createTriangles = answer.selections[kCostModeGroup] == 1;
  }
  if (kCreateWbsCheck < answer.checks.size()) choice.results.createWbs = answer.checks[kCreateWbsCheck];
  if (kRememberCheck < answer.checks.size()) choice.remember = answer.checks[kRememberCheck];
  if (kWorkspaceEdit < answer.texts.size()) choice.results.workspace = answer.texts[kWorkspaceEdit];
}

bool AskMallorRiskData(ApplicationContext& context, const std::vector<CMallorTTL>& titles, const MallorCDIList& items,
                       std::string project, MallorRiskChoices& choices) {
  MallorRiskDataChoice choice;
  OpenMallorRiskData(context, titles, items, std::move(project), choice);
  // Copied before the first answer is taken, because each answer writes the WBS and workspace
  // settings straight into choice.results.
  const MallorRiskChoices opening = choice.results;
  for (;;) {
    // The request is rebuilt from `choice` each time round, so after a warning the user finds the
    // earlier selections still in place.
    const ChoicePromptAnswer answer = AskChoiceThroughContext(context, MakeMallorRiskRequest(choice));
    if (answer.result != kChoicePromptOk) {
      // A cancel after a refused answer still returns the settings as first shown, and nothing is
      // written to the profile.
      choices = opening;
      return false;
    }
    TakeMallorRiskAnswer(answer, choice);
    const MallorRiskCheck check = CheckMallorRiskData(choice);
    if (check.message == 0) break;
    PromptRequest request;
    request.text = check.text;
    request.icon = PromptIcon::Warning;
    context.Prompt().Ask(request);
  }
  // Reached only with a choice that passed the check. The sources are filled in here, so the copy
  // to `choices` has to come after it.
  AcceptMallorRiskData(context, choice);
  choices = choice.results;
  return true;
}

}  // namespace quel
