#pragma once
// The Gantt view's sheet as a delimited text file: a heading line from the
// columns of both sheets, then a line per shown row in the view's order.
// In a plan of several sub-units a day every date and duration column
// takes a second file column for its sub-unit part.
#include <filesystem>
#include <string>

#include "core/file_exception.h"

namespace quel {

class CTask;
class CViewBarchart;

// The column's heading lines joined by a blank (quoted when they hold a
// quote or a comma); with sub-units a date or duration column's heading is
// followed by the separator and "Sub Units".
std::string GetExportHeading(CViewBarchart& view, int column, char separator);
// The cell as the sheet shows it (quoted like a heading), or for a date or
// duration field the plan's text, cut at its first colon into the value
// and its sub-unit part when the plan counts sub-units.
std::string GetExportCellText(CViewBarchart& view, int field, const CTask& task, int column, char separator);
// The whole file's text, each line ending in "\n".
std::string ExportViewText(CViewBarchart& view, char separator);

enum class ExportOutcome {
  Written,
  // Written; some characters had no place in the file's character set.
  WrittenWithReplacements,
  FileError,
};

// Writes the file for file type 1 (comma) or 2 (tab) with CR LF line ends
// in the program's character set. An existing file is replaced only by a
// whole new one; a failure fills `error` and leaves it as it was.
ExportOutcome WriteViewContents(CViewBarchart& view, const std::filesystem::path& path, int typeIndex,
                                CFileException& error);

}  // namespace quel
