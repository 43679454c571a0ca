/*
 * Exports chosen calendars of a plan to an XML file and imports calendars from such a file. Both
 * models show a check grid whose rows can be sorted, so the first column's item data, not the row
 * number, ties a row to its calendar or XML element. A file to import passes through
 * CalendarsOfFile, which hands it on only if it has a named calendar, and the import model then
 * owns it. Import checks all names before it changes the plan, then works row by row.
 */
#include "document/calendars/calendar_files.h"

#include <cstddef>
#include <set>
#include <utility>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "core/text.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/document_shell.h"
#include "document/files/file_dialog_record.h"
#include "document/files/file_prompt.h"
#include "document/files/native/native_file_header.h"
#include "document/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/dialogs/calendar_dialog_checks.h"
#include "scheduling/calendars/plan_calendars.h"
#include "scheduling/string_ids.h"

namespace quel {
namespace {

constexpr int kExportNameWidth = 347;
constexpr int kExportBoxWidth = 60;
constexpr int kImportNameWidth = 240;
constexpr int kImportBoxWidth = 60;
constexpr const char* kCalendarsRoot = "Calendars";
constexpr const char* kCalendarElement = "Calendar";

// The "Calendar" elements under the root that carry a name, in file order.
std::vector<CXmlNodeWrapper> NamedCalendarElements(const CXmlDocumentWrapper& file) {
  // The import model builds this list twice, in its constructor and in Ok, and uses stored
  // positions to index it, so the filter and order must be the same each time.
  std::vector<CXmlNodeWrapper> elements;
  const CXmlNodeWrapper root = file.GetRoot();
  // A file with another root yields an empty list, which CalendarsOfFile reports like a file
  // without calendars.
  if (!root.IsValid() || root.GetBaseName() != kCalendarsRoot) return elements;
  for (int i = 0; i < root.GetChildCount(); ++i) {
    CXmlNodeWrapper child = root.GetChildAt(i);
    // Children can also be text or comments, hence the test of the node type before the name.
    if (child.GetTypeString() != "element" || child.GetBaseName() != kCalendarElement) continue;
    if (child.GetChildText("Name").empty()) continue;
    elements.push_back(child);
  }
  return elements;
}

void SetUpCheckGrid(GridCellModel& grid, int rows, const std::vector<int>& widths) {
  // One row more than asked for, as row 0 is the heading.
  grid.SetSize(rows + 1, static_cast<int>(widths.size()));
  grid.SetFixedRowCount(1);
  grid.SetHeaderSort(true);
  for (std::size_t column = 0; column < widths.size(); ++column) grid.SetColumnWidth(static_cast<int>(column), widths[column]);
}

void SetCheckCell(GridCellModel& grid, int row, int column) {
  grid.SetCellClass(row, column, "CGridCellCheckBox");
  // Rows start out chosen; the user unchecks what should be left out.
  grid.SetCheck(row, column, true);
}

}  // namespace

bool IsGridRowChosen(const GridCellModel& cells, int row, int column) {
  const GridCell* cell = cells.Cell(row, column);
  if (cell == nullptr) return false;
  // A check cell's text is "1" or "0"; one without text says its state.
  if (cell->text.empty()) return cell->checked;
  return ParseIntPrefix(cell->text) != 0;
}

FilePromptResult PromptPlanFile(CBrenmoDoc& plan, int documentType, bool save, const std::string& name,
                                const std::string& title) {
  IPlanDocumentShell* shell = plan.GetDocumentShell();
  IFileDialogSystem* dialogs = shell != nullptr ? shell->GetFileDialogSystem() : nullptr;
  if (dialogs == nullptr) return {};
  // Stands in when the shell remembers no folders, and lasts for this one prompt.
  FileDialogFolders runFolders;
  FileDialogFolders* remembered = shell->GetRememberedFolders();
  CFilePrompt prompt(plan.Context(), *dialogs, remembered != nullptr ? *remembered : runFolders);
  return save ? prompt.PromptSave(documentType, name, title, -1) : prompt.PromptOpen(documentType, name, title, -1);
}

bool PromptCalendarFileToOpen(CBrenmoDoc& plan, std::filesystem::path& path) {
  const FilePromptResult chosen = PromptPlanFile(plan, DocTypeCalendar, false, "", "");
  // The caller's path is written only after the prompt was accepted.
  if (chosen.accepted == 0) return false;
  path = chosen.path;
  return true;
}

bool PromptCalendarFileToSave(CBrenmoDoc& plan, std::filesystem::path& path) {
  const FilePromptResult chosen = PromptPlanFile(plan, DocTypeCalendar, true, "", "");
  if (chosen.accepted == 0) return false;
  path = chosen.path;
  return true;
}

// ---- Export ----------------------------------------------------------------------

CalendarExportModel::CalendarExportModel(CBrenmoDoc& plan) : plan_(plan) {
  const std::vector<std::string> names = plan_.GetCalendarNames();
  SetUpCheckGrid(grid_, static_cast<int>(names.size()), {kExportNameWidth, kExportBoxWidth});
  grid_.SetItemText(0, kNameColumn, LoadResString(kStrExportCalendarNameHeading));
  grid_.SetItemText(0, kExportColumn, LoadResString(kStrExportCalendarHeading));
  for (std::size_t c = 0; c < names.size(); ++c) {
    const int row = static_cast<int>(c) + 1;
    grid_.SetItemText(row, kNameColumn, names[c]);
    // Keeps the calendar's index with the row: if sorting moves calendar 2 to row 1, WriteFile
    // still exports calendar 2.
    grid_.SetItemData(row, kNameColumn, static_cast<std::int64_t>(c));
    grid_.SetReadOnly(row, kNameColumn, true);
    SetCheckCell(grid_, row, kExportColumn);
  }
}

bool CalendarExportModel::WriteFile(const std::filesystem::path& path) {
  CXmlDocumentWrapper file(&plan_.Context());
  CXmlNodeWrapper root;
  // The root is made even when no row is chosen; such a file is still saved, but importing it
  // would be refused for having no calendars.
  file.CreateRoot(kCalendarsRoot, root);
  for (int row = 1; row < grid_.RowCount(); ++row) {
    if (!IsGridRowChosen(grid_, row, kExportColumn)) continue;
    plan_.WriteCalendarXml(file, root, static_cast<int>(grid_.GetItemData(row, kNameColumn)));
  }
  return file.Save(path);
}

bool CalendarExportModel::Ok() {
  std::filesystem::path path;
  // A cancelled prompt returns the same false as a failed write, but without a message.
  if (!PromptCalendarFileToSave(plan_, path)) return false;
  if (WriteFile(path)) return true;
  ShowDocumentMessage(plan_.Context(), Format(LoadResString(kStrCalendarFileNotWritten), path.string()));
  return false;
}

// ---- Import ----------------------------------------------------------------------

namespace {

// The loaded file when it holds calendars to import; else 6559 is shown.
std::unique_ptr<CXmlDocumentWrapper> CalendarsOfFile(CBrenmoDoc& plan, std::unique_ptr<CXmlDocumentWrapper> file,
                                                     bool loaded) {
  // The load result is tested first, so a document that failed to load is not searched. On refusal
  // the document is destroyed on return, since this function took ownership.
  if (loaded && !NamedCalendarElements(*file).empty()) return file;
  ShowDocumentMessage(plan.Context(), LoadResString(kStrNoCalendarsToImport));
  return nullptr;
}

}  // namespace

std::unique_ptr<CXmlDocumentWrapper> LoadCalendarFile(CBrenmoDoc& plan, const std::filesystem::path& path) {
  auto file = std::make_unique<CXmlDocumentWrapper>(&plan.Context());
  const bool loaded = file->Load(path.string());
  return CalendarsOfFile(plan, std::move(file), loaded);
}

std::unique_ptr<CXmlDocumentWrapper> ReadCalendarFileText(CBrenmoDoc& plan, std::string_view text) {
  auto file = std::make_unique<CXmlDocumentWrapper>(&plan.Context());
  const bool loaded = file->LoadXml(text);
  return CalendarsOfFile(plan, std::move(file), loaded);
}

// One chosen grid row as Ok works on it, gathered in full before the plan changes.
struct CalendarImportModel::Row {
  CXmlNodeWrapper element;
  std::string fileName;
  std::string newName;
  // The plan's calendar the row replaces; -1 adds one.
  int replaces = -1;
};

CalendarImportModel::CalendarImportModel(CBrenmoDoc& plan, std::unique_ptr<CXmlDocumentWrapper> file)
    : plan_(plan), file_(std::move(file)) {
  // A null file gives a grid with just the heading, and Ok then returns false.
  const std::vector<CXmlNodeWrapper> elements = file_ != nullptr ? NamedCalendarElements(*file_) : std::vector<CXmlNodeWrapper>{};
  SetUpCheckGrid(grid_, static_cast<int>(elements.size()), {kImportNameWidth, kImportBoxWidth, kImportNameWidth});
  grid_.SetItemText(0, kOriginalColumn, LoadResString(kStrImportOriginalNameHeading));
  grid_.SetItemText(0, kImportColumn, LoadResString(kStrImportCalendarHeading));
  grid_.SetItemText(0, kNewNameColumn, LoadResString(kStrImportNewNameHeading));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    const std::string name = elements[i].GetChildText("Name");
    grid_.SetItemText(row, kOriginalColumn, name);
    // The row keeps its element, whatever order a sort gives the rows.
    grid_.SetItemData(row, kOriginalColumn, static_cast<std::int64_t>(i));
    grid_.SetReadOnly(row, kOriginalColumn, true);
    SetCheckCell(grid_, row, kImportColumn);
    // The new name starts as the file's name, so a row left unedited replaces a plan calendar of
    // that name if there is one.
    grid_.SetItemText(row, kNewNameColumn, name);
  }
}

