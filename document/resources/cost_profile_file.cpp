// The cost panel's profile file: writing it, and the risk function it gives.
#include "document/resources/cost_profile_file.h"

#include <utility>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/document_messages.h"
#include "document/resources/resource_grid_texts.h"
#include "document/string_ids.h"
#include "document/task_edit/risk/risk_point_file.h"
#include "platform/files/atomic_file.h"
#include "risk/risk.h"
#include "risk/texts/risk_number_texts.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

using ProfileRows = std::vector<std::pair<double, double>>;

// The rows the points grid shows, as numbers.
ProfileRows RowsOfRisk(const CRisk& risk) {
  // A distribution with ends, minimum 10, point (20, 50) and maximum 30, gives three rows: 10, 20
  // and 30. An end the risk cannot supply adds no row.
  ProfileRows rows;
  const bool ends = risk.m_nType != kRiskTypeDiscrete;
  double end = 0.0;
  if (ends && risk.GetMinimum(end)) rows.emplace_back(end, 0.0);
  for (const CRiskPoints& point : risk.m_lstPoints) rows.emplace_back(point.m_dValue, point.m_dPercent);
  // A cumulative curve closes at 100 percent, while the other types with ends fall back to 0
  // there.
  if (ends && risk.GetMaximum(end)) rows.emplace_back(end, risk.m_nType == kRiskTypeCumulative ? 100.0 : 0.0);
  return rows;
}

// A field written as a plain number ("%" allowed after a probability); false
// for any other text.
bool ReadPlainField(std::string_view field, double& value) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (!field.empty() && field.back() == '%') field.remove_suffix(1);
  if (field.empty()) return false;
  std::size_t used = 0;
  value = ParseDoublePrefix(field, &used);
  // The parser accepts a numeric prefix, so the length check is what rejects "12abc": 2 characters
  // used out of 5.
  return used == field.size();
}

// A field in the form the risk function reads back (the plan's numbers);
// a field that is not a plain number goes as it is.
std::string RiskFieldText(const CRisk& risk, const std::string& field, bool probability) {
  // Values and probabilities take different formatters: a value follows the risk's own formatting,
  // a probability only the document's. Text that is no plain number is passed through for the risk
  // function's reader to judge.
  double value = 0.0;
  if (!ReadPlainField(field, value)) return field;
  return probability ? RiskDecimalText(risk.m_pDoc, value) : risk.FormatValue(value, true);
}

// Joins the half-open range from first up to, but not including, end. Parts 10, 20, 30 with range
// 1 to 2 give "20"; an empty range gives an empty string.
std::string JoinRange(const std::vector<std::string>& parts, std::size_t first, std::size_t end) {
  std::string joined;
  for (std::size_t i = first; i < end; ++i) {
    if (i > first) joined += ';';
    joined += parts[i];
  }
  return joined;
}

}  // namespace

std::string CostProfileText(const CRisk& risk) {
  std::string text(kPointFileHeader);
  text += "\r\n";
  for (const auto& [value, probability] : RowsOfRisk(risk))
    text += PlainDecimal(value) + "," + PlainDecimal(probability) + "\r\n";
  return text;
}

// Turns the lines into two parallel lists, then sets them in the argument order of the risk's
// type. The risk is only read here, so stopping at a question leaves nothing to undo.
std::optional<std::string> CostProfileDistributionText(std::string_view content, const CRisk& risk,
                                                       const CostProfileQuestion& ask) {
  const std::vector<std::string> lines = SplitPointFileLines(content, ',');
  std::size_t first = 0;
  // The header must match exactly. When it does not and the user goes on, first stays 0, so the
  // first line is read as a data row. Empty content raises the same question.
  if (!lines.empty() && lines[0] == kPointFileHeader) {
    first = 1;
  } else if (!ask(-1, {})) {
    return std::nullopt;
  }
  std::vector<std::string> values;
  std::vector<std::string> probabilities;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string value = GetToken(line, 0, U',');
    const std::string probability = GetToken(line, 1, U',');
    double number = 0.0;
    const bool understood = line.find(',') != std::string::npos && CountTokens(line, U',') == 2 &&
                            ReadPlainField(value, number) && ReadPlainField(probability, number);
    // Going on does not skip the line: its two fields are still added as they stand, which keeps
    // both lists the same length.
    if (!understood && !ask(static_cast<int>(i), line)) return std::nullopt;
    values.push_back(RiskFieldText(risk, value, false));
    probabilities.push_back(RiskFieldText(risk, probability, true));
  }
  // The risk function's own list separator is ";": the points stay apart
  // whatever decimal symbol the plan uses.
  const std::string name = DistributionTypeName(risk.m_nType);
  // A discrete distribution has no separate ends, so every row belongs to the lists.
  if (risk.m_nType == kRiskTypeDiscrete)
    return Format("%s({%s};{%s})", name, JoinRange(values, 0, values.size()),
                  JoinRange(probabilities, 0, probabilities.size()));
  if (values.empty()) return Format("%s(;;{};{})", name);
  // The first and last rows become the minimum and maximum, and only the rows between them enter
  // the lists. Values 10, 20, 30 give inner = 2, hence ends 10 and 30 and the list {20}; the end
  // rows' probabilities are dropped. With one row, that value serves as both ends and the lists
  // are empty.
  const std::size_t inner = values.size() > 1 ? values.size() - 1 : 1;
  return Format("%s(%s;%s;{%s};{%s})", name, values.front(), values.back(), JoinRange(values, 1, inner),
                JoinRange(probabilities, 1, inner));
}

bool SaveCostProfile(const CRisk& risk, const std::filesystem::path& path, ApplicationContext& context) {
  std::string error;
  if (WriteFileAtomically(path, CostProfileText(risk), error)) return true;
  ShowDocumentMessage(context, Format(LoadResString(kStrPointFileNotWritten), path.string(), error),
                      PromptButtons::Ok, PromptIcon::Error);
  return false;
}

bool LoadCostProfile(CRisk& risk, const std::filesystem::path& path, ApplicationContext& context) {
  std::string content;
  std::string error;
  if (!ReadWholeFile(path, content, error)) {
    ShowDocumentMessage(context, Format(LoadResString(kStrPointFileNotRead), path.string(), error),
                        PromptButtons::Ok, PromptIcon::Error);
    return false;
  }
  // A negative line number selects the header question, which has no line to quote. Any answer
  // other than Yes stops the load.
  const auto ask = [&context](int line, const std::string& text) {
    const std::string question = line < 0 ? LoadResString(kStrProfileHeaderMissing)
                                          : Format(LoadResString(kStrProfileLineUnreadable), line, text);
    return ShowDocumentMessage(context, question, PromptButtons::YesNo, PromptIcon::Question, PromptResult::No)
               .result == PromptResult::Yes;
  };
  const std::optional<std::string> text = CostProfileDistributionText(content, risk, ask);
  // The user has just declined a question, so this exit shows no further message.
  if (!text) return false;
  if (ApplyPointFileText(risk, *text, false)) return true;
  ShowDocumentMessage(context, LoadResString(kStrUnknownError), PromptButtons::Ok, PromptIcon::Error);
  return false;
}

}  // namespace quel
