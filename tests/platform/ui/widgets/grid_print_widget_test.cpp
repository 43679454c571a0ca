/*
 * Prints a grid of 121 rows to a PDF in a temporary folder and checks the number of pages by
 * searching the file's raw bytes.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <filesystem>
#include <iterator>
#include <string>

#include "core/app/clock.h"
#include "platform/grid/grid_cell_model.h"
#include "platform/ui/qt_printer_port.h"
#include "platform/ui/widgets/grid_widget.h"
#include "tests/platform/ui/widgets/widgets_test_support.h"
#include "tests/support/std_regex.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Counts the page objects by their type entry. The [^s] keeps the page tree's own /Pages entry out
// of the count, and a file that cannot be opened gives -1, which no expected count equals.
int PdfPageCount(const std::filesystem::path& file) {
  QFile in(QString::fromStdString(file.string()));
  if (!in.open(QIODevice::ReadOnly)) return -1;
  const std::string bytes = in.readAll().toStdString();
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

TEST_F(WidgetsTest, AGridPrintsAllItsRowsOnAsManyPagesAsTheyNeed) {
  TempDir folder;
  // Below the title row, 120 rows of 24 pixels make 2880 pixels; two pages hold only about 1950,
  // so a third is needed.
  GridCellModel cells(121, 3);
  for (int row = 0; row < 121; ++row) cells.SetItemText(row, 0, "Row " + std::to_string(row));
  GridWidget grid(cells);
  for (int row = 0; row < 121; ++row) grid.verticalHeader()->resizeSection(row, 24);
  const FixedClock clock(std::chrono::system_clock::from_time_t(1'700'000'000));

  const std::filesystem::path file = folder.path() / "grid.pdf";
  auto printer = MakePdfPrinter(file, 96);
  ASSERT_TRUE(grid.Print(*printer, "Grid", clock, 1));
  // A4 at 96 dots per inch leaves about 1000 pixels of body: 120 rows of
  // 24 pixels under a repeated title row need three pages.
  EXPECT_EQ(PdfPageCount(file), 3);
}

}  // namespace
}  // namespace quel
