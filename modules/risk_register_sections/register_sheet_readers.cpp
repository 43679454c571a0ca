/*
 * Fills a LoadedRegister from fixed cell positions in up to six worksheets. ReadRegisterWorkbook
 * wraps each sheet in a SheetReader, which converts cells by the caller's rules, and passes one
 * loading step at a time to RunReader, which turns exceptions into a false result. The options
 * sheet is read by absolute row in four separate steps; the risk sheets go through ForEachRow,
 * which calls a row function for each data row. Lists are appended to, never cleared here, so
 * `loaded` should start empty.
 */
#include "modules/risk_register_sections/register_sheet_readers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

#include "companions/common/tool_box.h"
#include "modules/common/register_toolbox.h"
#include "modules/risk_register_sections/sheet_cells.h"

namespace quel::regsections {
namespace {

// Columns by letter, A being 1.
constexpr int Col(char letter) { return letter - 'A' + 1; }

// A sheet with the locale and rules its cells are read by. It owns none of them and keeps
// references to the last two, so they must outlive it. The sheet may be null; RunReader tests for
// that before a cell is read.
class SheetReader {
 public:
  SheetReader(ExcelWorksheet* sheet, const UserLocale& locale, const SheetReaderRules& rules)
      : sheet_(sheet), locale_(locale), rules_(rules) {}

  ExcelWorksheet* Sheet() const { return sheet_; }
  const SheetReaderRules& Rules() const { return rules_; }

  std::string Text(int row, int column, bool removeDollar = false) const {
    return GetCellText(sheet_, row, column, removeDollar, locale_);
  }
  // A letter such as 'B' picks this overload and an int picks the one above, so Text(18, 'B') and
  // Text(18, 2) read the same cell.
  std::string Text(int row, char column, bool removeDollar = false) const {
    return Text(row, Col(column), removeDollar);
  }
  // A whole number: empty or non-numeric text fails.
  int Whole(int row, char column) const {
    // Both failures are thrown as standard exceptions, which RunReader catches; one bad cell
    // therefore ends the whole reader, not just its field.
    const std::string text = Text(row, Col(column));
    const std::optional<double> number = NumberOfText(text);
    if (!number) throw std::invalid_argument(CellName(row, column) + " holds no number");
    const std::optional<int> rounded = RoundedToInt(*number);
    if (!rounded) throw std::out_of_range(CellName(row, column) + " is past the whole-number range");
    return *rounded;
  }
  double Real(int row, char column) const {
    const std::optional<double> number = NumberOfText(Text(row, Col(column)));
    if (!number) throw std::invalid_argument(CellName(row, column) + " holds no number");
    return *number;
  }
  double Score(int row, char column) const {
    const std::string text = Text(row, Col(column));
    // nearbyint follows the current rounding mode, by default halves to even: "12.6 high" gives
    // 13, and "2.5" gives 2.
    if (rules_.leadingNumbers) return std::nearbyint(LeadingNumber(text));
    return StrToDouble(text);
  }
  double Cost(int row, char column) const {
    // The dollar sign is removed before parsing, since LeadingNumber would give 0 for a text that
    // starts with one.
    const std::string text = Text(row, Col(column), true);
    return rules_.leadingNumbers ? LeadingNumber(text) : StrToDouble(text);
  }

  // The data rows below the header row: the first row from row 2 whose key
  // cell is not empty. Three empty key cells in a row end the sheet; the
  // sheet's last used row bounds the header search.
  template <typename ReadRow>
  void ForEachRow(char keyColumn, ReadRow readRow) const {
    const int lastRow = LastUsedRow(sheet_);
    int row = 2;
    while (row <= lastRow && Text(row, keyColumn).empty()) ++row;
    // No key cell filled in from row 2 down means no header, so the sheet has no data rows; that
    // counts as success.
    if (row > lastRow) return;
    int emptyInARow = 0;
    // Starts below the header and is not bounded by lastRow: the empty cells past the data end it.
    // With the header in row 2 and keys in rows 3, 4 and 7, the gap of two is passed over, row 7
    // is read, and rows 8 to 10 end the loop.
    for (++row; emptyInARow < 3; ++row) {
      if (Text(row, keyColumn).empty()) {
        ++emptyInARow;
        continue;
      }
      emptyInARow = 0;
      readRow(row);
    }
  }

 private:
  static std::string CellName(int row, char column) { return std::string(1, column) + std::to_string(row); }

