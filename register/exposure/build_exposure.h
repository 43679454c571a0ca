#pragma once
// The exposure plan builder: one task per open register risk with an
// exposure value, in a new plan of its own, carrying the exposure as a cost
// incurred at the task's start and retired at its end and existing with the
// risk's probability, so that a risk analysis with cash-flow collection
// gives the probabilistic cash flow of the exposure.
#include <filesystem>
#include <memory>
#include <string>

namespace quel {

class CBrenmoDoc;
class CQualitativeRisk;
class CRiskRegisterDlg;

// The exposure plan beside the plan: "Job.plan" and "Job.pln" give
// "Job-Risk-Exposure.plan".
std::filesystem::path ExposurePlanPath(const std::filesystem::path& source);

// An open risk with an exposure value takes part.
bool CountsForExposure(const CQualitativeRisk& risk);

// What the builder needs of the program: the open plans at a path closed
// without saving, windows for the new plan (so that its workspace lays them
// out and they are saved with it; none headless), and the plan it built
// opened.
class IExposurePlanHost {
 public:
  virtual ~IExposurePlanHost() = default;
  virtual void DiscardPlansAt(const std::filesystem::path& plan) = 0;
  virtual void GiveWindows(CBrenmoDoc& /*plan*/) {}
  virtual void OpenBuiltPlan(const std::filesystem::path& plan) = 0;
};

class CRiskRegisterBuildExposureDlg {
 public:
  // Reads both choices from the profile.
  CRiskRegisterBuildExposureDlg(CBrenmoDoc* source, CRiskRegisterDlg& reg, IExposurePlanHost* host);
  ~CRiskRegisterBuildExposureDlg();

  // False, with its message shown, when no risk counts or a counting risk's
  // dates cannot be built.
  bool ValidateRisks();
  // Validates, builds, saves and opens the exposure plan; true when the
  // dialog ends. False (the dialog stays) after a message or after asking
  // the plan to be saved first.
  bool OnOK();

  // Fills a new plan with the source plan's dates and the risks' tasks.
  bool BuildPlan(CBrenmoDoc& plan);

  // 0 from the data date, 1 from the risk's start.
  int ExposureBasis = 0;
  // 0 pre-mitigated, 1 post-mitigated probabilities.
  int ProbabilityBasis = 0;

 private:
  void AddRiskTask(CBrenmoDoc& plan, CQualitativeRisk& risk, int calendar, int exposure, int retirement);

  CBrenmoDoc* source_;
  CRiskRegisterDlg& register_;
  IExposurePlanHost* host_;
};

}  // namespace quel
