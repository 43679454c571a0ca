/*
 * Turns one risk's duration and cost ranges on a task into XML, grid cell texts and means, and
 * reads them back from XML, older tab-separated lines and cell edits. Two parallel sets of values
 * run through the code: the working Min, Likely and Max, which the means and cell texts use, and
 * the entered ones, which TakeEnteredValues copies over the working ones. A cell edit therefore
 * has to store its result in both sets. Percent texts are relative to the task's calculated
 * duration or remaining cost, so they need the task to be found in the plan by TaskID at that
 * moment.
 */
#include "register/risk_impact.h"

#include <cctype>
#include <cmath>
#include <string>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/tokens.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_number_format.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/qualitative_risk.h"
#include "register/register_context.h"
#include "register/register_numbers.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// Indexed by the ImpactShape codes, so the order must follow that enum. WriteXml stores these
// names and ShapeFromName recognises them by first letter, so a new name needs an initial of its
// own.
const char* const kShapeNames[] = {"None", "Triangle", "BetaPert", "Uniform", "Single Value"};

// The cast through unsigned char is needed because std::tolower is undefined for negative char
// values. Empty text gives '\0', so an empty token matches no ordinary letter.
char LowerFirst(std::string_view text) {
  return text.empty() ? '\0' : static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
}

// The Min, Likely and Max values, working and as entered.
constexpr int CRiskImpact::*kDurations[] = {&CRiskImpact::DurMin, &CRiskImpact::DurLikely, &CRiskImpact::DurMax};
// Must keep the order of kDurations: the setters use one index for both tables, so a swapped entry
// would store an edit under the wrong entered value.
constexpr int CRiskImpact::*kEnteredDurations[] = {&CRiskImpact::EnteredDurMin, &CRiskImpact::EnteredDurLikely,
                                                   &CRiskImpact::EnteredDurMax};
constexpr double CRiskImpact::*kCosts[] = {&CRiskImpact::CostMin, &CRiskImpact::CostLikely, &CRiskImpact::CostMax};
constexpr double CRiskImpact::*kEnteredCosts[] = {&CRiskImpact::EnteredCostMin, &CRiskImpact::EnteredCostLikely,
                                                  &CRiskImpact::EnteredCostMax};

// Guards the three-entry member tables above; the cell methods call it before they index them.
bool IsValueIndex(int i) { return i >= 0 && i <= 2; }

// Also decides whether Max is used, since the shapes with a Min are the same ones that have a Max.
bool UsesMin(int shape) { return shape == kShapeTriangle || shape == kShapeBetaPert || shape == kShapeUniform; }
bool UsesLikely(int shape) { return shape == kShapeTriangle || shape == kShapeBetaPert || shape == kShapeSingleValue; }

// Whole days when the plan's duration reader refuses the text.
int ReadDurationText(std::string_view text, const CBrenmoDoc& document) {
  std::string trimmed(text);
  if (const std::optional<int> subUnits = document.DurationTextToSubUnits(trimmed, true, false)) return *subUnits;
  // With 480 sub-units to a day, a refused text that starts with 3 becomes 3 * 480 = 1440.
  return static_cast<int>(ParseIntegerPrefix(text)) * document.SubUnitsPerDay();
}

// With impactsAsPercent on, a plain "50" already means 50 percent; with it off, the text must
// carry the sign itself.
bool IsPercentText(std::string_view text, const RiskRegisterContext& context) {
  return context.impactsAsPercent || text.find('%') != std::string_view::npos;
}

// The caller must make sure that whole is not zero. A value of 30 on a whole of 120 is formatted
// from 25.
std::string PercentText(double value, double whole, const CBrenmoDoc& document) {
  return document.FormatNumber(value / whole * 100.0, PlanNumberFormat::kStylePercent, 0);
}

}  // namespace

// The range check keeps a code from a damaged file from indexing past the table.
std::string ShapeToName(int shape) { return shape >= 0 && shape <= kShapeSingleValue ? kShapeNames[shape] : "Unknown"; }

