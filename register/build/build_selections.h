#pragma once
// The choices of the build dialog and what it remembers of them: per plan
// the risks left out and the risk plans built last time, per user whether
// the real tasks stay expanded.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CQualitativeRisk;
class Profile;

// The section of "RR2-EXTRA" that records which risk plans were built.
inline constexpr std::string_view kBuiltPlansSection = "BUILTPLANS";

struct BuildRiskItem {
  CQualitativeRisk* risk = nullptr;
  std::string text;
  bool checked = true;
};

struct BuildPlanItem {
  std::string name;
  bool checked = false;
};

// The risk plans of the register, index 0 pre-mitigated.
std::vector<std::string> RegisterRiskPlanNames();
// "<ID>(<T or O>) - <title>".
std::string BuildRiskItemText(const CQualitativeRisk& risk);
// A remembered list: split at every tab, an empty last piece dropped.
std::vector<std::string> SplitIgnoredRiskIds(std::string_view text);

class RiskPlanBuildSelections {
 public:
  // The lists from the risks in grid order, the plan names and the current
  // risk plan, with what the plan and the profile remember.
  void Fill(CBrenmoDoc& plan, const std::vector<CQualitativeRisk*>& gridRisks, const std::vector<std::string>& planNames,
            int currentPlan, const Profile* profile);
  // Stores the unchecked risks in the plan and the check box in the profile.
  void Save(CBrenmoDoc& plan, Profile* profile) const;
  // The checked open risks, then the checked proposed risks, in list order.
  std::vector<CQualitativeRisk*> BuildRiskList() const;

  std::vector<BuildRiskItem> openRisks;
  std::vector<BuildRiskItem> proposedRisks;
  std::vector<BuildPlanItem> plans;
  bool expandRisks = true;
};

}  // namespace quel
