#pragma once
// The workbook of one export run: the spreadsheet application started
// through its factory, the six sheets, the application's batch settings
// while the sheets are written, and the finish that saves the workbook and
// hands it to the desktop. The target file is replaced only by a complete
// new one; until then the old file stays as it was.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/spreadsheet/excel/excel_application.h"

namespace quel {

class IPrompt;

namespace regexport {

// The sheets by their index in the workbook, from 1.
enum class ExportSheet { QualitativeRisks = 1, ResponseActions, QuantitativeRisks, TaskImpacts, RiskHistory, Options };
inline constexpr int kExportSheetCount = 6;
// The names the import finds the sheets by.
std::string_view ExportSheetName(ExportSheet sheet);

class ExportWorkbook {
 public:
  // Starts the application and makes the workbook with its six sheets.
  // False after the loading or the replacement message.
  bool Open(ExcelFactory& factory, const std::filesystem::path& exportPath, IPrompt& prompt);
  // Settings back, the options sheet hidden, the first sheet active at A1,
  // then saved (to a temporary file of the user's without a path) and
  // opened on the desktop. A second call does nothing.
  void Close(IPrompt& prompt);

  bool IsOpen() const { return book_ != nullptr; }
  ExcelApplication& Application() { return *application_; }
  ExcelWorksheet& Sheet(ExportSheet sheet) { return *sheets_.at(static_cast<std::size_t>(sheet) - 1); }
  // Where the finished workbook was saved; empty before or after a failed save.
  const std::filesystem::path& SavedFile() const { return saved_; }

 private:
  std::unique_ptr<ExcelApplication> application_;
  ExcelWorkbook* book_ = nullptr;
  std::array<std::optional<ExcelWorksheet>, kExportSheetCount> sheets_;
  std::filesystem::path exportPath_;
  std::filesystem::path saved_;
  int savedCalculation_ = xlCalculationAutomatic;
};

// Whether the folder of the file takes a new file there: a probe file is
// made and removed; an existing file at the path is never touched.
bool FolderTakesFile(const std::filesystem::path& file);

}  // namespace regexport
}  // namespace quel