int ShapeFromName(std::string_view text, bool display) {
  if (text.empty()) return kShapeNone;
  const char first = LowerFirst(text);
  if (display) {
    const std::string names = LoadResString(kStrImpactShapeNames);
    // Token n of the resource text stands for entry n - 1 here, so the two orders must change
    // together. Token 0 is not compared, and its text ends as None. If two shown names share an
    // initial, the earlier token wins.
    constexpr int kShapesOfTokens[] = {kShapeSingleValue, kShapeUniform, kShapeTriangle, kShapeBetaPert};
    for (int token = 1; token <= 4; ++token) {
      if (first == LowerFirst(GetToken(names, token, U'#'))) return kShapesOfTokens[token - 1];
    }
    return kShapeNone;
  }
  // The writer's name of a bad code must not come back as Uniform.
  if (MakeLower(text) == "unknown") return kShapeNone;
  switch (first) {
    case 'b': return kShapeBetaPert;
    case 's': return kShapeSingleValue;
    case 't': return kShapeTriangle;
    case 'u': return kShapeUniform;
    default: return kShapeNone;
  }
}

// Takes a as Min, b as Likely and c as Max. For 2, 4 and 12 a triangle gives 18 / 3 = 6, BetaPert
// (2 + 16 + 12) / 6 = 5, uniform 14 / 2 = 7 and a single value 4.
double ShapeMean(int shape, double a, double b, double c) {
  switch (shape) {
    case kShapeTriangle: return (a + b + c) / 3.0;
    case kShapeBetaPert: return (a + 4.0 * b + c) / 6.0;
    case kShapeUniform: return (a + c) / 2.0;
    case kShapeSingleValue: return b;
    default: return 0.0;
  }
}

// Leaves the ranges at 0 and the entered values at -1, so a new impact counts as having nothing
// entered. Without an owner RiskID is empty.
CRiskImpact::CRiskImpact(const CQualitativeRisk* owner, const CTask& task, int defaultShape)
    : RiskID(owner ? owner->ID : std::string()),
      TaskID(task.ID),
      DurationShape(defaultShape),
      CostShape(defaultShape),
      owner_(owner) {}

// RiskID stays empty here, as WriteXml puts none into the element. The owner is also the way to
// the document for reading costs; without one the number reader gets a null document.
CRiskImpact::CRiskImpact(const CXmlNodeWrapper& element, const CQualitativeRisk* owner) : owner_(owner) {
  TaskID = element.GetChildText("TaskID");
  DurationShape = ShapeFromName(element.GetChildText("DurationShape"));
  DurMin = element.GetChildInt("DurMin", 0);
  DurLikely = element.GetChildInt("DurLikely", 0);
  DurMax = element.GetChildInt("DurMax", 0);
  CostShape = ShapeFromName(element.GetChildText("CostShape"));
  const CBrenmoDoc* document = owner ? &owner->Document() : nullptr;
  const auto number = [&](std::string_view name) { return ReadRegisterNumber(element.GetChildText(name, "0"), document); };
  CostMin = number("CostMin");
  CostLikely = number("CostLikely");
  CostMax = number("CostMax");
  // These fallbacks apply when the child is absent. For Correlate the fallback is false, although
  // a newly made impact starts with true.
  Correlate = element.GetChildBool("Correlate", false);
  CorrelateExistence = element.GetChildBool("CorrelateExistence", true);
  LinkInSeries = element.GetChildBool("LinkInSeries", false);
  // A hand-entered value the element leaves out was not given (-1).
  const auto entered = [&](std::string_view name) {
    // The empty fallback keeps a missing value apart from a stored 0: a missing one becomes -1,
    // while "0" stays an entered zero.
    const std::string text = element.GetChildText(name, "");
    return text.empty() ? -1.0 : ReadRegisterNumber(text, document);
  };
  EnteredDurMin = element.GetChildInt("EnteredDurMin", -1);
  EnteredDurLikely = element.GetChildInt("EnteredDurLikely", -1);
  EnteredDurMax = element.GetChildInt("EnteredDurMax", -1);
  EnteredCostMin = entered("EnteredCostMin");
  EnteredCostLikely = entered("EnteredCostLikely");
  EnteredCostMax = entered("EnteredCostMax");
}

