/*
 * Turns the program's numeric codes into the short words of the batch language by using each
 * number as an index into a constant table. The public functions share one bounds-checked lookup,
 * which answers an unknown code with an empty text. The position of an entry is its code, so
 * entries may not be reordered, removed or inserted in the middle; the keyword codes named in the
 * header rely on this too.
 */
#include "modules/mallor_export/batch/batch_codes.h"

#include <array>
#include <span>
#include <string_view>

namespace quel::mallor {
namespace {

// The sign is tested before the cast, since a negative index would turn into a huge unsigned one.
std::string BatchCodeAt(std::span<const std::string_view> table, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
  return std::string(table[static_cast<std::size_t>(index)]);
}

// Index 0 and 49 have no keyword.
constexpr std::array<std::string_view, 57> kKeywords = {
    "",         "ACAT",          "ACCESS",     "ACTV",
    "ACTVR",    "ADD",           "ALIA",       "BCAL",
    "BRT1",     "BRT2",          "CALENDAR",   "CALENDAR LIST",
    "CDEF",     "CDI",           "CHDR",       "CODE",
    "COPY AND RENAME", "COTL",   "CURV",       "CUSD",
    "DATE",     "DRT1",          "DRT2",       "END",
    "ESTABLISH TARGET", "ETC",   "EXT",        "EXECUTE",
    "GENERATE", "INPUT",         "INTERRUPT",  "LIST",
    "LIST STATISTICS", "MCAL",   "MHOL",       "PCAL",
    "PERIOD CLOSEOUT", "PREC",   "PRED",       "PROJ",
    "RATE",     "RCAL",          "REMOVE",     "RESR",
    "RETL",     "RETURN",        "RHOL",       "RLIM",
    "RULES",    "",              "SUCC",       "TITLE DATA",
    "TITLE LIST", "UPDATE",      "WBSA",       "WBSD",
    "WBST"};

constexpr std::array<std::string_view, 7> kDays = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
constexpr std::array<std::string_view, 4> kLinks = {"SS", "SF", "FS", "FF"};
// Entry 0 is empty and means no date type; ProjectActivities writes two blanks itself in that
// case.
constexpr std::array<std::string_view, 17> kDateTypes = {"",   "AS", "AF", "ES", "EF", "FF", "FM", "LS", "LF",
                                                         "MS", "MF", "ON", "SF", "SM", "XF", "ZT", "ZF"};
constexpr std::array<std::string_view, 4> kActuals = {"TDC", "TDQ", "TPC", "TPQ"};
constexpr std::array<std::string_view, 4> kForecasts = {"ETC", "ETQ", "FRC", "FRQ"};

}  // namespace

std::string BatchKeyword(int code) { return BatchCodeAt(kKeywords, code); }
std::string DayCode(int day) { return BatchCodeAt(kDays, day); }
std::string RelationshipTypeCode(int type) {
  // The fallback is two characters wide like the real codes, so SuccessorField keeps its width for
  // an unknown type.
  std::string code = BatchCodeAt(kLinks, type);
  return code.empty() ? std::string("D ") : code;
}
std::string DateTypeCode(int type) { return BatchCodeAt(kDateTypes, type); }
std::string ActualTypeCode(int type) { return BatchCodeAt(kActuals, type); }
std::string ForecastTypeCode(int type) { return BatchCodeAt(kForecasts, type); }

}  // namespace quel::mallor
