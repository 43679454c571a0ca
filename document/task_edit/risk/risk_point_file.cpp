/*
 * Moves a risk's points between the grid, a text file and the risk itself. Saving builds the text
 * from the grid's rows, converts it from UTF-8 to ANSI and writes it. Loading goes the other way:
 * the bytes become lines, the lines become a distribution text such as the risk's own parser
 * reads, and that parser sets the risk. Questions to the user pass through a callback, so the
 * parsing itself needs no prompt.
 */
#include "document/task_edit/risk/risk_point_file.h"

#include <vector>

#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text/tokens.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "platform/files/atomic_file.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/text/ansi_code_page.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

namespace {

// Joins the half-open range from first up to but not including end; an empty range gives an empty
// string. With parts 10, 20, 30 and the range 1 to 2 the result is "20".
std::string Join(const std::vector<std::string>& parts, std::size_t first, std::size_t end) {
  std::string joined;
  for (std::size_t i = first; i < end; ++i) {
    if (i > first) joined += ";";
    joined += parts[i];
  }
  return joined;
}

bool AskYesNo(IPrompt& prompt, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = PromptResult::No;
  return prompt.Ask(request).result == PromptResult::Yes;
}

void ShowError(IPrompt& prompt, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.caption = LoadResString(kStrApplicationTitle);
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

}  // namespace

std::vector<std::string> SplitPointFileLines(std::string_view content, char tabAs) {
  // Only the final line end goes: a file without one keeps its last
  // character.
  while (!content.empty() && (content.back() == '\n' || content.back() == '\r')) content.remove_suffix(1);
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char c = content[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      // Skips the LF of a CR LF pair, which would otherwise count as a second line end and produce
      // an empty line after each real one.
      if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
    } else {
      line += c == '\t' ? tabAs : c;
    }
  }
  // The trimming above leaves no line end at the back, so the last line is still waiting in
  // `line`. Content made up of line ends alone is empty by now and gives no lines.
  if (!content.empty()) lines.push_back(std::move(line));
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string PointFileText(const GridCellModel& grid) {
  std::string text(kPointFileHeader);
  text += "\r\n";
  for (int row = 2; row < grid.RowCount(); ++row) text += grid.GetItemText(row, 0) + ";" + grid.GetItemText(row, 1) + "\r\n";
  return text;
}

// Points 10;0, 20;0.5 and 30;1 become Name({10;20;30};{0;0.5;1}) for a discrete risk. For the
// other types they become Name(10;30;{20};{0.5}): the outer values serve as minimum and maximum,
// and their probabilities are left out.
std::optional<std::string> ParsePointFile(std::string_view content, int type, const PointFileQuestion& ask) {
  const std::vector<std::string> lines = SplitPointFileLines(content, ';');
  std::size_t first = 0;
  if (!lines.empty() && GetToken(lines[0], 0, U';') == kPointFileHeader) {
    first = 1;
  } else if (!ask(-1, {})) {
    return std::nullopt;
  }
  std::vector<std::string> values;
  std::vector<std::string> probabilities;
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Tabs have already become semicolons, so tab-separated pairs pass too. A blank line between
    // points has no semicolon and is asked about.
    const bool understood = line.find(';') != std::string::npos && CountTokens(line, U';') == 2;
    if (!understood && !ask(static_cast<int>(i), line)) return std::nullopt;
    // A line the user accepted despite its form still adds one entry to both lists, which keeps
    // values and probabilities paired by index.
    values.push_back(GetToken(line, 0, U';'));
    probabilities.push_back(GetToken(line, 1, U';'));
  }
  const std::string name = DistributionTypeName(type);
  if (type == kRiskTypeDiscrete) return Format("%s({%s};{%s})", name, Join(values, 0, values.size()), Join(probabilities, 0, probabilities.size()));
  if (values.empty()) return Format("%s(;;{};{})", name);
  // The end of the inner points, without the last one. Three values give 2, so only index 1 is
  // joined; one or two values give 1, an empty range, and a single value is then both minimum and
  // maximum.
  const std::size_t inner = values.size() > 1 ? values.size() - 1 : 1;
  return Format("%s(%s;%s;{%s};{%s})", name, values.front(), values.back(), Join(values, 1, inner),
                Join(probabilities, 1, inner));
}

bool SavePointFile(const GridCellModel& grid, const std::string& path, IPrompt& prompt) {
  std::string error;
  if (WriteFileAtomically(path, Utf8ToAnsi(PointFileText(grid)), error)) return true;
  ShowError(prompt, Format(LoadResString(kStrPointFileNotWritten), path, error));
  return false;
}

bool LoadPointFile(CRisk& risk, const std::string& path, IPrompt& prompt) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(path, bytes, error)) {
    ShowError(prompt, Format(LoadResString(kStrPointFileNotRead), path, error));
    return false;
  }
  const auto ask = [&prompt](int line, const std::string& text) {
    if (line < 0) return AskYesNo(prompt, LoadResString(kStrProfileHeaderMissing));
    return AskYesNo(prompt, Format(LoadResString(kStrProfileLineUnreadable), line, text));
  };
  const std::optional<std::string> text = ParsePointFile(AnsiToUtf8(bytes), risk.m_nType, ask);
  // A load the user stopped has no text and ends here without touching the risk or showing a
  // further message.
  return text && ApplyPointFileText(risk, *text, true);
}

bool ApplyPointFileText(CRisk& risk, const std::string& text, bool showMessages) {
  // The parser may take the type before it refuses the rest.
  const std::string before = FormatDistribution(risk);
  if (SetFromText(risk, text, showMessages)) return true;
  // Put back silently, since the first call has already reported the refusal if messages were
  // wanted.
  SetFromText(risk, before, false);
  return false;
}

}  // namespace quel
