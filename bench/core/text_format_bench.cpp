/*
 * Times two text helpers on short fixed inputs: formatting a line from two strings and a number,
 * and comparing two strings that differ only in case.
 */
#include <benchmark/benchmark.h>

#include "core/text.h"
#include "core/text_format.h"

namespace quel {

namespace {

void BM_FormatResultFieldName(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Format("%s %s (%.3d%%)", "Plan", "Finish Date", n++ % 100));
  }
}
BENCHMARK(BM_FormatResultFieldName);

void BM_CompareNoCase(benchmark::State& state) {
  // C3 89 and C3 A9 are a capital and a small accented e in UTF-8. The literals are split there so
  // the following digits are not read into the hex escape.
  const std::string a = "TASK-\xC3\x89" "0001-SUMMARY";
  const std::string b = "task-\xC3\xA9" "0001-summary";
  for (auto _ : state) benchmark::DoNotOptimize(CompareNoCase(a, b));
}
BENCHMARK(BM_CompareNoCase);

}  // namespace

}  // namespace quel
