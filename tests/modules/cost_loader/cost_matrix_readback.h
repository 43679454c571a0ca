#pragma once
// The cost loading workbook as python3-openpyxl (and zipfile for the form
// buttons) reads it back: the facts cost_matrix_facts.py prints, and the
// palette colour as that reader writes it.
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/spreadsheet/palette.h"
#include "tests/platform/spreadsheet/spreadsheet_test_support.h"
#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"

namespace quel::costload {

inline std::vector<std::string> CostMatrixFacts(const std::filesystem::path& file) {
  const std::string script = SourceTreePath("tests/modules/cost_loader").append("cost_matrix_facts.py").string();
  const std::optional<std::string> output = ProgramOutput(SystemPython(), {"-X", "utf8", script, file.string()});
  if (!output) return {"<python3 failed on " + file.string() + ">"};
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = output->find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(output->substr(start, end - start));
  return lines;
}

// "FFCCFFCC" for palette index 35.
inline std::string PaletteFill(int index) {
  char text[16];
  std::snprintf(text, sizeof text, "FF%06X", static_cast<unsigned>(WorkbookPaletteRgb(index).value_or(0)));
  return text;
}

// The facts of one kind and sheet that start with `prefix` ("cell\tTask-Cost Matrix\tB9\t").
inline std::vector<std::string> FactsStartingWith(const std::vector<std::string>& facts, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& fact : facts)
    if (fact.rfind(prefix, 0) == 0) found.push_back(fact);
  return found;
}

}  // namespace quel::costload
