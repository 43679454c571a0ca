#pragma once
// A printer for the printing benchmarks that only counts what it is asked to
// draw (every page on one canvas); the tests' measurer gives letters half as
// wide as the font is high, as printer fonts roughly are.
#include <span>
#include <string>
#include <string_view>

#include "core/app/printer_port.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/views/common/print_test_support.h"

namespace quel {

class CountingPrintCanvas final : public ChartCanvas {
 public:
  using ChartCanvas::ChartCanvas;
  void Polyline(std::span<const CanvasPoint>) override { ++calls; }
  void Polygon(std::span<const CanvasPoint>) override { ++calls; }
  void Rectangle(const CanvasRect&) override { ++calls; }
  void RoundRect(const CanvasRect&, int, int) override { ++calls; }
  void Ellipse(const CanvasRect&) override { ++calls; }
  void Arc(const CanvasRect&, double, double) override { ++calls; }
  void Pie(const CanvasRect&, double, double) override { ++calls; }
  void FillRect(const CanvasRect&, const CanvasBrush&) override { ++calls; }
  void DrawText(const CanvasRect&, std::string_view, unsigned) override { ++calls; }
  bool DrawImage(const CanvasRect&, const CanvasRect&, const CDIB&) override { return false; }
  long long calls = 0;

 protected:
  void StateChanged(unsigned) override {}
  void ClipChanged(const CanvasRect*) override {}
  void DrawLine(CanvasPoint, CanvasPoint) override { ++calls; }
};

// A4 landscape at one dot per 0.1 mm.
class CountingPrinter final : public PrinterPort {
 public:
  explicit CountingPrinter(const TextMeasurer& measurer) : canvas_(measurer) { canvas_.SetDeviceResolution(254); }
  bool BeginDocument(const std::string&) override { return true; }
  bool NewPage() override { return true; }
  bool EndDocument() override { return true; }
  void Abort() override {}
  ChartCanvas* PageCanvas() override { return &canvas_; }
  PrinterPage Page() const override { return {2970, 2100, 50, 50, 2870, 2000, 254}; }
  std::string PrinterName() const override { return "Counting"; }
  const std::string& LastError() const override { return error_; }

 private:
  CountingPrintCanvas canvas_;
  std::string error_;
};

}  // namespace quel
