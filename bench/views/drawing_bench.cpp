// Painting cost on the recording canvas: bordered bars and texts, the bulk
// of a chart. Cost must grow linearly with the calls, and an unchanged pen,
// brush or font must not be kept again.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/shape_fill.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

void BM_RecordingCanvasBarsAndTexts(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const ShapeStyle style = MakeFillStyle(0x0080FF, 0xFFFFFF, 0, 0xFFFFFF, 0, 1, 2);
  FixedTextMeasurer measurer;
  LOGFONT font;
  font.lfHeight = -12;
  font.lfFaceName = "Arial";
  std::vector<std::string> labels;
  for (int i = 0; i < count; ++i) labels.push_back("Task " + std::to_string(i));
  for (auto _ : state) {
    RecordingCanvas canvas(measurer);
    canvas.SetFont(font);
    for (int i = 0; i < count; ++i) {
      const int y = (i * 9) % 1070;
      const int x = (i * 37) % 1700;
      FillShapeRect(canvas, style, {x, y, x + 200, y + 8});
      canvas.DrawText({x, y, x + 200, y + 9}, labels[static_cast<std::size_t>(i)], kTextLeft | kTextSingleLine);
    }
    if (canvas.Fonts().size() != 2) state.SkipWithError("a font was kept again");
    benchmark::DoNotOptimize(canvas.Commands().data());
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_RecordingCanvasBarsAndTexts)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN);

}  // namespace
}  // namespace quel
