#pragma once
// Which task user fields of an XER file give the imported plan's risk
// inputs: the three durations of a distribution, a distribution function, a
// duration correlation, the probability that a task exists and the
// probabilistic branches, with the unit of the values and the task ID
// prefix. Asked through the context's choice prompt as a typed request
// after the project choice; the rules of the dialog are the functions below.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class ApplicationContext;
class XerTableAccess;
struct ChoicePromptAnswer;
struct ChoicePromptRequest;

inline constexpr int kXerUdfMappingDialog = 2550;

// The ten settings (profile section "Varendel XER UDF"); user fields are
// named by their "udf_type_id", -1 none (for DurML: the remaining duration).
struct XerUdfSettings {
  int DurDistribution = 1;
  int DurMin = -1;
  int DurML = -1;
  int DurMax = -1;
  int TaskFunc = -1;
  int Correlation = -1;
  int Exists = -1;
  int ProbTasks = -1;
  int Days = 1;
  int Prefix = 0;
  bool operator==(const XerUdfSettings&) const = default;
};

// The seven lists, in the order of the settings they fill.
enum XerUdfList : int {
  kXerUdfMin,
  kXerUdfMostLikely,
  kXerUdfMax,
  kXerUdfFunction,
  kXerUdfCorrelation,
  kXerUdfExists,
  kXerUdfBranch,
  kXerUdfListCount
};

struct XerUdfEntry {
  std::string label;
  int number = -1;
};

struct XerUdfMappingChoice {
  XerUdfSettings settings;
  // Entries sorted by label as the lists show them; the entry chosen, -1 none.
  std::array<std::vector<XerUdfEntry>, kXerUdfListCount> lists;
  std::array<int, kXerUdfListCount> selected{-1, -1, -1, -1, -1, -1, -1};
  bool prefixEnabled = true;
  // "Set as default when opening XER files".
  bool saveAsDefault = false;
  int listedProjectCount = 0;
  // Nonzero when the choice is part of an import.
  int mode = 1;
};

XerUdfSettings ReadXerUdfSettings(const ApplicationContext& context);

// Fills the lists from the file's UDFTYPE table (task fields only; text
// fields also in the function, correlation and branch lists) and selects in
// each list the entry of its stored number. The prefix box follows the
// number of projects listed: one, as stored; several, ticked and disabled.
void OpenXerUdfMappings(XerTableAccess& file, int listedProjectCount, XerUdfMappingChoice& choice);

// OK: the lists' numbers become the settings (a list without a choice
// keeps its setting); written to the profile when saving as default is
// ticked in an import ("Prefix" only with one project listed).
void AcceptXerUdfMappings(ApplicationContext& context, XerUdfMappingChoice& choice);
// Cancel: no user field is mapped; nothing is written.
void CancelXerUdfMappings(XerUdfMappingChoice& choice);

// Dialog 2550: groups the seven lists and Days/Hours; checks Create
// Distribution, Prefix and the saving box. Without a user it answers OK
// with the opening state.
ChoicePromptRequest MakeXerUdfRequest(const XerUdfMappingChoice& choice);
void TakeXerUdfAnswer(const ChoicePromptAnswer& answer, XerUdfMappingChoice& choice);

// Opens, asks and applies OK or Cancel; the settings the import then uses.
XerUdfSettings AskXerUdfMappings(ApplicationContext& context, XerTableAccess& file, int listedProjectCount);

}  // namespace quel
