#pragma once
// CRisk: one risk input of a plan, the uncertainty attached to one plan
// element (a task's remaining duration, an assignment's quantity, a
// sub-resource amount, a task's predecessor links, a branch among a task's
// successors, a task's existence, or a calendar's date ranges).
//
// The record carries the kind and distribution type with their parameters,
// its owned entry lists, its correlations (keyed by the partners' keys), its
// pre-drawn numbers and the cached indexes of its element. What a Monte
// Carlo run prepares from it and draws for it belongs to the run
// (sampling/prepared_risk_inputs.h, sampling/risk_draw_state.h). The plan
// owns every risk in one ordered list and its elements refer to risks by
// their position in that list.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "risk/correlation/correlation_map.h"
#include "risk/risk_codes.h"
#include "risk/risk_owner_handle.h"
#include "risk/inputs/risk_parts.h"

namespace quel {

class IRiskPlan;

// What the sampling of a run reads of the plan's run options.
struct RiskRunOptions {
  bool useLatinHypercube = false;  // m_bUseLHS
  int iterations = 0;              // m_nRiskIterations
};

class CRisk {
 public:
  // A new risk of a plan: a new key, switched on, the default parameters
  // (Shape 4, StdDeviation 1, LowerPcent 10, UpperPcent 90,
  // MostLikelyPcent 60) and the profile's bin count. A null plan gives the
  // built-in bin count.
  CRisk(IRiskPlan* document, int kind, int type);
  // The form undo records start from: no plan, kind 0, type 0, switched off,
  // parameters 0 but StdDeviation 1, a new key.
  CRisk();
  // A copy keeps the key, the parameters, the caches and the entry lists (as
  // new entries, clipboard texts left out), starts without pre-drawn numbers
  // and binds its owner handle to the element by kind.
  CRisk(const CRisk& other);
  // As the copy, without rebinding the owner handle.
  CRisk& operator=(const CRisk& other);
  CRisk(CRisk&&) noexcept = default;
  CRisk& operator=(CRisk&&) noexcept = default;
  ~CRisk() = default;

  // Empties the four entry lists.
  void DeleteParts();
  const std::string& GetNotes() const { return m_strNotes; }
  void SetNotes(std::string notes) { m_strNotes = std::move(notes); }
  // Kinds below 6 carry a sampled distribution; kinds above 5 refer to tasks.
  bool HasDistribution() const { return m_nKind < 6; }
  bool IsProbabilisticKind() const { return m_nKind > 5; }
  // The type from the risk register's distribution code: 0 Normal,
  // 1 Triangle, 2 BetaPert, 3 Uniform, 4 Discrete; false (type kept) for
  // any other code.
  bool SetTypeFromRegisterCode(int code);
  // The existence percent: the first task-existence entry (100 without one),
  // or, when the risk is "same as" an existence risk with a task, the root
  // of that chain's own value. The walk takes at most as many steps as the
  // plan has risks, so a cycle cannot hang it.
  double GetExistenceProbability() const;

  double Param(int index) const { return m_dParam[static_cast<std::size_t>(index)]; }
  void SetParam(int index, double value) { m_dParam[static_cast<std::size_t>(index)] = value; }

  // ---- Values: getters, formatters and setters (risk_values.cpp) --------
  // Getters: true and the value, false when the type has no such value.
  bool GetMinimum(double& value) const;
  bool GetMostLikely(double& value) const;
  bool GetMaximum(double& value) const;
  bool GetShape(double& value) const;
  bool GetLowerPcent(double& value) const;
  bool GetUpperPcent(double& value) const;
  bool GetMostLikelyPcent(double& value) const;
  // The value as its text shows it, read back (0 for a type without it).
  bool GetStdDeviation(double& value) const;
  bool GetMean(double& value) const;
  // The element's own value; 0 for other kinds or a missing element.
  double GetDeterministicValue() const;
  // The range a drawing of the distribution covers.
  double GetPlotMinimum() const;
  double GetPlotMaximum() const;
  double GetLargestPointPercent() const;

