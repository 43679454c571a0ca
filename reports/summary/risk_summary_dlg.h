#pragma once
// CRiskSummaryDlg's rules without a window: the check marks and the input
// task choice read from the profile, which controls are enabled, the pages
// that refuse to open, and what "Build Report" stores. The Qt dialog shows
// this state and forwards the user's clicks.
#include <string>
#include <vector>

#include "reports/summary/risk_summary_options.h"

namespace quel {

class IPrompt;
class PlanTexts;
class Profile;

enum RiskSummaryTab : int { kRiskSummaryInputsTab = 0, kRiskSummaryOutputsTab = 1, kRiskSummaryRegisterTab = 2 };

inline constexpr std::string_view kSummaryReportSetupEntry = "SUMMARYRISKREPORTSETUP";
inline constexpr std::string_view kSummaryReportOutputEntry = "SUMMARYRISKREPORTOUPUT";
inline constexpr std::string_view kSummaryReportInputEntry = "SUMMARYRISKREPORTINPUT";

// What the dialog reads of the plan. The references must outlive the dialog.
struct RiskSummaryDlgPlan {
  PlanTexts& texts;
  bool resultsCurrent = true;        // the results file's status is current
  std::vector<std::string> taskIds;  // the plan's task IDs, for restoring picked tasks
};

class CRiskSummaryDlg {
 public:
  CRiskSummaryDlg(RiskSummaryDlgPlan plan, Profile& profile, IPrompt& prompt);

  // Marks from the profile, the built-plan rule, the stored input tasks
  // (IDs the plan no longer holds are dropped) and the register text.
  void OnInitDialog();

  bool GetCheck(int check) const { return marks_.On(check); }
  void SetCheck(int check, bool on);
  int GetTaskChoice() const { return marks_.taskChoice; }
  void SetTaskChoice(int choice);
  bool IsCheckEnabled(int check) const;
  bool IsTaskChoiceEnabled() const { return activeTab_ == kRiskSummaryInputsTab; }
  // "Select Tasks..." and the grid of the inputs.
  bool IsInputPickEnabled() const;
  // "Select Tasks..." and the grid of the outputs.
  bool IsOutputPickEnabled() const { return activeTab_ == kRiskSummaryOutputsTab; }

  // Switches the page; a page that cannot open shows its message and the
  // previous page stays. False when refused.
  bool OnChangeActiveTab(int tab);
  int GetActiveTab() const { return activeTab_; }

  const std::vector<std::string>& InputTaskIds() const { return inputTaskIds_; }
  void SetInputTaskIds(std::vector<std::string> ids) { inputTaskIds_ = std::move(ids); }

  // "Build Report": stores the picked input tasks, the output grid's task
  // list document and the options, and takes the options for the writer.
  void OnOK(const std::string& outputTaskDocument);

  // What the writer reads after "Build Report".
  const RiskSummaryOptions& ReportOptions() const { return taken_; }
  bool IsBuiltPlan() const { return builtPlan_; }
  bool ResultsCurrent() const { return plan_.resultsCurrent; }
  const std::string& RegisterXml() const { return registerXml_; }

 private:
  RiskSummaryDlgPlan plan_;
  Profile& profile_;
  IPrompt& prompt_;
  RiskSummaryOptions marks_;
  RiskSummaryOptions taken_;
  int activeTab_ = kRiskSummaryInputsTab;
  bool builtPlan_ = false;
  std::string registerXml_;
  std::vector<std::string> inputTaskIds_;
};

// The stored form of the picked input tasks: each ID followed by ';'.
std::string JoinSelectedTaskIds(const std::vector<std::string>& ids);
// The IDs of a stored list that the plan holds, in stored order, each once.
std::vector<std::string> SplitSelectedTaskIds(std::string_view stored, const std::vector<std::string>& planIds);

}  // namespace quel
