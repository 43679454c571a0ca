// The Columns dialog's "Columns.txt" report: one line per column in use,
// the weighting column included.
#include <algorithm>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "views/barchart/format/column_setup.h"
#include "views/string_ids.h"

namespace quel {

namespace {

// Both heading widths start from this value, and the header line pads by the width minus it. A
// start below it would wrap the unsigned subtraction into a huge count.
constexpr std::size_t kMinimumHeadingWidth = 8;

// Each result is six characters long, trailing blanks included, so the bars of the report stay in
// line. A code that is not listed reads as left.
std::string JustifyText(char16_t code) {
  switch (code) {
    case u'1':
    case u'2':
    case u'3':
    case u'4':
      return std::string("Left ") + static_cast<char>(code);
    case u'c':
      return "Centre";
    case u'r':
      return "Right ";
    default:
      return "Left  ";
  }
}

// Each text is padded to twelve characters to keep the later cells in line; a new type needs the
// same length.
std::string TypeText(int type) {
  switch (type) {
    case kFieldTypeText: return "Text        ";
    case kFieldTypeStartDate: return "Start Date  ";
    case kFieldTypeFinishDate: return "Finish Date ";
    case kFieldTypeDuration: return "Duration    ";
    case kFieldTypeInteger: return "Integer     ";
    case kFieldTypeNumber: return "Number      ";
    case kFieldTypeCost: return "Cost        ";
    case kFieldTypeCode: return "Code        ";
    default: return "Unknown     ";
  }
}

// Clips or pads to exactly `width` characters: "AB" at width 4 becomes "AB" and two blanks, and an
// empty text becomes all blanks.
std::string Fit(const std::string& text, std::size_t width) {
  std::string fitted = text.substr(0, width);
  fitted.resize(width, ' ');
  return fitted;
}

}  // namespace

std::string ColumnSetup::Report(const std::string& applicationName) {
  std::size_t h1 = kMinimumHeadingWidth;
  std::size_t h2 = kMinimumHeadingWidth;
  // The widest heading in use sets each heading cell's width, so this pass has to finish before
  // the header or a line is written.
  for (int c = 0; c < ColumnCount(); ++c) {
    h1 = std::max(h1, Column(c).m_strHeading1.size());
    h2 = std::max(h2, Column(c).m_strHeading2.size());
  }
  std::string text = applicationName + "\r\n" + LoadResString(kStrColumnReportTitle) + " : \r\n\r\n";
  const std::string header = LoadResString(kStrColumnReportHeader) + std::string(h1 - kMinimumHeadingWidth, ' ') +
                             " | " + LoadResString(kStrColumnReportHeading2) +
                             std::string(h2 - kMinimumHeadingWidth, ' ') + " | " +
                             LoadResString(kStrColumnReportFormula);
  text += header;
  std::string rule(header.size(), '-');
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == '|') rule[i] = '+';
  text += rule + "\r\n";
  for (int c = 0; c < ColumnCount(); ++c) {
    ColumnDef& column = Column(c);
    const int id = column.GetFieldId(fields_);
    const CTaskField* field = FieldOf(id);
    // This cell is four characters wide in all three cases. The null test comes first because an
    // id the plan does not know has no field to read.
    const std::string code = field == nullptr ? "    " : field->IsUserField ? "UDF " : Fit(field->Code, 4);
    const int number = c + 1;
    // The number is written digit by digit to keep a leading zero: column 7 gives 0 and 7. The
    // formula stands last because its length varies and it is not padded.
    text += Format("%d%d | %s | %d%d | %s | %s | %s | %d | %s | %s | %s\r\n", number / 10 % 10, number % 10, code,
                   column.m_nWidth / 10 % 10, column.m_nWidth % 10, JustifyText(column.m_chJustify),
                   column.m_bTotal != 0 ? "Show " : "Hide ", TypeText(field != nullptr ? field->Type : 0),
                   column.m_nDecimals, Fit(column.m_strHeading1, h1), Fit(column.m_strHeading2, h2),
                   column.m_strFormula);
  }
  return text;
}

}  // namespace quel