  // Text of a value: a duration risk's value as whole sub-units on its
  // task's calendar; otherwise the decimal text, or with `decimal` off the
  // plan's number with automatic decimals.
  std::string FormatValue(double value, bool decimal) const;
  // Formatters give an empty text when the type has no such value.
  std::string FormatMinimum() const;
  std::string FormatMaximum() const;
  std::string FormatMostLikely() const;
  std::string FormatStdDeviation() const;
  std::string FormatMean() const;
  // Decimal text without a style; otherwise the plan's number in that style
  // (1000 and over count as 3) with the decimals.
  std::string FormatShape(int style = -1, int decimals = 0) const;
  std::string FormatLowerPcent() const;
  std::string FormatUpperPcent() const;
  std::string FormatMostLikelyPcent() const;
  std::string FormatPointValue(const CRiskPoints* point) const;
  std::string FormatPointPercent(const CRiskPoints* point) const;
  std::string FormatDeterministicValue() const;
  std::string FormatExistenceProbability() const;
  // A value text read back: durations leniently (a refused text counts as
  // whole days), other kinds by the plan's number parsing.
  double TextToValue(std::string_view text, bool showMessages) const;

  // Setters from text: false, leaving the record as it was, when the type
  // has no such value or a duration text is refused (then "Risk durations
  // cannot be negative" when messages are asked for).
  bool SetMinimumText(std::string_view text, bool showMessages);
  bool SetMostLikelyText(std::string_view text, bool showMessages);
  bool SetMaximumText(std::string_view text, bool showMessages);
  bool SetStdDeviationText(std::string_view text, bool showMessages);
  bool SetMeanText(std::string_view text, bool showMessages);
  bool SetShapeText(std::string_view text, bool showMessages);
  bool SetLowerPcentText(std::string_view text, bool showMessages);
  bool SetUpperPcentText(std::string_view text, bool showMessages);
  bool SetMostLikelyPcentText(std::string_view text, bool showMessages);
  bool SetPointValueText(CRiskPoints* point, std::string_view text, bool showMessages);
  bool SetPointPercentText(CRiskPoints* point, std::string_view text);
  // Setters from numbers: through the value's text, without messages.
  bool SetMinimum(double value);
  bool SetMostLikely(double value);
  bool SetMaximum(double value);
  bool SetStdDeviation(double value);
  bool SetMean(double value);
  bool SetShape(double value);
  bool SetLowerPcent(double value);
  bool SetUpperPcent(double value);
  bool SetMostLikelyPcent(double value);

  // Which values the distribution type has.
  bool HasMinimum() const { return m_nType != kRiskTypeNormal && m_nType != kRiskTypeLognormal; }
  bool HasMaximum() const { return HasMinimum(); }
  bool HasMostLikely() const;
  bool HasShape() const { return m_nType == kRiskTypeModifiedBetaPert; }
  bool HasMean() const { return !HasMinimum(); }
  bool HasStdDeviation() const { return !HasMinimum(); }

  // ---- Fields -----------------------------------------------------------------
  IRiskPlan* m_pDoc = nullptr;
  std::string m_strKey;  // GUID text; correlation maps are keyed by it
  int m_bRiskOn = 0;
  std::array<double, kRiskParamCount> m_dParam{};
  int m_nOwnIndex = -1;
  // Existence risks: the risk this one is "same as"; kinds 0-4: a pending
  // correlation of an old plan file. -1 none.
  int m_nCorrelParent = -1;
  double m_dCorrelCoef = 0.0;
  CorrelationMap m_mapCorrelations;
  bool m_bPreDrawn = false;
  std::vector<double> m_vecPreDrawn;
  int m_nProbabilityType = kRiskKeepLinksToOtherTasks;
  int m_nNumHitsBins = 500;
  std::string m_strNotes;
  std::string m_strClipParent;
  std::string m_strClipDependants;
  std::vector<CRiskLinkExist> m_lstLinkExist;
  std::vector<CRiskTaskExist> m_lstTaskExist;
  std::vector<CRiskCalendar> m_lstCalendar;
  std::vector<CRiskPoints> m_lstPoints;
  // Caches of the element, refreshed by the plan; -1 none.
  int m_nTaskIndex = -1;
  int m_nAssignmentIndex = -1;   // position among the task's assignments
  int m_nResourceIndex = -1;
  int m_nSubResourceIndex = -1;  // position among the resource's sub-resource entries
  int m_nCalendarIndex = -1;
  RiskOwnerHandle m_owner;
  int m_nType = kRiskTypeTriangle;
  int m_nKind = kRiskKindDuration;

 private:
  void CopyFrom(const CRisk& other);
  // Parses a value text by the kind's rules; false (with the message when
  // asked) for a refused duration.
  bool ParseValueText(std::string_view text, bool showMessages, double& value) const;
  std::string DecimalText(double value) const;
  std::string ValueTextForSetter(double value) const;
  std::string TrimmedText(double value) const;
  void ShowMessage(unsigned int stringNumber) const;
};

}  // namespace quel
