/*
 * Holds the options twice: marks_ follows the user's clicks, and taken_ is the copy the report
 * writer reads. OnInitDialog has to run first, as it loads the marks, the picked tasks, the
 * built-plan flag and the register text that the other calls rely on. Changing the page then
 * decides much of what is enabled. Only OnOK writes to the plan's texts and the profile, so
 * leaving without it stores nothing.
 */
#include "reports/summary/risk_summary_dlg.h"

#include <algorithm>
#include <unordered_set>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "reports/string_ids.h"

namespace quel {

namespace {

constexpr std::string_view kSelectedTasksSection = "RiskInput";
constexpr std::string_view kSelectedTasksKey = "TasksSelected";

// Relies on the enum listing the checks page by page: kChkTgCruc (18) is still an output, kChkRrRs
// (19) is the first of the register. A new check must be placed inside its page's range.
int TabOfCheck(int check) {
  if (check < kChkDgFinish) return kRiskSummaryInputsTab;
  if (check < kChkRrRs) return kRiskSummaryOutputsTab;
  return kRiskSummaryRegisterTab;
}

bool IsDetailInclude(int check) { return check >= kChkRrEri && check <= kChkRrIt; }
bool IsRiskTornado(int check) { return check >= kChkRrRt && check <= kChkRrRtCs; }

// Opening the dialog reads the plan's texts without adding empty entries,
// so a cancelled dialog leaves the plan as it was.
std::string ExistingPlanData(PlanTexts& texts, std::string_view name) {
  return texts.FindPlanDataIndex(name, false) >= 0 ? texts.GetPlanData(name) : std::string();
}

// A missing entry and a missing value both come back empty, so a caller cannot tell them apart.
std::string ExistingPlanDataValue(PlanTexts& texts, std::string_view name, std::string_view section,
                                  std::string_view key) {
  return texts.FindPlanDataIndex(name, false) >= 0 ? texts.GetPlanDataValue(name, section, key, "") : std::string();
}

void ShowSummaryMessage(IPrompt& prompt, unsigned int text) {
  PromptRequest request;
  request.text = LoadResString(text);
  prompt.Ask(request);
}

}  // namespace

// IDs "A" and "B" become "A;B;", and an empty list becomes an empty string. An ID containing ';'
// would be read back as two.
std::string JoinSelectedTaskIds(const std::vector<std::string>& ids) {
  std::string joined;
  for (const std::string& id : ids) joined += id + ';';
  return joined;
}

// For the stored text "3;9;3;" and a plan with tasks 3 and 5 the result is just "3": 9 is not in
// the plan and the second 3 is a repeat.
std::vector<std::string> SplitSelectedTaskIds(std::string_view stored, const std::vector<std::string>& planIds) {
  const std::unordered_set<std::string> known(planIds.begin(), planIds.end());
  std::unordered_set<std::string> taken;
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start < stored.size()) {
    std::size_t end = stored.find(';', start);
    // A last ID without its closing ';' is still read.
    if (end == std::string_view::npos) end = stored.size();
    std::string id(stored.substr(start, end - start));
    if (!id.empty() && known.contains(id) && taken.insert(id).second) ids.push_back(std::move(id));
    start = end + 1;
  }
  return ids;
}

CRiskSummaryDlg::CRiskSummaryDlg(RiskSummaryDlgPlan plan, Profile& profile, IPrompt& prompt)
    : plan_(std::move(plan)), profile_(profile), prompt_(prompt) {}

void CRiskSummaryDlg::OnInitDialog() {
  marks_ = RiskSummaryOptions::Load(profile_);
  // Gives ReportOptions the loaded values until OnOK replaces them.
  taken_ = marks_;
  activeTab_ = kRiskSummaryInputsTab;
  builtPlan_ = !ExistingPlanDataValue(plan_.texts, "RR2BUILTPLAN", "RR2", "SourcePlan").empty();
  // The picked input tasks come back from the list "Build Report" stores.
  inputTaskIds_ = SplitSelectedTaskIds(
      ExistingPlanDataValue(plan_.texts, kSummaryReportSetupEntry, kSelectedTasksSection, kSelectedTasksKey),
      plan_.taskIds);
  registerXml_ = ExistingPlanData(plan_.texts, "RR2-XML");
}

// A check number outside the table throws std::out_of_range.
void CRiskSummaryDlg::SetCheck(int check, bool on) { marks_.checks.at(static_cast<std::size_t>(check)) = on; }

void CRiskSummaryDlg::SetTaskChoice(int choice) { marks_.taskChoice = choice; }

bool CRiskSummaryDlg::IsCheckEnabled(int check) const {
  // The include boxes follow "Detailed Risk Info" and the tornado boxes the
  // built-plan rule whatever the page; the rest follow their page.
  if (IsDetailInclude(check)) return marks_.On(kChkRrDri);
  if (IsRiskTornado(check)) return builtPlan_;
  return TabOfCheck(check) == activeTab_;
}

bool CRiskSummaryDlg::IsInputPickEnabled() const {
  return activeTab_ == kRiskSummaryInputsTab && marks_.taskChoice == kRiskSummarySelectedTasks;
}

// Each refusal returns before activeTab_ is set, which is what keeps the previous page. A number
// that names no page is refused without a message.
bool CRiskSummaryDlg::OnChangeActiveTab(int tab) {
  if (tab == kRiskSummaryOutputsTab && !plan_.resultsCurrent) {
    ShowSummaryMessage(prompt_, kStrRiskOutputsOutOfDate);
    return false;
  }
  if (tab == kRiskSummaryRegisterTab && ExistingPlanData(plan_.texts, "RR2-XML").empty()) {
    ShowSummaryMessage(prompt_, kStrNoRegisterDataToReport);
    return false;
  }
  if (tab < kRiskSummaryInputsTab || tab > kRiskSummaryRegisterTab) return false;
  activeTab_ = tab;
  return true;
}

void CRiskSummaryDlg::OnOK(const std::string& outputTaskDocument) {
  plan_.texts.SetPlanDataValue(kSummaryReportSetupEntry, kSelectedTasksSection, kSelectedTasksKey,
                               JoinSelectedTaskIds(inputTaskIds_));
  plan_.texts.SetPlanData(kSummaryReportOutputEntry, outputTaskDocument);
  // The profile gets the marks as the user left them. The limits below apply only to taken_, so a
  // tornado mark that does not count for this plan is still there for the next one.
  marks_.Save(profile_);
  taken_ = marks_;
  // The register tornado counts only on a plan built from a register, and
  // its two parts only with it.
  taken_.checks[kChkRrRt] = marks_.On(kChkRrRt) && IsCheckEnabled(kChkRrRt);
  // Reads the tornado flag from taken_, so it must come after that flag is settled. On a plan that
  // is not built from a register the flag is false, and both parts turn off even if marked.
  taken_.checks[kChkRrRtDs] = marks_.On(kChkRrRtDs) && taken_.On(kChkRrRt);
  taken_.checks[kChkRrRtCs] = marks_.On(kChkRrRtCs) && taken_.On(kChkRrRt);
}

}  // namespace quel