// Defined where CXmlDocumentWrapper is complete, which deleting it through file_ requires.
CalendarImportModel::~CalendarImportModel() = default;

bool CalendarImportModel::CheckNames(const std::vector<Row>& rows) {
  // Starts with the plan's names and grows with each row to be added, so clashes between two rows
  // are caught as well. If two rows both add "Site", the first insert succeeds and the second one
  // fails.
  std::set<std::string> taken;
  for (const std::string& name : plan_.GetCalendarNames()) taken.insert(name);
  // Empty names are looked for in all rows first, so that message wins over the one about
  // duplicates.
  for (const Row& row : rows)
    if (row.replaces < 0 && row.newName.empty()) {
      ShowDocumentMessage(plan_.Context(), LoadResString(kStrCalendarNameEmpty));
      return false;
    }
  for (const Row& row : rows) {
    // A replacing row is meant to carry a name the plan already has, so it is left out of the
    // uniqueness test.
    if (row.replaces >= 0) continue;
    if (!taken.insert(row.newName).second) {
      ShowDocumentMessage(plan_.Context(), LoadResString(kStrCalendarNameNotUnique));
      return false;
    }
  }
  return true;
}

bool CalendarImportModel::Ok() {
  // Reset so that a second Ok after a refusal does not carry over an old count.
  added_ = 0;
  if (file_ == nullptr) return false;
  const std::vector<CXmlNodeWrapper> elements = NamedCalendarElements(*file_);
  std::vector<Row> rows;
  for (int row = 1; row < grid_.RowCount(); ++row) {
    if (!IsGridRowChosen(grid_, row, kImportColumn)) continue;
    const auto element = static_cast<std::size_t>(grid_.GetItemData(row, kOriginalColumn));
    // Also stops a negative item data value, which turns into a huge number when cast to size_t.
    if (element >= elements.size()) continue;
    Row chosen{elements[element], elements[element].GetChildText("Name"), grid_.GetItemText(row, kNewNameColumn), -1};
    // Replacing needs an unchanged name, letter case aside: "Standard" kept as "standard" can
    // replace, while "Standard" changed to "Site" is added and must be unique.
    if (EqualsNoCase(chosen.newName, chosen.fileName)) chosen.replaces = plan_.FindCalendar(chosen.newName);
    rows.push_back(std::move(chosen));
  }
  // Nothing has been written to the plan up to here, so a refused name leaves it as it was.
  if (!CheckNames(rows)) return false;
  // The texts the calendar XML reading returns are not shown.
  std::string messages;
  for (const Row& row : rows) {
    if (row.replaces < 0) {
      // Only successful additions are counted; replaced calendars are not part of added_.
      if (plan_.ImportCalendarXmlRenamed(row.element, row.newName, messages)) ++added_;
      continue;
    }
    // Read as a new calendar first, so a failed read leaves the old one.
    if (!plan_.ReadCalendarXml(row.element, messages)) continue;
    // The calendar just read is the last one: with three calendars before, it is at index 3.
    const int imported = plan_.GetCalendars().GetCalendarCount() - 1;
    const int target = plan_.FindCalendar(row.newName);
    // The target must be another calendar than the one just read, since that one is deleted below.
    if (target < 0 || target == imported || !plan_.CopyCalendar(target, imported)) continue;
    // Set after the copy, so the calendar ends up with the name typed in the grid, including its
    // letter case.
    plan_.GetCalendars().GetCalendar(target)->Name = row.newName;
    std::string deleteMessage;
    // The temporary calendar goes once its content is copied. As it is the last, the indexes of
    // the others do not shift.
    plan_.DeleteCalendar(imported, deleteMessage, true);
    plan_.RefreshCalendarCodeList();
  }
  // True says that the names passed, not that each row could be read; rows that failed were
  // skipped.
  return true;
}

}  // namespace quel