  ExcelWorksheet* sheet_;
  const UserLocale& locale_;
  const SheetReaderRules& rules_;
};

// The readers carry the import's names (the loader calls the same ones
// ReadScenarios, ReadPid, ReadDetails, ReadOptions, Read<sheet>).

// The reader frame: no sheet reads nothing (or fails, by the rules), any
// failure ends the reader with false, success reports its text.
template <typename Read>
bool RunReader(const SheetReader& reader, const char* completion, const ReadProgress& progress, Read read) {
  if (reader.Sheet() == nullptr && reader.Rules().sheetRequired) return false;
  try {
    // The read steps can rely on a sheet being there, because they are not called without one.
    if (reader.Sheet() != nullptr) read();
  } catch (const std::exception&) {
    return false;
  }
  // Outside the try block, so an exception thrown by the callback reaches the caller instead of
  // counting as a failed read. An optional sheet that is missing is reported as complete too.
  if (progress) progress(completion);
  return true;
}

void LoadQuantitativeSettings(const SheetReader& r, LoadedRegister& loaded) {
  // B56 holds the number of scenarios, with their names in the rows straight below. A count of
  // zero or less skips both loops.
  int count = r.Whole(56, 'B');
  // Names past the used rows would all be empty: a huge count reads no more.
  count = std::min(count, std::max(0, LastUsedRow(r.Sheet()) - 56));
  for (int i = 1; i <= count; ++i) loaded.colQuantData.push_back(r.Text(56 + i, 'B'));
  // One row is left out after the names, then each scenario takes three rows, of which the first
  // two are read. With a count of 2 the names are in B57 and B58, and the settings in B60 and B61,
  // then B63 and B64.
  int row = count + 58;
  for (int k = 1; k <= count; ++k, row += 3) loaded.colScenarios.push_back({r.Text(row, 'B'), r.Text(row + 1, 'B')});
}

void LoadPid(const SheetReader& r, clsPid& p) {
  p.strPerfVHigh = r.Text(11, 'B');
  p.strPerfHigh = r.Text(12, 'B');
  p.strPerfMedium = r.Text(13, 'B');
  p.strPerfLow = r.Text(14, 'B');
  p.strPerfVLow = r.Text(15, 'B');
  // These scales lie across a row from very low in B to very high in F, the reverse of the
  // parameter order; the performance scale above runs down column B from very high to very low.
  const auto five = [&r](int row, std::string& vh, std::string& h, std::string& m, std::string& l, std::string& vl) {
    vh = r.Text(row, 'F');
    h = r.Text(row, 'E');
    m = r.Text(row, 'D');
    l = r.Text(row, 'C');
    vl = r.Text(row, 'B');
  };
  five(16, p.strSchVHigh, p.strSchHigh, p.strSchMedium, p.strSchLow, p.strSchVLow);
  five(17, p.strProbVHigh, p.strProbHigh, p.strProbMedium, p.strProbLow, p.strProbVLow);
  five(26, p.strCostVHigh, p.strCostHigh, p.strCostMedium, p.strCostLow, p.strCostVLow);
  // Columns B to Z, 25 scores in sheet order. Empty cells are added as well, so an index always
  // stands for the same cell.
  for (int column = 2; column <= 26; ++column) p.colPIDScores.push_back(r.Text(18, column));
  p.nScoreImpactPerf = r.Whole(19, 'B');
  p.nScoreImpactTime = r.Whole(20, 'B');
  p.nScoreImpactCost = r.Whole(21, 'B');
  p.nGreenScore = r.Real(22, 'B');
  p.nRedScore = r.Real(22, 'C');
  p.nImpacts = r.Whole(23, 'B');
  p.nProbs = r.Whole(24, 'B');
  p.nRiskScoring = r.Whole(25, 'B');
}

void LoadDetails(const SheetReader& r, clsDetails& d) {
  d.strCurrency = r.Text(2, 'B');
  d.strTitle = r.Text(3, 'B');
  d.strVersion = r.Text(4, 'B');
}

void LoadOptions(const SheetReader& r, clsOptions& o) {
  // The order here is the sheet's order, B36 to B45, so it must not be changed on its own. When a
  // cell fails, the fields before it are already set and those after it keep their earlier values.
  int* const fields[] = {&o.nRGBTarget,       &o.nRGBCurrent, &o.nRGBOpportunity, &o.nRGBThreat,
                         &o.nCostsIncludeDur, &o.nSpreadCosts, &o.nMaxVHValue,     &o.nDefaultShape,
                         &o.nIncludeRisksWithScoreNum, &o.nIncludeRisksWithScore};
  int row = 36;
  for (int* field : fields) *field = r.Whole(row++, 'B');
}

// Current and history sheets share columns A to V; only history has the audit date in W. The
// caller appends the row after this returns, so a score that fails to read adds no partial risk.
clsQualRisk RiskRow(const SheetReader& r, int row, bool history) {
  clsQualRisk q;
  q.strRiskID = r.Text(row, 'A');
  if (q.strRiskID.empty()) return q;
  q.strType = r.Text(row, 'B');
  q.strTitle = r.Text(row, 'C');
  q.strProb = r.Text(row, 'D');
  q.strCost = r.Text(row, 'E');
  q.strTime = r.Text(row, 'F');
  q.strPerformance = r.Text(row, 'G');
  q.dblScore = r.Score(row, 'H');
  q.strTargetProb = r.Text(row, 'I');
  q.strTargetCost = r.Text(row, 'J');
  q.strTargetTime = r.Text(row, 'K');
  q.strTargetPerformance = r.Text(row, 'L');
  q.dblTargetScore = r.Score(row, 'M');
  q.strTargetDate = r.Text(row, 'N');
  q.strStatus = r.Text(row, 'O');
  q.strOwner = r.Text(row, 'P');
  q.strCause = r.Text(row, 'Q');
  q.strDescription = r.Text(row, 'R');
  q.strEffect = r.Text(row, 'S');
  q.strRBS = r.Text(row, 'T');
  q.strExpiry = r.Text(row, 'U');
  q.bQRisk = IsTrueFlagText(r.Text(row, 'V')) != 0;
  if (history) q.strAuditDat = r.Text(row, 'W');
  return q;
}

// The risk ID is in column B, which is why this sheet is walked by B and not by A.
clsQualRiskAction ActionRow(const SheetReader& r, int row) {
  clsQualRiskAction a;
  a.m_strMitName = r.Text(row, 'A');
  a.m_strRiskID = r.Text(row, 'B');
  if (a.m_strRiskID.empty()) return a;
  a.m_strDescr = r.Text(row, 'C');
  a.m_strRespon = r.Text(row, 'D');
  a.m_strTargetDate = r.Text(row, 'E');
  a.m_strActualDate = r.Text(row, 'F');
  a.m_dbMitCost = r.Cost(row, 'G');
  a.m_strStatus = r.Text(row, 'H');
  a.m_strProb = r.Text(row, 'I');
  a.m_strCost = r.Text(row, 'J', true);
  a.m_strTime = r.Text(row, 'K');
  a.m_strPerformance = r.Text(row, 'L');
  a.m_dblScore = r.Score(row, 'M');
  return a;
}

// Column A names the scenario of its row and of the rows below that leave
// it empty.
std::string ScenarioOfRow(const SheetReader& r, int row, std::string& current) {
  // `current` carries the last name from one call to the next: "Base" in A3 with A4 and A5 empty
  // gives "Base" for all three rows. Rows before the first name get an empty one.
  std::string name = r.Text(row, 'A');
  if (name.empty()) return current;
  current = name;
  return name;
}

clsQuantRisk QuantRow(const SheetReader& r, int row, std::string& scenario) {
  clsQuantRisk q;
  q.m_strScenarioName = ScenarioOfRow(r, row, scenario);
  q.m_strRiskID = r.Text(row, 'B');
  q.m_strTitle = r.Text(row, 'C');
  const std::string probability = r.Text(row, 'D');
  // The sheet holds a fraction and the record a percentage: 0.25 becomes "25" either way. The
  // branches differ only for a text that is no number, which throws here and gives "0" below.
  if (r.Rules().probabilityRequired) {
    const std::optional<double> fraction = NumberOfText(probability);
    if (!fraction) throw std::invalid_argument("the probability of quantitative risk " + q.m_strRiskID + " is no number");
    q.m_strProb = RegisterNumberText(*fraction * 100.0);
  } else {
    q.m_strProb = FractionToPercentText(probability);
  }
  q.m_strMitCost = r.Text(row, 'E', true);
  q.m_strMitActions = r.Text(row, 'F');
  return q;
}

}  // namespace

// Only the first letter counts, and an empty cell means yes: "", "TRUE" and "t" give 1, while
// "FALSE", "Yes" and "1" give 0.
int IsTrueFlagText(std::string_view text) {
  return text.empty() || text.front() == 'T' || text.front() == 't' ? 1 : 0;
}

std::string FractionToPercentText(std::string_view text) {
  const std::optional<double> number = NumberOfText(text);
  return number ? RegisterNumberText(*number * 100.0) : "0";
}

double LeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const char* begin = text.data() + at;
  const char* end = text.data() + text.size();
  // Only digits, a sign or a point start a number (no "inf" or "nan").
  if (begin == end || !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '-' || *begin == '.'))
    return 0.0;
  // from_chars ignores the locale, so the decimal sign is always a point, and it stops at the
  // first character that does not fit: "12.5 days" gives 12.5. A lone "-" or a number too large
  // for a double gives 0.
  double number = 0.0;
  const auto result = std::from_chars(begin, end, number, std::chars_format::general);
  return result.ec == std::errc() ? number : 0.0;
}

