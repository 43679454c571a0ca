// The summary report's risk outputs on a plan of 5,000 tasks after 1,000
// iterations, with 20 output tasks each asking for its four graphs: the
// plan's distribution and tornado graphs and the 80 task graphs. The
// picture port records each drawing and encodes a GIF of the scaled size,
// timing both; what is left of the whole is the results read and the
// single-task sensitivity recomputed for each task's tornado graphs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/reports/summary_outputs_run.h"
#include "bench/risk/duration_risk_plan.h"
#include "core/app/picture_port.h"
#include "platform/drawing/gif_encoder.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"

namespace quel {
namespace {

using OutputsClock = std::chrono::steady_clock;

// Times the drawing (recorded) and the encoding (a GIF of the scaled size)
// of every picture; writes no file.
class TimingPicturePort final : public PicturePort {
 public:
  const TextMeasurer& Measurer() const override { return measurer_; }
  bool SaveScaledPicture(const ScaledPictureRequest& request) override {
    const auto start = OutputsClock::now();
    RecordingCanvas canvas(measurer_);
    if (request.paint) request.paint(canvas);
    const auto drawn = OutputsClock::now();
    const int width = std::max(1, static_cast<int>(request.width * request.scale));
    const int height = std::max(1, static_cast<int>(request.height * request.scale));
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Bands of a chart's few colours stand for the painted picture.
    static constexpr std::uint32_t kColours[] = {0xFFFFFF, 0x000000, 0x2060C0, 0xC02020, 0x808080};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = kColours[(i / 13 + canvas.Commands().size()) % 5];
    bytes += EncodeGif(width, height, pixels).size();
    drawing += drawn - start;
    encoding += OutputsClock::now() - drawn;
    ++pictures;
    return true;
  }

  OutputsClock::duration drawing{};
  OutputsClock::duration encoding{};
  std::size_t bytes = 0;
  int pictures = 0;

 private:
  FixedTextMeasurer measurer_;
};

double OutputsMilliseconds(OutputsClock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_SummaryReportOutputs(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  DurationRiskPlan bench(tasks, "summary-outputs-bench");
  auto port = std::make_shared<TimingPicturePort>();
  bench.context.SetPictures(port);
  SummaryReportInputs inputs;
  if (!PrepareSummaryOutputs(state, bench, tasks, inputs)) return;
  const OutputsClock::duration total = TimeSummaryOutputs(state, bench, inputs);
  const double runs = static_cast<double>(state.iterations());
  state.counters["pictures"] = port->pictures / runs;
  state.counters["drawing_ms"] = OutputsMilliseconds(port->drawing) / runs;
  state.counters["encoding_ms"] = OutputsMilliseconds(port->encoding) / runs;
  state.counters["results_and_sensitivity_ms"] = OutputsMilliseconds(total - port->drawing - port->encoding) / runs;
  state.counters["gif_kb"] = static_cast<double>(port->bytes) / 1024.0 / runs;
}
BENCHMARK(BM_SummaryReportOutputs)->Arg(5000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
