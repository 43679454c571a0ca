#pragma once
// The column ids of the register's risk grid. An id names a risk field
// whatever the column set shows; ranges reserve room for every impact type
// of a side and every register user field.
#include <string>

namespace quel {

namespace risk_column {
inline constexpr int kId = 0;
inline constexpr int kType = 1;
inline constexpr int kTitle = 2;
inline constexpr int kPreProbability = 3;
inline constexpr int kPreImpactFirst = 4;
inline constexpr int kPreImpactLast = 103;
inline constexpr int kPreScore = 104;
inline constexpr int kResponse = 105;
inline constexpr int kResponseTitle = 106;
inline constexpr int kTotalCost = 107;
inline constexpr int kPostProbability = 108;
inline constexpr int kPostImpactFirst = 109;
inline constexpr int kPostImpactLast = 208;
inline constexpr int kPostScore = 209;
inline constexpr int kStatus = 210;
inline constexpr int kOwner = 211;
inline constexpr int kCause = 212;
inline constexpr int kDescription = 213;
inline constexpr int kEffect = 214;
inline constexpr int kRbs = 215;
inline constexpr int kStartDate = 216;
inline constexpr int kEndDate = 217;
inline constexpr int kExposure = 218;
inline constexpr int kShowInQuantitative = 219;
inline constexpr int kQuantified = 220;
inline constexpr int kUserFirst = 221;
inline constexpr int kUserLast = 1220;
inline constexpr int kManageability = 1221;
inline constexpr int kProximity = 1222;
inline constexpr int kCount = 1223;
}  // namespace risk_column

// The grid's two title rows: group titles, then column titles.
inline constexpr int kRiskGridGroupRow = 0;
inline constexpr int kRiskGridTitleRow = 1;
inline constexpr int kRiskGridFirstRiskRow = 2;

inline bool IsPreImpactColumn(int id) { return id >= risk_column::kPreImpactFirst && id <= risk_column::kPreImpactLast; }
inline bool IsPostImpactColumn(int id) {
  return id >= risk_column::kPostImpactFirst && id <= risk_column::kPostImpactLast;
}
inline bool IsUserFieldColumn(int id) { return id >= risk_column::kUserFirst && id <= risk_column::kUserLast; }

// One column of the grid as the column set offers it: its id, its title and
// the width it starts with (-1: the grid's default; -2: eight pixels per
// character of the title).
struct RiskGridColumn {
  int id = 0;
  std::string title;
  int width = -1;
  // The group title that closes the group after this column; empty for none.
  std::string group;
};

}  // namespace quel
