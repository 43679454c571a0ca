#pragma once
// A canvas that draws nothing and keeps a display list: every drawing call
// with its coordinates exactly as given, and the pen, brush, font and text
// colour in force (as indexes into lists that grow only when a painter
// really changes them). Painter tests read the list; text calls keep their
// laid-out lines too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/text_layout.h"

namespace quel {

enum class CanvasCommandKind : std::uint8_t {
  line, polyline, polygon, rectangle, roundRect, ellipse, arc, pie, fillRect, text, image, pushClip, popClip
};

struct CanvasCommand {
  CanvasCommandKind kind = CanvasCommandKind::line;
  CanvasRect rect;  // shape bounds, text rectangle, image destination, clip
  std::vector<CanvasPoint> points;  // line ends, polyline and polygon points
  double start = 0;  // arc start angle; round-rectangle corner width
  double sweep = 0;  // arc sweep; round-rectangle corner height
  std::string text;
  unsigned format = 0;
  std::vector<TextLine> lines;
  CanvasRect source;  // image source
  std::uint64_t imageKey = 0;
  std::uint8_t alpha = 255;  // an image's constant alpha
  std::size_t pen = 0;
  std::size_t brush = 0;  // for fillRect the brush given with the call
  std::size_t font = 0;
  ColourRef textColour = 0;
};

class RecordingCanvas final : public ChartCanvas {
 public:
  explicit RecordingCanvas(const TextMeasurer& measurer);

  void Polyline(std::span<const CanvasPoint> points) override;
  void Polygon(std::span<const CanvasPoint> points) override;
  void Rectangle(const CanvasRect& rect) override;
  void RoundRect(const CanvasRect& rect, int cornerWidth, int cornerHeight) override;
  void Ellipse(const CanvasRect& rect) override;
  void Arc(const CanvasRect& rect, double startDegrees, double sweepDegrees) override;
  void Pie(const CanvasRect& rect, double startDegrees, double sweepDegrees) override;
  void FillRect(const CanvasRect& rect, const CanvasBrush& brush) override;
  void DrawText(const CanvasRect& rect, std::string_view text, unsigned format) override;
  bool DrawImage(const CanvasRect& destination, const CanvasRect& source, const CDIB& image) override;
  bool DrawImageBlended(const CanvasRect& destination, const CanvasRect& source, const CDIB& image,
                        std::uint8_t alpha) override;

  const std::vector<CanvasCommand>& Commands() const { return commands_; }
  const std::vector<CanvasPen>& Pens() const { return pens_; }
  const std::vector<CanvasBrush>& Brushes() const { return brushes_; }
  const std::vector<LOGFONT>& Fonts() const { return fonts_; }
  const CanvasPen& PenOf(const CanvasCommand& command) const { return pens_[command.pen]; }
  const CanvasBrush& BrushOf(const CanvasCommand& command) const { return brushes_[command.brush]; }
  const LOGFONT& FontOf(const CanvasCommand& command) const { return fonts_[command.font]; }
  void Clear();

 protected:
  void StateChanged(unsigned changes) override;
  void ClipChanged(const CanvasRect* pushed) override;
  void DrawLine(CanvasPoint from, CanvasPoint to) override;

 private:
  CanvasCommand& Add(CanvasCommandKind kind, const CanvasRect& rect = {});
  std::size_t BrushIndex(const CanvasBrush& brush);

  std::vector<CanvasCommand> commands_;
  std::vector<CanvasPen> pens_;
  std::vector<CanvasBrush> brushes_;
  std::vector<LOGFONT> fonts_;
  std::size_t pen_ = 0;
  std::size_t brush_ = 0;
  std::size_t font_ = 0;
};

}  // namespace quel
