#pragma once
// Codes shared by everything that handles risk inputs: the kinds of plan
// element a risk belongs to, the distribution types and the positions of the
// distribution parameters.

namespace quel {

// Kinds (CRisk::m_nKind). 3 to 5 are never made; they count as distribution
// kinds but belong to no element.
inline constexpr int kRiskKindDuration = 0;     // a task's remaining duration
inline constexpr int kRiskKindAssignment = 1;   // the quantity of a resource assignment
inline constexpr int kRiskKindSubResource = 2;  // the amount of a sub-resource entry
inline constexpr int kRiskKindLinks = 6;        // a task's predecessor links
inline constexpr int kRiskKindBranch = 7;       // a branch among a task's successors
inline constexpr int kRiskKindCalendar = 8;     // date ranges of a plan calendar
inline constexpr int kRiskKindExistence = 9;    // a task's existence

// Distribution types (CRisk::m_nType), in the order of their names.
inline constexpr int kRiskTypeTriangle = 0;
inline constexpr int kRiskTypeUniform = 1;
inline constexpr int kRiskTypeNormal = 2;
inline constexpr int kRiskTypeBetaPert = 3;
inline constexpr int kRiskTypeModifiedBetaPert = 4;
inline constexpr int kRiskTypeGeneral = 5;
inline constexpr int kRiskTypeTrigen = 6;
inline constexpr int kRiskTypeLognormal = 7;
inline constexpr int kRiskTypeCumulative = 8;
inline constexpr int kRiskTypeDiscrete = 9;
inline constexpr int kRiskTypeEnhanced = 10;
inline constexpr int kRiskTypeCount = 11;

// Positions in CRisk::m_dParam.
inline constexpr int kRiskParamMin = 0;
inline constexpr int kRiskParamMostLikely = 1;
inline constexpr int kRiskParamMax = 2;
inline constexpr int kRiskParamShape = 3;
inline constexpr int kRiskParamStdDeviation = 4;
inline constexpr int kRiskParamMean = 5;
inline constexpr int kRiskParamLowerPcent = 6;
inline constexpr int kRiskParamUpperPcent = 7;
inline constexpr int kRiskParamMostLikelyPcent = 8;
inline constexpr int kRiskParamCount = 10;

// Link types of probabilistic link entries.
inline constexpr int kRiskLinkStartToStart = 0;
inline constexpr int kRiskLinkStartToFinish = 1;
inline constexpr int kRiskLinkFinishToStart = 2;
inline constexpr int kRiskLinkFinishToFinish = 3;

// Task-existence risks: what happens to the links of a task that does not exist.
inline constexpr int kRiskKeepLinksToOtherTasks = 0;
inline constexpr int kRiskRemoveLinksToOtherTasks = 1;

}  // namespace quel
