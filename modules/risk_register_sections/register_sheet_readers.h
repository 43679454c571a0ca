#pragma once
// The readers of a register workbook in the older layout: the "Options"
// sheet (details, options, scheme and scenario list) and the five risk
// sheets, each into the loaded register. The register import and the
// outside risk systems' loader read the same layout by slightly different
// rules.
#include <functional>
#include <string>
#include <string_view>

#include "modules/risk_register_sections/loaded_register.h"

namespace quel {
class ExcelWorksheet;
struct UserLocale;
}  // namespace quel

namespace quel::regsections {

struct SheetReaderRules {
  // Scores are the leading number of their text, rounded to a whole one
  // (0 without one), and action costs the leading number; otherwise a text
  // that is no number fails its reader.
  bool leadingNumbers = false;
  // A quantitative risk's empty (or non-numeric) probability fails the
  // reader; otherwise it is "0".
  bool probabilityRequired = false;
  // An impact row without a risk or task ID is kept with the defaults.
  bool keepImpactsWithoutTask = false;
  // A missing sheet fails its reader; otherwise it reads nothing and succeeds.
  bool sheetRequired = false;
};

// The register import's rules and the loader's.
inline constexpr SheetReaderRules kImportReaderRules{};
inline constexpr SheetReaderRules kLoaderReaderRules{true, true, true, true};

// The sheets of the workbook; null where it has none.
struct RegisterWorkbookSheets {
  ExcelWorksheet* options = nullptr;
  ExcelWorksheet* qualitativeRisks = nullptr;
  ExcelWorksheet* actions = nullptr;
  ExcelWorksheet* quantitativeRisks = nullptr;
  ExcelWorksheet* impacts = nullptr;
  ExcelWorksheet* riskHistory = nullptr;
};

// Called with a reader's completion text when it succeeded.
using ReadProgress = std::function<void(const std::string&)>;

// All nine readers in their order, each run whatever the earlier ones gave;
// true when every one succeeded. What a failed reader read before its
// failure stays in `loaded`.
bool ReadRegisterWorkbook(const RegisterWorkbookSheets& sheets, LoadedRegister& loaded, const UserLocale& locale,
                          const SheetReaderRules& rules, const ReadProgress& progress = {});

// True for an empty text and for one whose first letter is "T" in any case;
// 1 or 0.
int IsTrueFlagText(std::string_view text);
// A fraction as a percentage text ("0.075" gives "7.5"); "0" for a text
// that is no number, the empty one included.
std::string FractionToPercentText(std::string_view text);
// The number the text begins with (after blanks); 0 when it begins with none.
double LeadingNumber(std::string_view text);

}  // namespace quel::regsections
