#pragma once
// The quantitative impact of one register risk on one plan task: a duration
// and a cost range, each with a distribution shape, and the correlation and
// linking flags the risk plan builder reads. The task is found by its ID
// whenever it is needed, so the impact never holds a stale task pointer.
#include <string>
#include <string_view>

namespace quel {

class CBrenmoDoc;
class CQualitativeRisk;
class CTask;
class CXmlNodeWrapper;
struct RiskRegisterContext;

enum ImpactShape : int { kShapeNone = 0, kShapeTriangle = 1, kShapeBetaPert = 2, kShapeUniform = 3, kShapeSingleValue = 4 };

// "None", "Triangle", "BetaPert", "Uniform", "Single Value"; "Unknown" else.
std::string ShapeToName(int shape);
// The stored form by its first letter; with `display` the first letters of
// the shown names. Empty or unmatched: None.
int ShapeFromName(std::string_view text, bool display = false);
// The mean of a range of the shape; 0 for None and unknown codes.
double ShapeMean(int shape, double a, double b, double c);

class CRiskImpact {
 public:
  CRiskImpact(const CQualitativeRisk* owner, const CTask& task, int defaultShape);
  // A `TaskImpact` element.
  CRiskImpact(const CXmlNodeWrapper& element, const CQualitativeRisk* owner);
  // A line of the older tab-separated form.
  CRiskImpact(std::string_view legacyLine, const CBrenmoDoc& document);
  // Copies every field but NotQuantified.
  CRiskImpact(const CRiskImpact& other);
  // Copies every field but the owner and NotQuantified.
  CRiskImpact& operator=(const CRiskImpact& other);
  virtual ~CRiskImpact() = default;

  void WriteXml(CXmlNodeWrapper& element, CBrenmoDoc& document) const;
  void ReadLegacyText(std::string_view line, const CBrenmoDoc& document);

  bool HasNoDurationImpact() const;
  // A quantified risk's impact shows what was entered by hand; where nothing
  // was entered yet (all -1), the calculated ranges become the entered ones.
  void TakeEnteredValues();
  int GetMeanDuration() const;
  double GetMeanCost() const;

  // Cell texts and edits, i = 0 Min, 1 Likely, 2 Max.
  std::string GetDurationText(int i, const RiskRegisterContext& context) const;
  std::string GetCostText(int i, const RiskRegisterContext& context) const;
  void SetDurationFromText(int i, std::string_view text, const RiskRegisterContext& context);
  void SetCostFromText(int i, std::string_view text, const RiskRegisterContext& context);

  // The impacted task through the plan's ID index; null when it is gone.
  const CTask* FindTask(CBrenmoDoc& document) const;
  const CQualitativeRisk* GetOwner() const { return owner_; }
  void SetOwner(const CQualitativeRisk* owner) { owner_ = owner; }

  std::string RiskID;
  std::string TaskID;
  int DurationShape = kShapeNone;
  int DurMin = 0, DurLikely = 0, DurMax = 0;
  int CostShape = kShapeNone;
  double CostMin = 0.0, CostLikely = 0.0, CostMax = 0.0;
  bool Correlate = true;
  bool CorrelateExistence = true;
  bool LinkInSeries = false;
  bool NotQuantified = false;
  // -1 in all three: nothing entered yet.
  int EnteredDurMin = -1, EnteredDurLikely = -1, EnteredDurMax = -1;
  double EnteredCostMin = -1.0, EnteredCostLikely = -1.0, EnteredCostMax = -1.0;

 private:
  const CQualitativeRisk* owner_ = nullptr;
};

}  // namespace quel