// The owner stays null until SetOwner is called. ReadLegacyText fills the six entered values from
// the line and then copies them to the working ones.
CRiskImpact::CRiskImpact(std::string_view legacyLine, const CBrenmoDoc& document)
    : EnteredDurMin(0), EnteredDurLikely(0), EnteredDurMax(0), EnteredCostMin(0.0), EnteredCostLikely(0.0),
      EnteredCostMax(0.0) {
  ReadLegacyText(legacyLine, document);
}

// The owner has to be taken over in the initialiser, because the assignment keeps whatever owner
// the target already has.
CRiskImpact::CRiskImpact(const CRiskImpact& other) : owner_(other.owner_) { operator=(other); }

CRiskImpact& CRiskImpact::operator=(const CRiskImpact& other) {
  if (&other == this) return *this;
  const CQualitativeRisk* owner = owner_;
  RiskID = other.RiskID;
  TaskID = other.TaskID;
  DurationShape = other.DurationShape;
  DurMin = other.DurMin;
  DurLikely = other.DurLikely;
  DurMax = other.DurMax;
  CostShape = other.CostShape;
  CostMin = other.CostMin;
  CostLikely = other.CostLikely;
  CostMax = other.CostMax;
  Correlate = other.Correlate;
  CorrelateExistence = other.CorrelateExistence;
  LinkInSeries = other.LinkInSeries;
  // Cleared, not just left alone: a target that had the flag set loses it on assignment.
  NotQuantified = false;
  EnteredDurMin = other.EnteredDurMin;
  EnteredDurLikely = other.EnteredDurLikely;
  EnteredDurMax = other.EnteredDurMax;
  EnteredCostMin = other.EnteredCostMin;
  EnteredCostLikely = other.EnteredCostLikely;
  EnteredCostMax = other.EnteredCostMax;
  owner_ = owner;
  return *this;
}

void CRiskImpact::WriteXml(CXmlNodeWrapper& element, CBrenmoDoc& document) const {
  // The task ID is written twice, as attribute and as child; the element constructor reads the
  // child.
  element.SetAttribute("TaskID", TaskID);
  element.SetChildText("TaskID", TaskID);
  const CTask* task = FindTask(document);
  // Written for whoever reads the file and not read back by the element constructor. It is empty
  // when the task is gone from the plan.
  element.SetChildText("TaskDescription", task ? task->Description : std::string());
  element.SetChildText("DurationShape", ShapeToName(DurationShape));
  // Values that the shape does not use are left out and read back as 0. A uniform range of 2 to 8
  // with a DurLikely of 5 returns with DurLikely 0, while EnteredDurLikely survives because the
  // entered values below do not depend on the shape.
  if (UsesMin(DurationShape)) element.SetChildInt("DurMin", DurMin);
  if (UsesLikely(DurationShape)) element.SetChildInt("DurLikely", DurLikely);
  if (UsesMin(DurationShape)) element.SetChildInt("DurMax", DurMax);
  element.SetChildText("CostShape", ShapeToName(CostShape));
  if (UsesMin(CostShape)) element.SetChildText("CostMin", RegisterPointText(CostMin));
  if (UsesLikely(CostShape)) element.SetChildText("CostLikely", RegisterPointText(CostLikely));
  if (UsesMin(CostShape)) element.SetChildText("CostMax", RegisterPointText(CostMax));
  element.SetChildBool("Correlate", Correlate);
  element.SetChildBool("CorrelateExistence", CorrelateExistence);
  element.SetChildBool("LinkInSeries", LinkInSeries);
  // Written even when they are -1, which reads back as the same "nothing entered" mark.
  element.SetChildInt("EnteredDurMin", EnteredDurMin);
  element.SetChildInt("EnteredDurLikely", EnteredDurLikely);
  element.SetChildInt("EnteredDurMax", EnteredDurMax);
  element.SetChildText("EnteredCostMin", RegisterPointText(EnteredCostMin));
  element.SetChildText("EnteredCostLikely", RegisterPointText(EnteredCostLikely));
  element.SetChildText("EnteredCostMax", RegisterPointText(EnteredCostMax));
}

