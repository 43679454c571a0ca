// Workbooks written and read: a register-like sheet of 35 columns (ten of
// texts, fifteen of numbers, ten of dates) with an "@" block over
// A1:Z25003, at 10,000 and at 100,000 rows. Each iteration does both sizes;
// "small_s" and "large_s" are their times and "ratio" the large one's over
// the small one's (linear work gives 10). "cell_bytes" is what the model's
// rows and cells hold per non-empty cell; on reading, "read_new_bytes" is
// everything the reader took from operator new per cell, the texts'
// pool left out (libxml2 and libzip stream a part through fixed buffers).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/allocation_counter.h"
#include "platform/spreadsheet/workbook.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/xlsx_writer.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kBenchColumns = 35;
constexpr std::uint32_t kSmallRows = 10000;
constexpr std::uint32_t kLargeRows = 100000;

Workbook BuildBenchWorkbook(std::uint32_t rows) {
  Workbook book;
  Sheet& sheet = book.AddSheet("Register");
  CellStyle text;
  text.numberFormat = "@";
  sheet.AddBlockFormat(*ParseRangeReference("A1:Z25003"), book.StyleId(text));
  CellStyle date;
  date.numberFormat = "dd mmm yyyy";
  const std::uint32_t dateStyle = book.StyleId(date);
  for (std::uint32_t r = 0; r < rows; ++r) {
    for (std::uint32_t c = 0; c < kBenchColumns; ++c) {
      if (c < 10) {
        // Two columns of texts of their own, eight of a few repeated ones.
        const std::string value = c == 0   ? "Task " + std::to_string(r)
                                  : c == 1 ? "1." + std::to_string(r / 10) + "." + std::to_string(r % 10)
                                           : "Status " + std::to_string((r + c) % 12);
        sheet.SetValue(r, c, CellValue::OfText(value));
      } else if (c < 25) {
        sheet.SetValue(r, c, CellValue::OfNumber(r * 0.25 + c));
      } else {
        sheet.SetValue(r, c, CellValue::OfDate(45000.0 + (r + c) % 2000));
        sheet.SetCellStyle(r, c, dateStyle);
      }
    }
  }
  return book;
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

fs::path BenchWorkbookFile(std::uint32_t rows) {
  return fs::temp_directory_path() / ("quel-workbook-bench-" + std::to_string(rows) + ".xlsx");
}

double WriteBenchWorkbook(std::uint32_t rows, benchmark::State& state) {
  const Workbook book = BuildBenchWorkbook(rows);
  std::string error;
  const auto start = std::chrono::steady_clock::now();
  if (!SaveWorkbook(book, BenchWorkbookFile(rows), error)) state.SkipWithError(error.c_str());
  const double seconds = Seconds(start);
  const Sheet& sheet = book.SheetAt(0);
  state.counters["cell_bytes"] = static_cast<double>(sheet.HeldBytes()) / static_cast<double>(sheet.CellCount());
  return seconds;
}

void BM_WorkbookWriteScaling(benchmark::State& state) {
  for (auto _ : state) {
    const double small = WriteBenchWorkbook(kSmallRows, state);
    const double large = WriteBenchWorkbook(kLargeRows, state);
    state.counters["small_s"] = small;
    state.counters["large_s"] = large;
    state.counters["ratio"] = large / small;
  }
}
BENCHMARK(BM_WorkbookWriteScaling)->Unit(benchmark::kSecond)->Iterations(1);

double ReadBenchWorkbook(std::uint32_t rows, benchmark::State& state) {
  Workbook book;
  std::string error;
  const std::size_t before = bench::AllocatedBytes();
  const auto start = std::chrono::steady_clock::now();
  if (!OpenWorkbook(BenchWorkbookFile(rows), book, error)) state.SkipWithError(error.c_str());
  const double seconds = Seconds(start);
  const std::size_t allocated = bench::AllocatedBytes() - before;
  if (book.SheetCount() == 1) {
    const Sheet& sheet = book.SheetAt(0);
    const auto cells = static_cast<double>(sheet.CellCount());
    state.counters["cell_bytes"] = static_cast<double>(sheet.HeldBytes()) / cells;
    state.counters["read_new_bytes"] = (static_cast<double>(allocated) - static_cast<double>(book.Strings().HeldBytes())) / cells;
  }
  return seconds;
}

void BM_WorkbookReadScaling(benchmark::State& state) {
  std::string error;
  for (std::uint32_t rows : {kSmallRows, kLargeRows}) {
    if (!SaveWorkbook(BuildBenchWorkbook(rows), BenchWorkbookFile(rows), error)) state.SkipWithError(error.c_str());
  }
  for (auto _ : state) {
    const double small = ReadBenchWorkbook(kSmallRows, state);
    const double large = ReadBenchWorkbook(kLargeRows, state);
    state.counters["small_s"] = small;
    state.counters["large_s"] = large;
    state.counters["ratio"] = large / small;
  }
  for (std::uint32_t rows : {kSmallRows, kLargeRows}) fs::remove(BenchWorkbookFile(rows));
}
BENCHMARK(BM_WorkbookReadScaling)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace quel
