#pragma once
// The report's grid writers: rows added one at a time with the plain look,
// section titles, header and data cells, and difference rows. The grid
// holds at most 32,767 rows; the writer keeps its last row for the note
// that the report was cut, and AddReportRow throws ReportCut before that.
#include <cstdint>
#include <exception>
#include <string>

#include "platform/automation/variant.h"

namespace quel {
class QuelGrid;
}

namespace quel::comparer {

inline constexpr std::int32_t kReportRowLimit = 32767;

class ReportCut : public std::exception {
 public:
  const char* what() const noexcept override { return "the report grid is full"; }
};

class ReportWriter {
 public:
  explicit ReportWriter(QuelGrid& grid) : grid_(grid) {}
  QuelGrid& Grid() { return grid_; }
  std::int32_t CurrentRow() const { return row_; }
  void SetCurrentRow(std::int32_t row) { row_ = row; }

  void AddReportRow();
  void WriteSectionTitle(const std::string& text);
  void WriteHeaderCell(const std::string& text, std::int16_t col, std::int32_t alignment = 0);
  void WriteDataCell(const std::string& text, std::int16_t col, std::int32_t alignment = 0);
  // Name and difference, the two values in their text forms (a zero date
  // or number left empty when `blankZeroDates`), then a new row.
  void WriteChangeRow(const std::string& name, const std::string& difference, const Variant& valueA,
                      const Variant& valueB, bool blankZeroDates);
  // A section of difference rows: two row advances, the title, the header
  // "Name", "Difference" and the two plans' titles, a new row. Returns the
  // header's row for EndChangeSection.
  std::int32_t StartChangeSection(const std::string& title, const std::string& titleA, const std::string& titleB);
  // "No Changes Found" when no row was written since the header; otherwise
  // the section ends on its last written row.
  void EndChangeSection(std::int32_t header);
  // Ends the report on the grid's last row with the note that it was cut.
  void WriteCutNote();

 private:
  std::int16_t Row() const { return static_cast<std::int16_t>(row_); }

  QuelGrid& grid_;
  std::int32_t row_ = 0;
};

}  // namespace quel::comparer
