#pragma once
// What python3 reads in a workbook file: the facts the scripts beside this
// header print, one per line.
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/workbook.h"
#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"

namespace quel {

// The system's python3, whose modules the packages of scripts/install-deps
// install (a python3 earlier on the PATH may lack them).
inline std::string SystemPython() {
  std::error_code ignored;
  return std::filesystem::exists("/usr/bin/python3", ignored) ? "/usr/bin/python3" : "python3";
}

inline void PrintTo(const CellValue& value, std::ostream* out) { *out << DescribeCellValue(value); }

inline std::vector<std::string> PythonWorkbookFacts(std::string_view script, const std::filesystem::path& file) {
  const std::string program = SourceTreePath("tests/platform/spreadsheet").append(script).string();
  const std::optional<std::string> output = ProgramOutput(SystemPython(), {"-X", "utf8", program, file.string()});
  std::vector<std::string> lines;
  if (!output) return {"<python3 failed on " + file.string() + ">"};
  std::size_t start = 0;
  for (std::size_t end; (end = output->find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(output->substr(start, end - start));
  }
  return lines;
}

}  // namespace quel
