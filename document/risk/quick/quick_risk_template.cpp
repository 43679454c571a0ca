/*
 * Turns a template into one INI-form text and back, and moves that text to and from disk. The
 * writer lays out DETAILS, SETTINGS, ROWS and FILTERS plus one FILTERn section per filter; the
 * reader asks for the same names and counts, so a key renamed on one side must be renamed on the
 * other. The two file functions deal only with code page and line ends and never parse, so a
 * loaded text still has to go through ReadQuickRiskTemplate.
 */
#include "document/risk/quick/quick_risk_template.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text/ini_text.h"
#include "core/text/tokens.h"
#include "document/string_ids.h"
#include "platform/text/ansi_code_page.h"

namespace quel {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Leading sign and digits; 0 when there are none ("" and "FALSE" too).
int ReadTemplateInteger(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

// Five fields parted by tabs. Their order is fixed by ReadFilterSection, which takes them back as
// tokens 0 to 4.
std::string CriterionLine(const FilterCriterion& criterion) {
  std::string line = criterion.FieldName.ToText();
  line += '\t' + std::to_string(criterion.Logic);
  line += '\t' + std::to_string(criterion.Position);
  line += '\t' + criterion.Selection;
  line += '\t' + std::to_string(criterion.Test);
  return line;
}

// Sections count from 1 (FILTER1, FILTER2), while the criterion keys inside one count from 0, as
// the reader expects.
void WriteFilterSection(std::string& text, int number, const QuickRiskFilterEntry& entry) {
  const std::string section = "FILTER" + std::to_string(number);
  const CFilter& filter = entry.filter;
  SetIniTextValue(text, section, "description", filter.GetDescription());
  SetIniTextValue(text, section, "ignore", filter.GetIgnoreFilter() ? "1" : "0");
  SetIniTextValue(text, section, "case-sensitive", filter.GetCaseSensitive() ? "1" : "0");
  SetIniTextValue(text, section, "show_parent-tasks", filter.GetShowParentTasks() ? "1" : "0");
  SetIniTextValue(text, section, "local", entry.local ? "1" : "0");
  for (int c = 0; c < filter.GetCriteriaCount(); ++c)
    SetIniTextValue(text, section, std::to_string(c), CriterionLine(filter.GetCriterion(c)));
}

// A flag that is absent or empty reads as 0 and so as false; the "FALSE" default of "local" has no
// digits and comes out the same way.
QuickRiskFilterEntry ReadFilterSection(std::string_view text, int number, const CTaskFields* fields) {
  const std::string section = "FILTER" + std::to_string(number);
  QuickRiskFilterEntry entry{CFilter(fields), false};
  CFilter& filter = entry.filter;
  filter.SetDescription(GetIniTextValue(text, section, "description", ""));
  filter.SetIgnoreFilter(ReadTemplateInteger(GetIniTextValue(text, section, "ignore", "")) != 0);
  filter.SetCaseSensitive(ReadTemplateInteger(GetIniTextValue(text, section, "case-sensitive", "")) != 0);
  filter.SetShowParentTasks(ReadTemplateInteger(GetIniTextValue(text, section, "show_parent-tasks", "")) != 0);
  entry.local = ReadTemplateInteger(GetIniTextValue(text, section, "local", "FALSE")) != 0;
  // Every criterion written is read back, up to the first gap.
  for (int c = 0; c < kMaxFilterCriteria; ++c) {
    const std::string line = GetIniTextValue(text, section, std::to_string(c), "");
    if (line.empty()) break;
    const int slot = filter.AppendCriterion();
    // No slot could be added, so the criteria read so far stand and the rest are dropped.
    if (slot < 0) break;
    FilterCriterion& criterion = filter.GetCriterion(slot);
    criterion.FieldName.FromText(GetToken(line, 0, U'\t'));
    criterion.Logic = ReadTemplateInteger(GetToken(line, 1, U'\t'));
    criterion.Position = ReadTemplateInteger(GetToken(line, 2, U'\t'));
    criterion.Selection = GetToken(line, 3, U'\t');
    criterion.Test = ReadTemplateInteger(GetToken(line, 4, U'\t'));
  }
  return entry;
}

}  // namespace

std::string WriteQuickRiskTemplate(const QuickRiskTemplate& quickTemplate) {
  std::string text;
  SetIniTextValue(text, "DETAILS", "title", kQuickRiskTemplateTitle);
  SetIniTextValue(text, "DETAILS", "version", kQuickRiskTemplateVersion);
  SetIniTextValue(text, "SETTINGS", "overwrite", quickTemplate.overwrite ? "1" : "0");
  SetIniTextValue(text, "SETTINGS", "IsSaved", std::to_string(quickTemplate.isSaved));
  int number = 0;
  for (const auto& row : quickTemplate.rows) {
    // The leading mark is "F" when the row's first cell is the advanced filter field's name, else
    // "U". It takes token 0, so the cells start at token 1.
    std::string line = row[0] == LoadResString(kStrQuickRiskAdvancedFilterField) ? "F" : "U";
    for (const std::string& cell : row) line += '\t' + cell;
    // A value must stay on one line of the text, so a cell "a", CR LF, "b" is stored as
    // "a<CRLF>b"; reading turns the code back.
    SetIniTextValue(text, "ROWS", std::to_string(++number), ReplaceAll(line, kCrLf, kQuickRiskLineBreakCode));
  }
  SetIniTextValue(text, "ROWS", "count", std::to_string(quickTemplate.rows.size()));
  SetIniTextValue(text, "FILTERS", "count", std::to_string(quickTemplate.filters.size()));
  number = 0;
  for (const QuickRiskFilterEntry& entry : quickTemplate.filters) WriteFilterSection(text, ++number, entry);
  return text;
}

bool ReadQuickRiskTemplate(std::string_view text, const CTaskFields* fields, QuickRiskTemplate& out) {
  // The default "0" differs from the title, so a text without the key fails just like one with
  // another title.
  if (GetIniTextValue(text, "DETAILS", "title", "0") != kQuickRiskTemplateTitle) return false;
  // Filled apart and moved into `out` at the end, which replaces the old rows and filters instead
  // of adding to them.
  QuickRiskTemplate read;
  read.overwrite = ReadTemplateInteger(GetIniTextValue(text, "SETTINGS", "overwrite", "0")) != 0;
  read.isSaved = ReadTemplateInteger(GetIniTextValue(text, "SETTINGS", "IsSaved", "1"));
  const int rows = ReadTemplateInteger(GetIniTextValue(text, "ROWS", "count", "0"));
  for (int i = 1; i <= rows; ++i) {
    // The row is added before its text is looked up, so a missing key leaves a row of empty cells
    // and later rows keep their positions.
    auto& row = read.rows.emplace_back();
    const std::string line =
        ReplaceAll(GetIniTextValue(text, "ROWS", std::to_string(i), ""), kQuickRiskLineBreakCode, kCrLf);
    if (line.empty()) continue;
    const int fieldCount = CountTokens(line, U'\t');
    // Token j goes to column j - 1: a mark and three cells fill columns 0 to 2 and leave the rest
    // empty. Tokens past the tenth cell are ignored.
    for (int j = 1; j < fieldCount && j <= kQuickRiskColumnCount; ++j)
      row[static_cast<std::size_t>(j - 1)] = GetToken(line, j, U'\t');
  }
  const int filters = ReadTemplateInteger(GetIniTextValue(text, "FILTERS", "count", "0"));
  for (int k = 1; k <= filters; ++k) read.filters.push_back(ReadFilterSection(text, k, fields));
  out = std::move(read);
  return true;
}

bool SaveQuickRiskTemplateFile(const std::string& path, std::string_view text, CFileException& error) {
  // Binary mode keeps the CR LF pairs as they are on every platform.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = CFileException::FromErrno(errno, path);
    return false;
  }
  file << Utf8ToAnsi(text) << kCrLf;
  // Closed before the test, since buffered output may fail only when it is flushed. The stream
  // need not set errno, hence EIO when it is 0.
  file.close();
  if (!file) {
    error = CFileException::FromErrno(errno != 0 ? errno : EIO, path);
    return false;
  }
  return true;
}

// Lines are split at LF and stripped of CR, so files with LF or CR LF ends read alike. The line
// end that saving adds is not carried back: "a", CR LF, "b" is saved with a closing CR LF and
// loads without it.
bool LoadQuickRiskTemplateFile(const std::string& path, std::string& text, CFileException& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = CFileException::FromErrno(errno, path);
    return false;
  }
  std::string joined;
  std::string line;
  bool first = true;
  while (std::getline(file, line)) {
    std::erase(line, '\r');
    if (!first) joined += kCrLf;
    joined += line;
    first = false;
  }
  text = AnsiToUtf8(joined);
  return true;
}

}  // namespace quel
