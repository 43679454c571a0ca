#pragma once
// Calendar files (".calx", document type 1): a "Calendars" root holding one
// "Calendar" element per calendar. The export dialog writes the calendars
// whose box is checked; the import dialog lists a file's calendars with a
// box and a new name each, and reads the chosen ones into the plan.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/files/file_prompt.h"
#include "platform/grid/grid_cell_model.h"

namespace quel {

class CBrenmoDoc;
class CXmlDocumentWrapper;

// A check-box cell chosen: its text read as a number is not 0.
bool IsGridRowChosen(const GridCellModel& cells, int row, int column);

class CalendarExportModel {
 public:
  static constexpr int kNameColumn = 0;
  static constexpr int kExportColumn = 1;

  explicit CalendarExportModel(CBrenmoDoc& plan);
  GridCellModel& Grid() { return grid_; }
  // The chosen calendars, in the grid's order, to the file.
  bool WriteFile(const std::filesystem::path& path);
  // OK: asks for the file and writes it. False, keeping the dialog open, when
  // the prompt was cancelled or the file could not be written (said).
  bool Ok();

 private:
  CBrenmoDoc& plan_;
  GridCellModel grid_;
};

class CalendarImportModel {
 public:
  static constexpr int kOriginalColumn = 0;
  static constexpr int kImportColumn = 1;
  static constexpr int kNewNameColumn = 2;

  // Takes the loaded file (LoadCalendarFile).
  CalendarImportModel(CBrenmoDoc& plan, std::unique_ptr<CXmlDocumentWrapper> file);
  ~CalendarImportModel();
  GridCellModel& Grid() { return grid_; }
  // Reads the chosen calendars: a new name equal to the file's name but for
  // case replaces the plan's calendar of exactly that name in place, any
  // other adds a calendar. False, with nothing read and the message shown,
  // when a new name is empty (6156) or another calendar has it (6157).
  bool Ok();
  // Calendars the last Ok added.
  int AddedCount() const { return added_; }

 private:
  struct Row;
  bool CheckNames(const std::vector<Row>& rows);

  CBrenmoDoc& plan_;
  std::unique_ptr<CXmlDocumentWrapper> file_;
  GridCellModel grid_;
  int added_ = 0;
};

// Loads a calendar file; null, with 6559 shown, when it is not XML, its root
// is not "Calendars" or it holds no "Calendar" element with a name.
std::unique_ptr<CXmlDocumentWrapper> LoadCalendarFile(CBrenmoDoc& plan, const std::filesystem::path& path);
// The same for a file's text.
std::unique_ptr<CXmlDocumentWrapper> ReadCalendarFileText(CBrenmoDoc& plan, std::string_view text);

// The plan window's Open or Save prompt for a document type; not accepted
// when cancelled or when the plan has no file dialogs.
FilePromptResult PromptPlanFile(CBrenmoDoc& plan, int documentType, bool save, const std::string& name,
                                const std::string& title);
// The Open and Save prompts of document type 1; false when cancelled or when
// the plan has no file dialogs.
bool PromptCalendarFileToOpen(CBrenmoDoc& plan, std::filesystem::path& path);
bool PromptCalendarFileToSave(CBrenmoDoc& plan, std::filesystem::path& path);

}  // namespace quel