// Fields are numbered from 0, and their positions are the format, so they cannot be reordered. The
// line has no CorrelateExistence, which keeps its present value.
void CRiskImpact::ReadLegacyText(std::string_view line, const CBrenmoDoc& document) {
  const auto field = [&](int n) { return GetToken(line, n, U'\t'); };
  const auto cost = [&](int n) { return ReadRegisterNumber(field(n), &document); };
  RiskID = field(0);
  TaskID = field(1);
  DurationShape = ShapeFromName(field(2));
  EnteredDurMin = static_cast<int>(ParseIntegerPrefix(field(3)));
  EnteredDurLikely = static_cast<int>(ParseIntegerPrefix(field(4)));
  EnteredDurMax = static_cast<int>(ParseIntegerPrefix(field(5)));
  CostShape = ShapeFromName(field(6));
  EnteredCostMin = cost(7);
  EnteredCostLikely = cost(8);
  EnteredCostMax = cost(9);
  Correlate = ParseIntegerPrefix(field(10)) != 0;
  LinkInSeries = ParseIntegerPrefix(field(11)) != 0;
  NotQuantified = ParseIntegerPrefix(field(12)) != 0;
  // A range of three zeros has no effect, so its shape is dropped: Triangle with 0, 0, 0 becomes
  // None. This must come after both the shape and the values have been read.
  if (EnteredDurMin == 0 && EnteredDurLikely == 0 && EnteredDurMax == 0) DurationShape = kShapeNone;
  if (EnteredCostMin == 0.0 && EnteredCostLikely == 0.0 && EnteredCostMax == 0.0) CostShape = kShapeNone;
  DurMin = EnteredDurMin;
  DurLikely = EnteredDurLikely;
  DurMax = EnteredDurMax;
  CostMin = EnteredCostMin;
  CostLikely = EnteredCostLikely;
  CostMax = EnteredCostMax;
}

// Looks just at the values the shape uses. A uniform range with Min 0, Likely 5 and Max 0 has no
// impact, since Likely plays no part in it. An unknown shape code counts as having an impact.
bool CRiskImpact::HasNoDurationImpact() const {
  switch (DurationShape) {
    case kShapeNone: return true;
    case kShapeTriangle:
    case kShapeBetaPert: return DurMin == 0 && DurLikely == 0 && DurMax == 0;
    case kShapeUniform: return DurMin == 0 && DurMax == 0;
    case kShapeSingleValue: return DurLikely == 0;
    default: return false;
  }
}

// Costs and durations are judged separately, so one can be filled while the other keeps its
// entries. With entered durations of -1, -1, -1 and working ones of 2, 4, 6, the entered ones
// become 2, 4, 6. The filling must come before the copy back, which would otherwise overwrite the
// working values with -1.
void CRiskImpact::TakeEnteredValues() {
  if (EnteredCostMin == -1.0 && EnteredCostLikely == -1.0 && EnteredCostMax == -1.0) {
    EnteredCostMin = CostMin;
    EnteredCostLikely = CostLikely;
    EnteredCostMax = CostMax;
  }
  if (EnteredDurMin == -1 && EnteredDurLikely == -1 && EnteredDurMax == -1) {
    EnteredDurMin = DurMin;
    EnteredDurLikely = DurLikely;
    EnteredDurMax = DurMax;
  }
  CostMin = EnteredCostMin;
  CostLikely = EnteredCostLikely;
  CostMax = EnteredCostMax;
  DurMin = EnteredDurMin;
  DurLikely = EnteredDurLikely;
  DurMax = EnteredDurMax;
}

