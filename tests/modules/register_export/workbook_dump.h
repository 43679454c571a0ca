#pragma once
// An exported workbook as python3 reads it with its standard library
// (read_export_workbook.py): cells with their stored type and number format,
// column formats, merges, list validations and conditional fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"

namespace quel::regexport {

struct DumpedCell {
  std::string type;    // s, n, b, str, e
  std::string format;  // the number format code
  std::string value;   // line breaks as \n
};

struct WorkbookDump {
  bool read = false;
  std::string active;
  std::vector<std::pair<std::string, std::string>> sheets;  // name, visible or hidden
  std::map<std::string, DumpedCell> cells;                  // "Sheet!A1"
  std::vector<std::string> columns;                         // "Sheet\tfirst\tlast\tformat"
  std::vector<std::string> merges;                          // "Sheet\tA1:C1"
  std::map<std::string, std::string> validations;          // "Sheet\tB3:B9" -> source
  std::vector<std::string> conditions;                      // "Sheet\trange\ttext\tfill"

  const DumpedCell* Cell(const std::string& sheet, const std::string& ref) const {
    const auto found = cells.find(sheet + "!" + ref);
    return found == cells.end() ? nullptr : &found->second;
  }
  std::string Value(const std::string& sheet, const std::string& ref) const {
    const DumpedCell* cell = Cell(sheet, ref);
    return cell != nullptr ? cell->value : std::string("<empty>");
  }
  // The validation source of the rule whose range starts with the text.
  std::string Validation(const std::string& sheet, const std::string& rangeStart) const {
    for (const auto& [key, source] : validations) {
      if (key.rfind(sheet + "\t" + rangeStart, 0) == 0) return source;
    }
    return "<none>";
  }
};

inline std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

inline WorkbookDump DumpWorkbook(const std::filesystem::path& file) {
  WorkbookDump dump;
  const std::optional<std::string> output = ProgramOutput(
      "python3", {SourceTreePath("tests/modules/register_export/read_export_workbook.py").string(), file.string()});
  if (!output) return dump;
  dump.read = true;
  std::istringstream lines(*output);
  std::string line;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = SplitTabs(line);
    if (f.empty()) continue;
    const auto rest = [&line, &f] { return line.substr(f[0].size() + 1); };
    if (f[0] == "active" && f.size() == 2) dump.active = f[1];
    if (f[0] == "sheet" && f.size() == 3) dump.sheets.emplace_back(f[1], f[2]);
    if (f[0] == "cell" && f.size() == 6) dump.cells[f[1] + "!" + f[2]] = {f[3], f[4], f[5]};
    if (f[0] == "column") dump.columns.push_back(rest());
    if (f[0] == "merge") dump.merges.push_back(rest());
    if (f[0] == "validation" && f.size() == 4) dump.validations[f[1] + "\t" + f[2]] = f[3];
    if (f[0] == "condition") dump.conditions.push_back(rest());
  }
  return dump;
}

}  // namespace quel::regexport
