#pragma once
// The code tables of the older planner's batch language: keywords, day
// names, link types, date and constraint codes, actual and forecast types.
// A code outside a table gives an empty text, so a record just lacks it.
#include <string>

namespace quel::mallor {

std::string BatchKeyword(int code);
// Monday 0 ... Sunday 6, as the program numbers week days.
std::string DayCode(int day);
// SS, SF, FS, FF for the program's link types 0-3; "D " otherwise.
std::string RelationshipTypeCode(int type);
std::string DateTypeCode(int type);
std::string ActualTypeCode(int type);
std::string ForecastTypeCode(int type);

// Keyword codes the export names.
enum BatchKeywordCode : int {
  kKeywordCode = 15,
  kKeywordPred = 38,
  kKeywordSucc = 50,
};

}  // namespace quel::mallor
