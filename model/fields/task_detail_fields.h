#pragma once
// The part of a task record that the scheduling passes do not walk: texts,
// costs, risk-analysis outputs, the individual style and the
// values a plan file keeps without this program giving them a meaning
// (Reserved...: carried, copied and, where marked, stored and compared).
// Member initialisers are the values of a new plan's default task.
#include <array>
#include <cstdint>
#include <string>

#include "model/fields/field_name.h"
#include "core/shape_style.h"

namespace quel {

// Bits of FontStyle.
inline constexpr std::int32_t kFontBold = 0x001;
inline constexpr std::int32_t kFontItalic = 0x002;
inline constexpr std::int32_t kFontUnderline = 0x004;
inline constexpr std::int32_t kFontBoldOff = 0x100;
inline constexpr std::int32_t kFontItalicOff = 0x200;
inline constexpr std::int32_t kFontUnderlineOff = 0x400;

// TraceRole values.
inline constexpr std::int32_t kTracePredecessorSide = 0;
inline constexpr std::int32_t kTraceTracedTask = 1;
inline constexpr std::int32_t kTraceSuccessorSide = 2;

struct TaskDetailFields {
  std::string ID;  // unique in the plan
  std::string Description;
  std::string WBS;
  std::string OBS;  // organizational breakdown
  std::string Comment;
  std::int32_t Reserved1 = 0;  // stored in the plan file
  std::int32_t Priority = 50;
  std::int32_t Reserved2 = 0;
  std::int32_t Reserved3 = 0;
  std::int32_t Reserved4 = 0;
  std::int32_t Reserved5 = 0;
  std::int32_t Reserved6 = 0;
  std::int32_t Reserved7 = 0;
  std::int32_t ProjectNumber = 0;  // project a task came from in merged plans
  std::int32_t Reserved8 = 0;
  std::int32_t Reserved9 = 0;
  std::int32_t Reserved10 = 0;
  std::int32_t Reserved11 = 0;  // stored in the plan file
  // Stored in the plan file and compared.
  std::array<std::int32_t, 4> Reserved12To15{};
  std::int32_t Reserved16 = 0;
  std::int32_t Reserved17 = 0;  // stored in the plan file and compared

  double BaselineBudgetCost = 0.0;
  double BudgetCost = 0.0;
  double RemainingCost = 0.0;
  double EarnedCost = 0.0;
  double ActualCost = 0.0;
  // Costs entered in a version 7 plan, converted when such a plan is loaded.
  std::int32_t LegacyCostsEntered = 0;
  std::array<double, 4> LegacyCosts{};

  double PercentComplete = 0.0;  // 0 to 100
  double EnteredPercentComplete = 0.0;

  std::string Notes1;
  std::string Notes2;
  std::string Notes3;         // stored in the plan file
  std::string ReservedText1;  // compared

  // Outputs of the risk analysis.
  double CriticalityIndex = 0.0;
  double DurationCruciality = 0.0;
  std::int32_t MeanStart = 0;
  std::int32_t MeanFinish = 0;
  double MeanDuration = 0.0;
  double DurationStdDeviation = 0.0;
  double DurationSensitivity = 0.0;
  double MeanCost = 0.0;
  double CostStdDeviation = 0.0;
  double CostSensitivity = 0.0;
  double PercentageTaskExisted = 0.0;
  double ScheduleSensitivityIndex = 0.0;
  double ElapsedDurationStdDeviation = 0.0;
  double ElapsedMeanDuration = 0.0;

  // RemainingDuration and NudgeDate kept aside while the task is ignored.
  std::int32_t SavedRemainingDuration = 0;
  std::int32_t SavedNudgeDate = 0;
  std::int32_t Reserved18 = 0;

  // The individual style (see TaskIndividualStyle): font style, the row's
  // separator line styles and colours, a style value, bar texts and the
  // three drawing styles. All stored in the plan file.
  std::int32_t FontStyle = 0;  // kFont... bits
  std::array<std::int32_t, 5> RowStyle{-1, 0, 0, -1, -1};
  std::int32_t RowStyleValue = 0;
  std::array<CFieldName, 4> BarTexts;
  // Edited by the individual styles dialog.
  std::int32_t IndividualStyleValue = -1;
  std::int32_t Reserved19 = 0;
  std::int32_t Reserved20 = 0;

  std::string CrossProjectLinks;
  std::int32_t ExternalUnique = -1;  // the task's number in an outside system
  std::string ReservedText2;
  std::int16_t ReservedShort1 = 0;
  std::int16_t ReservedShort2 = 0;
  std::int32_t Reserved21 = 0;
  std::array<ShapeStyle, 3> ShapeStyles;
  std::array<CFieldName, 2> ExtraBarTexts;
  std::string ReservedText3;
  // Also the mark on which the purge of marked tasks acts.
  bool Bookmark = false;
  std::string ReservedText4;  // stored in the plan file
  // Role in the last logic trace of a view (kTrace...).
  std::int32_t TraceRole = 0;
  std::string ReservedText5;  // compared
  std::string GroupCode;
  // Individual style values, stored in the plan file and compared.
  std::int32_t IndividualStyleValue2 = 0;
  std::int32_t IndividualStyleValue3 = -1;

  // The predecessor and successor counts noted by the purge of deleted tasks.
  std::int32_t PurgePredecessorCount = 0;
  std::int32_t PurgeSuccessorCount = 0;
  std::int32_t Reserved22 = 0;
};

}  // namespace quel
