/*
 * Writes the report into the grid through one cursor, row_. Cells go into that row, and a finished
 * title or change row moves the cursor on through AddReportRow, which gives the next row its plain
 * look or throws ReportCut when the grid is full. StartChangeSection and EndChangeSection frame a
 * group of change rows, and the header row returned by the first must be given to the second.
 */
#include "modules/plan_comparer/report_writer.h"

#include "companions/quelgrid/quel_grid.h"
#include "modules/common/report_texts.h"

namespace quel::comparer {
namespace {

constexpr std::int32_t kWhite = 16777215;
constexpr std::int32_t kTitleBack = 16571335;
constexpr std::int32_t kTitleGradientEnd = 16229747;
constexpr std::int32_t kGradientTopToBottom = 3;

// Dates are tested as real numbers. Types not listed, such as texts and booleans, never count as
// zero, so WriteChangeRow does not blank them.
bool IsZeroValue(const Variant& value) {
  switch (value.BaseType()) {
    case VT_DATE:
    case VT_R4:
    case VT_R8:
      return value.RealValue() == 0;
    case VT_I2:
    case VT_I4:
      return value.IntValue() == 0;
    default:
      return false;
  }
}

}  // namespace

// The limit is tested before anything changes: from row 32,764 the cursor moves to 32,765, and
// from there 32,766 >= 32,766 throws with row_ unchanged.
void ReportWriter::AddReportRow() {
  // The last row of the grid is kept for the note that the report was cut.
  if (row_ + 1 >= kReportRowLimit - 1) throw ReportCut();
  ++row_;
  grid_.SetRows(static_cast<std::int16_t>(row_ + 1));
  grid_.SetRowBackColor(Row(), kWhite);
  grid_.SetRowStyle(Row(), 0);
  grid_.SetRowGradientMode(Row(), 0);
}

void ReportWriter::WriteSectionTitle(const std::string& text) {
  grid_.SetText(Row(), 0, text);
  grid_.SetCellFontBold(Row(), 0, true);
  grid_.SetCellFontSize(Row(), 0, 12);
  grid_.SetColSpan(Row(), 0, 4);
  grid_.SetTextAlignment(Row(), 0, 0);
  grid_.SetRowHeight(Row(), 30);
  grid_.SetRowBackColor(Row(), kTitleBack);
  grid_.SetRowGradientEnd(Row(), kTitleGradientEnd);
  grid_.SetRowGradientMode(Row(), kGradientTopToBottom);
  grid_.SetRowLineColor(Row(), 0);
  AddReportRow();
}

void ReportWriter::WriteHeaderCell(const std::string& text, std::int16_t col, std::int32_t alignment) {
  grid_.SetText(Row(), col, text);
  grid_.SetCellStyle(Row(), col, 0);
  grid_.SetCellBackColor(Row(), col, kWhite);
  grid_.SetCellFontBold(Row(), col, true);
  grid_.SetCellFontSize(Row(), col, 10);
  grid_.SetTextAlignment(Row(), col, alignment);
}

void ReportWriter::WriteDataCell(const std::string& text, std::int16_t col, std::int32_t alignment) {
  grid_.SetText(Row(), col, text);
  grid_.SetCellStyle(Row(), col, 0);
  grid_.SetCellBackColor(Row(), col, kWhite);
  grid_.SetCellFontBold(Row(), col, false);
  grid_.SetTextAlignment(Row(), col, alignment);
}

void ReportWriter::WriteChangeRow(const std::string& name, const std::string& difference, const Variant& valueA,
                                  const Variant& valueB, bool blankZeroDates) {
  WriteDataCell(name, 0);
  WriteDataCell(difference, 1);
  WriteDataCell(blankZeroDates && IsZeroValue(valueA) ? std::string() : LocaleValueText(valueA), 2);
  WriteDataCell(blankZeroDates && IsZeroValue(valueB) ? std::string() : LocaleValueText(valueB), 3);
  // The row's four cells are written before this advance, so a ReportCut thrown here loses none of
  // them.
  AddReportRow();
}

std::int32_t ReportWriter::StartChangeSection(const std::string& title, const std::string& titleA,
                                              const std::string& titleB) {
  // From row 20 these advances leave row 21 blank; the title lands on 22 and the header on 23,
  // which is returned, and the cursor ends on 24.
  AddReportRow();
  AddReportRow();
  WriteSectionTitle(title);
  WriteHeaderCell("Name", 0);
  WriteHeaderCell("Difference", 1);
  WriteHeaderCell(titleA, 2);
  WriteHeaderCell(titleB, 3);
  const std::int32_t header = row_;
  AddReportRow();
  return header;
}

void ReportWriter::EndChangeSection(std::int32_t header) {
  // With the header on row 23 and no changes, the cursor is still on 24, where the note goes.
  // After two changes it is on 26 and steps back to 25, so the next section's first advance reuses
  // the empty row 26 and one blank row separates the sections.
  if (row_ - 1 == header)
    WriteDataCell("No Changes Found", 0);
  else
    row_ -= 1;
}

void ReportWriter::WriteCutNote() {
  // The cursor is set directly because AddReportRow would throw again here. The row count, 32,767,
  // is the largest a signed 16-bit integer holds.
  row_ = kReportRowLimit - 1;
  grid_.SetRows(static_cast<std::int16_t>(kReportRowLimit));
  grid_.SetRowBackColor(Row(), kWhite);
  grid_.SetRowStyle(Row(), 0);
  grid_.SetRowGradientMode(Row(), 0);
  WriteHeaderCell("The report was cut short here: a report holds at most 32,767 rows.", 0);
  grid_.SetColSpan(Row(), 0, 4);
}

}  // namespace quel::comparer
