// The summary report's risk outputs as the program writes them: a plan of
// 5,000 tasks after 1,000 iterations, 20 output tasks with their four
// graphs each, every picture painted through the Qt canvas, scaled to a
// quarter and encoded as GIF by the program's writer. The time is split
// into painting, scaling and encoding; the rest is the results read and
// the single-task sensitivity recomputed for each task's tornado graphs.
#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "bench/reports/summary_outputs_run.h"
#include "bench/risk/duration_risk_plan.h"
#include "core/app/picture_port.h"
#include "platform/ui/chart_export.h"
#include "platform/ui/qt_text_measurer.h"

namespace quel {
namespace {

using PictureClock = std::chrono::steady_clock;

// The program's picture port's steps, each timed; the GIF is kept in
// memory rather than written.
class TimedQtPicturePort final : public PicturePort {
 public:
  const TextMeasurer& Measurer() const override { return measurer_; }
  bool SaveScaledPicture(const ScaledPictureRequest& request) override {
    const auto start = PictureClock::now();
    QImage image = PaintToImage(request.width, request.height, request.paint, request.paintScale);
    const auto painted = PictureClock::now();
    const int width = std::max(1, static_cast<int>(std::lround(request.width * request.scale)));
    const int height = std::max(1, static_cast<int>(std::lround(request.height * request.scale)));
    image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto scaled = PictureClock::now();
    bytes += EncodeImageAsGif(image).size();
    const auto encoded = PictureClock::now();
    painting += painted - start;
    scaling += scaled - painted;
    encoding += encoded - scaled;
    ++pictures;
    return true;
  }

  PictureClock::duration painting{};
  PictureClock::duration scaling{};
  PictureClock::duration encoding{};
  std::size_t bytes = 0;
  int pictures = 0;

 private:
  QtTextMeasurer measurer_;
};

double PictureMilliseconds(PictureClock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

void BM_SummaryReportOutputPictures(benchmark::State& state) {
  const int tasks = static_cast<int>(state.range(0));
  DurationRiskPlan bench(tasks, "summary-pictures-bench");
  auto port = std::make_shared<TimedQtPicturePort>();
  bench.context.SetPictures(port);
  SummaryReportInputs inputs;
  if (!PrepareSummaryOutputs(state, bench, tasks, inputs)) return;
  const PictureClock::duration total = TimeSummaryOutputs(state, bench, inputs);
  const double runs = static_cast<double>(state.iterations());
  state.counters["pictures"] = port->pictures / runs;
  state.counters["painting_ms"] = PictureMilliseconds(port->painting) / runs;
  state.counters["scaling_ms"] = PictureMilliseconds(port->scaling) / runs;
  state.counters["encoding_ms"] = PictureMilliseconds(port->encoding) / runs;
  state.counters["results_and_sensitivity_ms"] =
      PictureMilliseconds(total - port->painting - port->scaling - port->encoding) / runs;
  state.counters["gif_kb"] = static_cast<double>(port->bytes) / 1024.0 / runs;
}
BENCHMARK(BM_SummaryReportOutputPictures)->Arg(5000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
