#pragma once
// What the "Risk Analysis Options" dialog edits, apart from its window: a
// copy of the plan's run options and its four warning switches, checked
// before anything is written back; and the options written to the profile
// as the defaults of new plans.
#include <array>
#include <string>

#include "document/plan_settings.h"
#include "document/risk/sensitivity_settings.h"
#include "risk/run/checks/risk_run_dialog_rules.h"

namespace quel {

class CBrenmoDoc;
class Profile;

struct RiskOptionsValues {
  PlanRiskSettings risk;
  // The reference tasks of duration and cost sensitivity (empty: the
  // entire plan), kept with the plan file rather than its run options.
  std::string sensitivityDurationTask;
  std::string sensitivityCostTask;
  // The four switchable warnings (6563 to 6566), in that order.
  std::array<bool, 4> warnings{true, true, true, true};
  bool defaultsForNewPlans = false;
};

// The seven sensitivity settings of the copy, and new ones for it.
TaskSensitivitySettings SensitivitySettingsOf(const RiskOptionsValues& values);
void SetSensitivitySettings(RiskOptionsValues& values, const TaskSensitivitySettings& settings);

// The plan's options, or without a plan the built-in ones with the
// warnings from the profile (each on when not stored).
RiskOptionsValues LoadRiskOptions(const CBrenmoDoc* plan, const Profile* profile);

// Whether the NPV and IRR and the cash-flow boxes may be ticked: only when
// the plan has a discounted-cash-flow start date.
bool CanSaveRiskCashFlowData(const CBrenmoDoc& plan);
// Resource levelling after each iteration needs a resource marked for
// levelling.
bool CanLevelEachRiskIteration(const CBrenmoDoc& plan);

// Turning convergence on stores Latin hypercube sampling off.
void SetRiskConvergence(RiskOptionsValues& values, bool on);

// OK: the run dialog's checks (cash-flow window, iteration range and
// limit) on the plan's counts. A refusal changes nothing. Otherwise the
// warnings, the profile's warning defaults (when asked) and the options go
// into the plan, which is marked modified; changed sensitivity settings
// mark both sensitivity figures out of date. The convergence settings are not
// among them: their own dialog stores them in the plan at once.
RiskRunDialogRefusal ApplyRiskOptions(CBrenmoDoc& plan, const RiskOptionsValues& values, Profile* profile);

// The run options as the defaults of new plans (profile section "Risk",
// every value an integer, tolerances times 1000, the seed's low 32 bits).
void SaveRiskOptionsAsDefaults(const PlanRiskSettings& risk, Profile& profile);

}  // namespace quel
