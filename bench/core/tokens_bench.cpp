/*
 * Times lookups in text held as one string: a token of a #-separated list, and an entry of INI
 * text, both read and replaced. The inputs are built before the timed loops.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/text/ini_text.h"
#include "core/text_format.h"
#include "core/text/tokens.h"

namespace quel {

namespace {

void BM_GetHashTokenOf50(benchmark::State& state) {
  std::string list;
  // The separator goes before every token but the first, giving Token 0#Token 1 and so on to Token
  // 49. The loop then asks for each index in turn.
  for (int i = 0; i < 50; ++i) list += Format("%sToken %d", i ? "#" : "", i);
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(GetHashToken(list, n++ % 50));
}
BENCHMARK(BM_GetHashTokenOf50);

// 20 sections of a header and 9 entries each: 200 lines.
std::string TwoHundredLineIni() {
  std::string text;
  for (int s = 0; s < 20; ++s) {
    text += Format("[Section%d]\r\n", s);
    for (int k = 0; k < 9; ++k) text += Format("Key%d=Value %d.%d\r\n", k, s, k);
  }
  return text;
}

void BM_GetIniTextValueOf200Lines(benchmark::State& state) {
  const std::string text = TwoHundredLineIni();
  // Asks for the last entry of the last section, in lower case although the text has Section19 and
  // Key8.
  for (auto _ : state) benchmark::DoNotOptimize(GetIniTextValue(text, "section19", "key8", "", kIniTrimCharacters));
}
BENCHMARK(BM_GetIniTextValueOf200Lines);

void BM_SetIniTextValueOf200Lines(benchmark::State& state) {
  std::string text = TwoHundredLineIni();
  int n = 0;
  // The value alternates, b first and then a, so each pass really changes the text left by the one
  // before.
  for (auto _ : state) SetIniTextValue(text, "Section10", "Key4", (n++ % 2) ? "a" : "b");
  benchmark::DoNotOptimize(text);
}
BENCHMARK(BM_SetIniTextValueOf200Lines);

}  // namespace

}  // namespace quel
