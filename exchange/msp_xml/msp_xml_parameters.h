#pragma once
// What a Microsoft Project XML import hands its style sheet: the planning
// unit chosen and the import mappings, as named style-sheet parameters.
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/xsl_parameter.h"

namespace quel {

enum class MspPlanningUnit { Day, Hour, QuarterHour };

// The mapping settings the style sheet reads. A column of -1 is not chosen;
// a chosen column holds the entry of the mapping list ("code|name|...").
struct MspImportMappings {
  bool uniqueIdAsTaskName = false;
  bool durDistribution = false;
  std::string durMin;
  std::string durMl;
  std::string durMax;
  std::string durFunc;
  std::string probExist;
  std::string probBranch;
  std::string durCorr;
  bool createFixedCost = false;
  std::string costMin;
  std::string costMl;
  std::string costMax;
  std::string costFunc;
  bool costRes = false;
  int costDefType = 0;
  // The workspace template the new plan's windows are laid out by.
  std::string workspace;
  // The import log is shown once the import has ended.
  bool showImportLog = false;
};

// The field code of a mapping entry: the text before its first bar; an
// empty entry gives "-1".
std::string MspFieldCode(std::string_view entry);
// Whether a mapping entry names a field.
bool IsChosenMspField(std::string_view entry);

// The parameters in their fixed order; a condition not met leaves its
// parameter out.
std::vector<xslParameterStruct> MspStyleSheetParameters(MspPlanningUnit unit, const MspImportMappings& mappings);

// The units keyword of a text ("QuellarionUnit=Day", "=Hour" or
// "=15 minute", in any case): day wins, then hour; false when none is named.
bool FindMspUnitsKeyword(std::string_view text, MspPlanningUnit& unit);

}  // namespace quel
