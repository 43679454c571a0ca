#pragma once
// Which activity code or custom data item of an older-planner project holds
// each risk input, whether the plan is organised by WBS and which workspace
// lays it out: asked during the import as a typed choice request, the
// choices remembered per project in the profile (section "Mallor", keys
// prefixed with the project code). The rules of the dialog are here.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/olderplanner/mallor_items.h"

namespace quel {

class ApplicationContext;
class CMallorTTL;
struct ChoicePromptAnswer;
struct ChoicePromptRequest;

inline constexpr int kMallorRiskDataDialog = 2332;
inline constexpr int kMallorNoSource = -1;

// The eleven source lists, in the order the request groups them.
enum MallorRiskList : int {
  kMallorOptimistic,
  kMallorMostLikely,
  kMallorPessimistic,
  kMallorDistribution,
  kMallorCorrelation,
  kMallorExistence,
  kMallorBranching,
  kMallorCostMin,
  kMallorCostMostLikely,
  kMallorCostMax,
  kMallorCostType,
  kMallorRiskListCount
};

// The page each list is on: 0 Tasks, 1 Resources and Costs, 2 Probabilistic.
int MallorRiskListPage(int list);

// What the import builds from: a source number per list, -1 none.
struct MallorRiskChoices {
  std::array<int, kMallorRiskListCount> sources{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // 0 import the resources and assignments, 1 triangle cost distributions.
  int costMode = 0;
  bool createWbs = true;
  std::string workspace;
  int Source(MallorRiskList list) const { return sources[static_cast<std::size_t>(list)]; }
};

struct MallorSourceEntry {
  std::string text;
  int source = kMallorNoSource;
};

struct MallorRiskDataChoice {
  std::string project;
  // "<nothing>" and every titled code and item, sorted as the lists show
  // them; the selected entry per list (-1 none).
  std::vector<MallorSourceEntry> entries;
  std::array<int, kMallorRiskListCount> selected{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  bool importResources = true;
  bool createTriangles = false;
  bool remember = true;
  MallorRiskChoices results;
};

// "<nothing>", then "<short name> - <title>" of each code title and
// "<code> - <description>" of each item (source 100 + its position),
// sorted by text ignoring case.
std::vector<MallorSourceEntry> MallorSourceEntries(const std::vector<CMallorTTL>& titles, const MallorCDIList& items);
// The entry a remembered text selects: the one whose text equals it, else
// the first beginning with it (both ignoring case); an empty text the
// "<nothing>" entry. -1 when none matches.
int FindMallorSourceEntry(const std::vector<MallorSourceEntry>& entries, std::string_view stored);

// The lists filled and the remembered choices (or the defaults of a
// project never imported) applied.
void OpenMallorRiskData(const ApplicationContext& context, const std::vector<CMallorTTL>& titles,
                        const MallorCDIList& items, std::string project, MallorRiskDataChoice& choice);

// The check of OK: no message (0) when the choice may be taken, else the
// message text and the list to put in front.
struct MallorRiskCheck {
  unsigned int message = 0;
  std::string text;
  int list = -1;
};
MallorRiskCheck CheckMallorRiskData(const MallorRiskDataChoice& choice);
// The same check of a dialog's answer to the request.
MallorRiskCheck CheckMallorRiskAnswer(const ChoicePromptRequest& request, const ChoicePromptAnswer& answer);
// OK once the check passed: the results taken, the choices written when
// remembered, "CreatWBS" and "MallorWorkSpace" always.
void AcceptMallorRiskData(ApplicationContext& context, MallorRiskDataChoice& choice);

// Dialog 2332: a group per list (options the entries' texts), then the
// cost mode radios; checks "Organize project by WBS" and "Remember these
// settings"; one edit, the workspace path. Without a user it answers Cancel.
ChoicePromptRequest MakeMallorRiskRequest(const MallorRiskDataChoice& choice);
void TakeMallorRiskAnswer(const ChoicePromptAnswer& answer, MallorRiskDataChoice& choice);

// Asks until the answer passes the check or is cancelled: true on OK.
// On Cancel no source is chosen and the WBS box and workspace are those
// the dialog opened with.
bool AskMallorRiskData(ApplicationContext& context, const std::vector<CMallorTTL>& titles, const MallorCDIList& items,
                       std::string project, MallorRiskChoices& choices);

}  // namespace quel
