/*
 * Prepares the choices of the build dialog and stores them again. Fill turns the register's risks
 * into ticked or unticked items, Save writes back the unticked ones, and BuildRiskList returns the
 * risks still ticked. Exclusions live in the plan's data as tab-separated IDs, one list for
 * proposed risks and one for the rest, while the expand option lives in the user's profile.
 */
#include "register/build/build_selections.h"

#include <algorithm>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "register/qualitative_risk.h"
#include "register/string_ids.h"
#include "register/window/risk_register_dlg.h"

namespace quel {
namespace {

constexpr std::string_view kIgnoredSection = "IgnoredRisks";
constexpr std::string_view kOpenKey = "OpenRisks";
constexpr std::string_view kProposedKey = "ProposedRisks";
constexpr std::string_view kProfileSection = "BuildRiskPlan";
constexpr std::string_view kExpandKey = "ExpandRisks";

std::vector<std::string> ReadIgnored(CBrenmoDoc& plan, std::string_view key) {
  std::string text = plan.GetPlanDataValue(kRegisterExtraData, kIgnoredSection, key, "");
  // The stored value is read trimmed of tabs, line feeds and blanks.
  const auto blank = [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  // Trimming the front also removes the tab that IgnoredText puts before the first ID, which would
  // otherwise be split off as an empty ID.
  std::size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  return SplitIgnoredRiskIds(std::string_view(text).substr(start));
}

// Each unticked ID gets a tab in front, so R1 and R2 become "\tR1\tR2". With everything ticked the
// text is empty, and storing it clears earlier exclusions.
std::string IgnoredText(const std::vector<BuildRiskItem>& items) {
  std::string text;
  for (const BuildRiskItem& item : items)
    if (!item.checked && item.risk != nullptr) text += "\t" + item.risk->ID;
  return text;
}

void StoreIgnored(CBrenmoDoc& plan, std::string_view key, const std::string& text) {
  plan.SetPlanDataValue(kRegisterExtraData, kIgnoredSection, key, text);
}

}  // namespace

std::vector<std::string> RegisterRiskPlanNames() {
  return {LoadResString(kStrPreMitigatedPlan), LoadResString(kStrPostMitigatedPlan)};
}

std::string BuildRiskItemText(const CQualitativeRisk& risk) {
  // A risk R1 of a type starting with T and titled Delay reads "R1(T) - Delay".
  return Format("%s(%s) - %s", risk.ID, risk.GetTypeText().substr(0, 1), risk.Title);
}

// "R1\tR2" gives R1 and R2. A tab at the end adds no empty ID, but one at the front or two in a
// row do. Empty text gives no IDs.
std::vector<std::string> SplitIgnoredRiskIds(std::string_view text) {
  std::vector<std::string> ids;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t tab = text.find('\t', start);
    const std::size_t end = tab == std::string_view::npos ? text.size() : tab;
    ids.emplace_back(text.substr(start, end - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return ids;
}

void RiskPlanBuildSelections::Fill(CBrenmoDoc& plan, const std::vector<CQualitativeRisk*>& gridRisks,
                                   const std::vector<std::string>& planNames, int currentPlan, const Profile* profile) {
  const std::vector<std::string> ignoredOpen = ReadIgnored(plan, kOpenKey);
  const std::vector<std::string> ignoredProposed = ReadIgnored(plan, kProposedKey);
  // Expanding is the default, both without a profile and when the key has not been stored.
  expandRisks = profile == nullptr || profile->GetProfileInt(kProfileSection, kExpandKey, 1) != 0;
  openRisks.clear();
  proposedRisks.clear();
  for (CQualitativeRisk* risk : gridRisks) {
    const bool proposed = risk->Status == kRiskProposed;
    // Only the list matching the present status is consulted, so a risk excluded as proposed
    // appears ticked once its status changes, unless the other list names it too.
    const std::vector<std::string>& ignored = proposed ? ignoredProposed : ignoredOpen;
    const bool left = std::find(ignored.begin(), ignored.end(), risk->ID) != ignored.end();
    (proposed ? proposedRisks : openRisks).push_back({risk, BuildRiskItemText(*risk), !left});
  }
  plans.clear();
  for (std::size_t i = 0; i < planNames.size(); ++i) {
    // Plans are keyed by position, not by name, so their order must stay stable. A plan is ticked
    // if it was built before or is the current one.
    const bool built = plan.GetPlanDataValue(kRegisterExtraData, kBuiltPlansSection, std::to_string(i), "NO") == "YES";
    plans.push_back({planNames[i], built || static_cast<int>(i) == currentPlan});
  }
}

// Replaces both lists entirely, so IDs of risks that were not among the filled items are dropped.
// The ticks of the plans are not stored here.
void RiskPlanBuildSelections::Save(CBrenmoDoc& plan, Profile* profile) const {
  StoreIgnored(plan, kOpenKey, IgnoredText(openRisks));
  StoreIgnored(plan, kProposedKey, IgnoredText(proposedRisks));
  if (profile != nullptr) profile->WriteProfileInt(kProfileSection, kExpandKey, expandRisks ? 1 : 0);
}

std::vector<CQualitativeRisk*> RiskPlanBuildSelections::BuildRiskList() const {
  std::vector<CQualitativeRisk*> risks;
  // Open risks come before proposed ones, each group in grid order, so the result can differ from
  // the order of the grid.
  for (const auto* list : {&openRisks, &proposedRisks})
    for (const BuildRiskItem& item : *list)
      if (item.checked && item.risk != nullptr) risks.push_back(item.risk);
  return risks;
}

}  // namespace quel