// A weighted mean of ints lies between them: it converts back to int
// whatever a broken file's durations are (unlike the costs below).
int CRiskImpact::GetMeanDuration() const { return static_cast<int>(ShapeMean(DurationShape, DurMin, DurLikely, DurMax)); }

double CRiskImpact::GetMeanCost() const {
  // Whole units; std::trunc also takes a mean no integer holds (a broken
  // file's). A mean above -1 gives 0, never -0.
  const double whole = std::trunc(ShapeMean(CostShape, CostMin, CostLikely, CostMax));
  // A mean of -0.4 truncates to -0.0, which compares equal to 0.0 and so is returned as plain 0.
  return whole == 0.0 ? 0.0 : whole;
}

// The pointer belongs to the document; fetch it again after the plan changes instead of keeping
// it.
const CTask* CRiskImpact::FindTask(CBrenmoDoc& document) const {
  const int index = FindRegisterTask(document, TaskID);
  return index >= 0 ? document.GetTask(index) : nullptr;
}

std::string CRiskImpact::GetDurationText(int i, const RiskRegisterContext& context) const {
  if (!IsValueIndex(i)) return {};
  const int value = this->*kDurations[i];
  const CTask* task = FindTask(context.document);
  // Percent needs a task with a duration to divide by; otherwise the cell falls back to the
  // duration text. A value of 240 on a task of 480 shows as 50 percent.
  if (context.impactsAsPercent && task && task->CalculatedDuration != 0) {
    return PercentText(value, task->CalculatedDuration, context.document);
  }
  return context.document.FormatDuration(value, false);
}

std::string CRiskImpact::GetCostText(int i, const RiskRegisterContext& context) const {
  if (!IsValueIndex(i)) return {};
  const double value = this->*kCosts[i];
  const int index = FindRegisterTask(context.document, TaskID);
  const double remaining = index >= 0 ? context.document.GetTaskCost('r', index) : 0.0;
  // The same fallback as for durations: without a task or remaining cost there is nothing to
  // divide by, and the plain amount is shown.
  if (context.impactsAsPercent && index >= 0 && remaining != 0.0) {
    return PercentText(value, remaining, context.document);
  }
  return context.document.FormatCost(value);
}

void CRiskImpact::SetDurationFromText(int i, std::string_view text, const RiskRegisterContext& context) {
  if (!IsValueIndex(i)) return;
  int& value = this->*kDurations[i];
  const CTask* task = FindTask(context.document);
  if (IsPercentText(text, context) && task && task->CalculatedDuration != 0) {
    const double percent = context.document.ParseNumber(text, true);
    // Adding 0.5 before the cut to int rounds a positive result to the nearest sub-unit: 25
    // percent of 130 is 32.5, which is stored as 33.
    value = static_cast<int>(percent / 100.0 * task->CalculatedDuration + 0.5);
  } else {
    // Reached also by a percent text when the task is missing or has no duration; it is then read
    // as a duration. Negative results are held at 0.
    value = std::max(0, ReadDurationText(text, context.document));
  }
  // Without this, the next TakeEnteredValues would replace the edit with the older entered value.
  this->*kEnteredDurations[i] = value;
}

void CRiskImpact::SetCostFromText(int i, std::string_view text, const RiskRegisterContext& context) {
  if (!IsValueIndex(i)) return;
  double& value = this->*kCosts[i];
  const int index = FindRegisterTask(context.document, TaskID);
  const double remaining = index >= 0 ? context.document.GetTaskCost('r', index) : 0.0;
  if (IsPercentText(text, context) && index >= 0 && remaining != 0.0) {
    // Costs keep their fraction, unlike durations: 25 percent of a remaining 250 is stored as
    // 62.5.
    value = context.document.ParseNumber(text, true) / 100.0 * remaining;
  } else {
    value = context.document.ParseNumber(text, true);
  }
  // Keeps the entered cost in step with the working one, for the same reason as in
  // SetDurationFromText.
  this->*kEnteredCosts[i] = value;
}

}  // namespace quel
