#pragma once
// The summary risk report's options: one check per report section and the
// choice of input tasks, kept in the profile section "RiskSummaryReport"
// (each check an integer 0 or 1 under its value name).
#include <array>
#include <cstddef>
#include <string_view>

namespace quel {

class Profile;

// The checks, in the order of their pages: Risk Inputs, Risk Outputs,
// Risk Register.
enum RiskSummaryCheck : int {
  kChkRiTu = 0,
  kChkRiTe,
  kChkRiRu,
  kChkRiPb,
  kChkRiPl,
  kChkRiCor,
  kChkRiTqr,
  kChkRiPc,
  kChkRiRc,
  kChkRiRe,
  kChkDgFinish,
  kChkDgCost,
  kChkDgNpv,
  kChkDgIrr,
  kChkTgDurSen,
  kChkTgCost,
  kChkTgSsi,
  kChkTgCrit,
  kChkTgCruc,
  kChkRrRs,
  kChkRrRm,
  kChkRrDri,
  kChkRrEri,
  kChkRrRa,
  kChkRrMa,
  kChkRrIt,
  kChkRrRt,
  kChkRrRtDs,
  kChkRrRtCs,
  kRiskSummaryCheckCount
};

// The input task choice; the stored value of `RDO_RI_Tasks`.
enum RiskSummaryTaskChoice : int {
  kRiskSummaryAllTasks = 0,
  kRiskSummaryFilteredTasks = 1,
  kRiskSummarySelectedTasks = 2,
  kRiskSummaryNoTaskChoice = -1,  // a stored value that names none of them
};

inline constexpr std::string_view kRiskSummarySection = "RiskSummaryReport";
inline constexpr std::string_view kRiskSummaryTaskChoiceKey = "RDO_RI_Tasks";

struct RiskSummaryCheckInfo {
  std::string_view valueName;  // profile key, and the writer's name of the option
  bool defaultOn;
};

const RiskSummaryCheckInfo& RiskSummaryCheckAt(int check);
// The check of that value name, or -1.
int FindRiskSummaryCheck(std::string_view valueName);

struct RiskSummaryOptions {
  std::array<bool, kRiskSummaryCheckCount> checks{};
  int taskChoice = kRiskSummaryAllTasks;

  bool On(int check) const { return checks[static_cast<std::size_t>(check)]; }

  // The stored options; a missing value takes its default, any stored
  // number but 0 counts as checked.
  static RiskSummaryOptions Load(const Profile& profile);
  // Writes every check as 0 or 1 and the task choice unless it is none.
  void Save(Profile& profile) const;
};

}  // namespace quel