bool ReadRegisterWorkbook(const RegisterWorkbookSheets& sheets, LoadedRegister& loaded, const UserLocale& locale,
                          const SheetReaderRules& rules, const ReadProgress& progress) {
  const SheetReader options(sheets.options, locale, rules);
  const SheetReader risks(sheets.qualitativeRisks, locale, rules);
  const SheetReader actions(sheets.actions, locale, rules);
  const SheetReader quantitative(sheets.quantitativeRisks, locale, rules);
  const SheetReader impacts(sheets.impacts, locale, rules);
  const SheetReader history(sheets.riskHistory, locale, rules);
  // The elements of a braced list are evaluated from left to right, so the readers run, and report
  // progress, in the order written. Storing the results first also lets every reader run; joining
  // the calls with && would stop at the first failure.
  const bool read[] = {
      RunReader(options, "Loading risk register quantitative settings complete.", progress,
                [&] { LoadQuantitativeSettings(options, loaded); }),
      RunReader(options, "Loading risk register pid data complete.", progress, [&] { LoadPid(options, loaded.objPid); }),
      RunReader(options, "Loading risk register details complete.", progress,
                [&] { LoadDetails(options, loaded.objDetails); }),
      RunReader(options, "Loading risk register options complete.", progress,
                [&] { LoadOptions(options, loaded.objOptions); }),
      RunReader(risks, "Loading qualitative risks complete.", progress,
                [&] { risks.ForEachRow('A', [&](int row) { loaded.colQualRisks.push_back(RiskRow(risks, row, false)); }); }),
      RunReader(actions, "Loading qualitative risk actions complete.", progress,
                [&] { actions.ForEachRow('B', [&](int row) { loaded.colRiskActions.push_back(ActionRow(actions, row)); }); }),
      RunReader(quantitative, "Loading quantitative risks complete.", progress,
                [&] {
                  // Declared inside the reader so that the name carries over between rows of this
                  // sheet but not into the impacts, which start with their own empty one.
                  std::string scenario;
                  quantitative.ForEachRow(
                      'B', [&](int row) { loaded.colQuantRisks.push_back(QuantRow(quantitative, row, scenario)); });
                }),
      RunReader(impacts, "Loading quantitative risk impacts complete.", progress,
                [&] {
                  std::string scenario;
                  impacts.ForEachRow('B', [&](int row) {
                    clsQuantRiskImpact i;
                    i.m_strScenarioName = ScenarioOfRow(impacts, row, scenario);
                    i.m_strRiskID = impacts.Text(row, 'B');
                    i.m_strTaskID = impacts.Text(row, 'C');
                    // Tested before the other cells are read, so a row kept by the rule has only
                    // its scenario and IDs filled in, with the three flags still at 1 and the
                    // shapes and ranges empty.
                    if (i.m_strRiskID.empty() || i.m_strTaskID.empty()) {
                      if (rules.keepImpactsWithoutTask) loaded.colQuantImpacts.push_back(i);
                      return;
                    }
                    i.m_bScenarioLink = IsTrueFlagText(impacts.Text(row, 'D'));
                    i.m_strDurImpactShape = impacts.Text(row, 'E');
                    i.m_strMinDur = impacts.Text(row, 'F');
                    i.m_strLikelyDur = impacts.Text(row, 'G');
                    i.m_strMaxDur = impacts.Text(row, 'H');
                    i.m_strCostImpactShape = impacts.Text(row, 'I');
                    i.m_strMinCost = impacts.Text(row, 'J', true);
                    i.m_strLikelyCost = impacts.Text(row, 'K', true);
                    i.m_strMaxCost = impacts.Text(row, 'L', true);
                    i.m_bCorrelate = IsTrueFlagText(impacts.Text(row, 'M'));
                    i.m_bLink = IsTrueFlagText(impacts.Text(row, 'N'));
                    loaded.colQuantImpacts.push_back(i);
                  });
                }),
      RunReader(history, "Loading qualitative risk history complete.", progress,
                [&] { history.ForEachRow('A', [&](int row) { loaded.colRiskHistory.push_back(RiskRow(history, row, true)); }); }),
  };
  return std::all_of(std::begin(read), std::end(read), [](bool ok) { return ok; });
}

}  // namespace quel::regsections
