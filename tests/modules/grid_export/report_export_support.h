#pragma once
// What the report exports need around them in tests: the spreadsheet
// application over a shell that records what it was asked to open, the
// per-user folder the workbooks go to under the test's own folder, and the
// workbook read back by python3 (zipfile and xml.etree, not our reader).
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/text/user_locale.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/support/program_output.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"

namespace quel {

// XDG_RUNTIME_DIR pointed at `folder` while the scope lives.
class RuntimeFolderScope {
 public:
  explicit RuntimeFolderScope(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) previous_ = old;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  ~RuntimeFolderScope() {
    if (previous_)
      ::setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    else
      ::unsetenv("XDG_RUNTIME_DIR");
  }
  RuntimeFolderScope(const RuntimeFolderScope&) = delete;
  RuntimeFolderScope& operator=(const RuntimeFolderScope&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The facts report_sheet_facts.py prints, one per line.
inline std::vector<std::string> ReportSheetFacts(const std::filesystem::path& file) {
  std::error_code ignored;
  const std::string python = std::filesystem::exists("/usr/bin/python3", ignored) ? "/usr/bin/python3" : "python3";
  const std::string script = SourceTreePath("tests/modules/grid_export").append("report_sheet_facts.py").string();
  const std::optional<std::string> output = ProgramOutput(python, {"-X", "utf8", script, file.string()});
  std::vector<std::string> lines;
  if (!output) return {"<python3 failed on " + file.string() + ">"};
  std::size_t start = 0;
  for (std::size_t end; (end = output->find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(output->substr(start, end - start));
  return lines;
}

// The fact about one cell ("cell\tA1\t..."), empty when the sheet has none.
inline std::string CellFact(const std::vector<std::string>& facts, const std::string& reference) {
  const std::string prefix = "cell\t" + reference + "\t";
  for (const std::string& fact : facts)
    if (fact.rfind(prefix, 0) == 0) return fact.substr(prefix.size());
  return {};
}

}  // namespace quel
