#pragma once
// The pages of "Microsoft Project Import Mappings": which data map rows each
// list offers, the request the dialog is built from, and the checks OK makes
// before the choices are taken. The Qt dialog and the scripted prompts of
// the tests both answer the same request.
#include <array>
#include <string>
#include <vector>

#include "core/app/choice_prompt.h"
#include "exchange/msp_xml/msp_mapping_settings.h"
#include "exchange/msp_xml/msp_user_fields.h"

namespace quel {

// The lists of the pages, in the order of the request's first groups.
enum MspMappingList : int {
  kMspListDurMin,
  kMspListDurMl,
  kMspListDurMax,
  kMspListDurFunc,
  kMspListDurCorr,
  kMspListProbExist,
  kMspListProbBranch,
  kMspListCostMin,
  kMspListCostMl,
  kMspListCostMax,
  kMspListCostFunc,
  kMspListCount
};

// The request's other groups, checks and edits.
inline constexpr int kMspGroupUnits = kMspListCount;
inline constexpr int kMspGroupTaskIds = kMspListCount + 1;
inline constexpr int kMspGroupResources = kMspListCount + 2;
inline constexpr int kMspGroupLoading = kMspListCount + 3;
// The number fields a master project may keep unique IDs in (a list).
inline constexpr int kMspGroupUniqueId = kMspListCount + 4;
// The custom fields offered as plan user fields, in their first order; the
// ones chosen, in the order chosen, are the edit kMspEditUserFields (their
// indices, comma-separated). Both only in file import mode.
inline constexpr int kMspGroupUserFields = kMspListCount + 5;
inline constexpr int kMspCheckDistribution = 0;
inline constexpr int kMspCheckCostDistribution = 1;
inline constexpr int kMspCheckResourceCalendars = 2;
inline constexpr int kMspCheckShowLog = 3;
inline constexpr int kMspCheckRemember = 4;
inline constexpr int kMspCheckProjectPrefix = 5;
inline constexpr int kMspEditHoursPerDay = 0;
inline constexpr int kMspEditWorkspace = 1;
inline constexpr int kMspEditElapsedChar = 2;
inline constexpr int kMspEditUserFields = 3;

// The pages, in tab order.
enum class MspMappingPage : int { General, Tasks, Probabilistic, ResourcesAndCosts };
MspMappingPage PageOfMspList(int list);

struct MspMappingEntry {
  std::string label;
  int row = -1;
};
using MspMappingLists = std::array<std::vector<MspMappingEntry>, kMspListCount>;

// The lists filled from the data map rows in row order, each after its
// "none" entry where it has one. "DATE" rows are offered nowhere.
MspMappingLists BuildMspMappingLists(const std::vector<std::string>& rows, int fields = 5);
// The index of the first entry of the row; -1 when the list has none.
int FindMspMappingEntry(const std::vector<MspMappingEntry>& list, int row);

struct MspMappingsChoice {
  MspMappingScope scope;
  MspMappingSettings settings;
  MspMappingLists lists;
  std::string hoursPerDayText = "8.0";
  // In an import "Remember these settings"; editing the defaults, "Show
  // this dialog when importing a project".
  bool box = false;
  bool forImport = true;
  // A file import of a master project: task IDs then always carry the
  // project name, and unique IDs are kept in a number field.
  bool masterProject = false;
  // File import mode: the custom fields offered and those chosen, in order.
  MspUserFieldCandidates candidates{};
  std::vector<long> chosenUserFields{};
};

// The stored user fields that are offered, each once, in stored order: the
// ones the page opens with as chosen.
std::vector<long> PreselectMspUserFields(const std::vector<long>& stored, const MspUserFieldCandidates& candidates);
// The chosen fields as the request's edit: their indices among the
// candidates' order; and back (unknown or repeated indices are dropped).
std::string MspChosenFieldsText(const std::vector<long>& chosen, const MspUserFieldCandidates& candidates);
std::vector<long> ParseMspChosenFields(std::string_view text, const MspUserFieldCandidates& candidates);

ChoicePromptRequest MakeMspMappingsRequest(const MspMappingsChoice& choice);

// What OK refuses: the message, the page brought to the front and the
// control given the focus (a list, or -1).
struct MspMappingsProblem {
  unsigned int messageId = 0;
  MspMappingPage page = MspMappingPage::General;
  int list = -1;
  explicit operator bool() const { return messageId != 0; }
};

// What keeps the dialog open: hours per day outside 1 to 24 with days, a
// distribution without its minimum or maximum.
MspMappingsProblem CheckMspMappingsAnswer(const ChoicePromptAnswer& answer);
// The answer's values in the choice when it passes the checks.
MspMappingsProblem TakeMspMappingsAnswer(const ChoicePromptAnswer& answer, MspMappingsChoice& choice);

}  // namespace quel
