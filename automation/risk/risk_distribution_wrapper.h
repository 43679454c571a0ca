#pragma once
// The operations of the risk distribution objects on one risk input: its
// parameters, type, function text, switch, notes, correlations and points.
// The risk is found again through the owning handle at every call, so a
// deletion of another risk never leaves the wrapper on the wrong one. A
// refusal records its number and text and returns false; a change marks the
// plan modified and updates its views, with no time analysis (the calling
// object refreshes after the whole member).
#include <string>

namespace quel {

class CBrenmoDoc;
class CGhostRiskDistribution;
class CRisk;

// A point as a point object last saw it: its place in the list and its
// value and probability. The point must still stand at that place with
// those numbers; once it was removed, moved or changed by anything but this
// object, it is gone (6120). Whoever removes a point moves the places of the
// later ones it holds.
struct DistributionPointRef {
  int position = -1;
  double value = 0.0;
  double probability = 0.0;
};

class CRiskDistributionWrapper {
 public:
  explicit CRiskDistributionWrapper(CGhostRiskDistribution& owner) : owner_(owner) {}
  virtual ~CRiskDistributionWrapper() = default;
  CRiskDistributionWrapper(const CRiskDistributionWrapper&) = delete;
  CRiskDistributionWrapper& operator=(const CRiskDistributionWrapper&) = delete;

  int GetErrorNumber() const { return errorNumber_; }
  std::string GetErrorText() const { return errorText_; }

  // The position in the plan's risk list plus the offset (1: from 1).
  bool GetRiskId(int offset, int& id);

  // Getters round to four decimals; a type without the value reads what the
  // risk holds. The value setters mark the plan changed before the value is
  // tried, so a refused one (number 0, "Unknown": the type has no such value
  // or the text of the value is refused) still leaves the plan marked.
  bool GetMin(double& value);
  bool SetMin(double value);
  bool GetMostLikely(double& value);
  bool SetMostLikely(double value);
  bool GetMax(double& value);
  bool SetMax(double value);
  bool GetShape(double& value);
  bool SetShape(double value);
  bool GetStdDeviation(double& value);
  bool SetStdDeviation(double value);
  bool GetMean(double& value);
  bool SetMean(double value);
  // Percentiles 0 to 100 (else 5001, nothing changed, the plan unmarked).
  bool GetLowerPcent(double& value);
  bool SetLowerPcent(double value);
  bool GetUpperPcent(double& value);
  bool SetUpperPcent(double value);
  bool GetMostLikelyPcent(double& value);
  bool SetMostLikelyPcent(double value);
  // 0 Triangle to 10 Enhanced; only the type changes. Links, branch,
  // existence and calendar risks have none (number 0).
  bool GetDistributionType(int& type);
  bool SetDistributionType(int type);
  bool GetDescription(std::string& text);
  bool GetRiskFunction(std::string& text);
  // A text that is no form (number 0) leaves the risk as it was.
  bool SetRiskFunction(const std::string& text);
  // Stored as given (a script's True stays -1).
  bool GetRiskOn(int& on);
  bool SetRiskOn(int on);
  bool GetNotes(std::string& text);
  bool SetNotes(const std::string& text);

  // With a partner: the coefficient, clamped to -1 .. 1, in both risks (a
  // risk may be its own partner); a partner that is gone or of another plan
  // is refused (6080). With none: this risk leaves every partner.
  bool SetCorrelation(CRiskDistributionWrapper* partner, double coefficient);
  bool GetCorrelationCount(int& count);
  // n from 1, in the partners' key order; not rounded.
  bool GetCorrelationCoefficient(int n, double& coefficient);
  bool GetCorrelationKey(int n, std::string& key);

  // ---- Points ----
  bool GetPointCount(int& count);
  // The point at a list position (from 0) as a point object sees it.
  bool GetPointAt(int position, DistributionPointRef& point);
  bool AddPoint(double value, double probability, DistributionPointRef& added);
  bool RemovePoint(DistributionPointRef& point);
  // Rounded to four decimals; a put keeps the object's view of the point.
  bool GetPointValue(DistributionPointRef& point, double& value);
  bool SetPointValue(DistributionPointRef& point, double value);
  bool GetPointProbability(DistributionPointRef& point, double& probability);
  bool SetPointProbability(DistributionPointRef& point, double probability);

 private:
  // The risk found again now; none records 6080.
  CRisk* FindRisk();
  // The same, the plan then marked changed.
  CRisk* FindRiskAndMark();
  // The point's position; -1 (6120 recorded) when its place no longer holds
  // it.
  int FindPoint(const CRisk& risk, DistributionPointRef& point);
  bool Refuse(int number, unsigned int stringId);
  // Marks the risk's plan modified and updates its views.
  void AfterChange();
  // The model's answer to a setter: a refusal records number 0; an accepted
  // value runs the after-change step.
  bool Changed(bool accepted);
  template <typename Read>
  bool ReadRounded(double& value, Read read);

  CGhostRiskDistribution& owner_;
  int errorNumber_ = 0;
  std::string errorText_;
};

inline constexpr int kErrorRiskNotFound = 6080;
// A refusal of the risk model: no number of its own.
inline constexpr int kErrorRiskValueRefused = 0;
inline constexpr int kErrorDistributionNotValid = 6100;
inline constexpr int kErrorPointNotValid = 6120;

}  // namespace quel
