/*
 * Turns the view's columns and rows into delimited text and writes it to a file. Headings and
 * cells are built by separate functions that must agree on which columns split in two, since a
 * date or duration column takes a second file column when the plan has sub-units. The text is
 * finished in memory before the file is touched.
 */
#include "views/barchart/printing/barchart_export.h"

#include <cerrno>

#include "core/resource_strings.h"
#include "core/text/csv_text.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "platform/files/atomic_file.h"
#include "platform/text/ansi_code_page.h"
#include "views/barchart/barchart_cells.h"
#include "views/barchart/view_barchart.h"
#include "views/string_ids.h"

namespace quel {

namespace {

bool HasSubUnits(const CViewBarchart& view) {
  const CBrenmoDoc* document = view.GetDocument();
  return document != nullptr && document->GetDates().GetUnitsPerDay() > 1;
}

// A negative field id means the column's field was not found, and the field table is not asked
// about it.
bool IsTimeField(const CBrenmoDoc& document, int field) {
  if (field < 0) return false;
  const int type = document.GetTaskFields().GetField(field).Type;
  return type == kFieldTypeStartDate || type == kFieldTypeFinishDate || type == kFieldTypeDuration;
}

int ColumnField(CViewBarchart& view, int column) {
  return view.Settings().m_columns[static_cast<std::size_t>(column)].m_field.FindCurrentId(
      view.GetDocument()->GetTaskFields());
}

}  // namespace

std::string GetExportHeading(CViewBarchart& view, int column, char separator) {
  const ColumnDef& def = view.Settings().m_columns[static_cast<std::size_t>(column)];
  std::string heading = def.m_strHeading1;
  if (!heading.empty() && !def.m_strHeading2.empty()) heading += ' ';
  heading += def.m_strHeading2;
  heading = CsvQuote(heading);
  // The heading is quoted before this part is added; quoting afterwards would swallow the
  // separator and lose the second column.
  if (HasSubUnits(view) && IsTimeField(*view.GetDocument(), ColumnField(view, column)))
    heading += separator + LoadResString(kStrSubUnitsHeading);
  return heading;
}

std::string GetExportCellText(CViewBarchart& view, int field, const CTask& task, int column, char separator) {
  CBrenmoDoc& document = *view.GetDocument();
  if (!IsTimeField(document, field)) {
    BarchartCells* cells = view.Cells();
    const std::string text =
        cells != nullptr ? cells->GetCellText(field, task, column, false, 0) : document.GetTaskFieldText(field, task);
    return CsvQuote(text);
  }
  const std::string text = document.GetTaskFieldText(field, task);
  if (!HasSubUnits(view)) return text;
  const std::size_t colon = text.find(':');
  // Text without a colon still gets its separator, so the columns after it stay in line with the
  // headings.
  if (colon == std::string::npos) return text + separator;
  // With a comma, "5:3" becomes "5,3".
  return text.substr(0, colon) + separator + text.substr(colon + 1);
}

std::string ExportViewText(CViewBarchart& view, char separator) {
  const int columns = std::clamp(view.Settings().ColumnCount(), 0, BarchartSettings::kColumnCapacity);
  std::string text;
  for (int column = 0; column < columns; ++column) {
    std::string heading = GetExportHeading(view, column, separator);
    // Spreadsheet programs may take a text file that opens with "ID" for the SYLK format.
    if (column == 0 && heading == "ID") heading = "Id";
    if (column > 0) text += separator;
    text += heading;
  }
  text += '\n';
  CBrenmoDoc& document = *view.GetDocument();
  for (int row = 0; row < view.Rows().RowCount(); ++row) {
    const int index = view.GetTaskAtRow(row);
    // A row without a valid task writes no line at all, not an empty one.
    if (index < 0 || index >= document.GetTaskCount()) continue;
    const CTask& task = *document.GetTask(index);
    for (int column = 0; column < columns; ++column) {
      if (column > 0) text += separator;
      const int field = ColumnField(view, column);
      // The separator is already written, so a column whose field is not found leaves an empty
      // cell and the rest keep their places.
      if (field >= 0) text += GetExportCellText(view, field, task, column, separator);
    }
    text += '\n';
  }
  return text;
}

ExportOutcome WriteViewContents(CViewBarchart& view, const std::filesystem::path& path, int typeIndex,
                                CFileException& error) {
  const std::string text = ExportViewText(view, typeIndex == 2 ? '\t' : ',');
  std::string reason;
  // Cleared so that a failure is not reported with an error number left by an earlier call; if
  // none is set, EACCES stands in.
  errno = 0;
  if (!WriteFileAtomically(path, AnsiTextFileBytes(text), reason)) {
    error = CFileException::FromErrno(errno != 0 ? errno : EACCES, path.string());
    return ExportOutcome::FileError;
  }
  // Characters the code page lacks do not fail the write; they only change the outcome reported.
  return FitsAnsiCodePage(text) ? ExportOutcome::Written : ExportOutcome::WrittenWithReplacements;
}

}  // namespace quel
