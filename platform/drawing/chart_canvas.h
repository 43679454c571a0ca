#pragma once
// The surface every painter draws on. Coordinates are integers with right and
// bottom edges exclusive (a rectangle (10,20,110,70) covers x 10-109, a line
// leaves out its last point); a mapping turns them into device pixels. The
// canvas keeps the current pen, brush, font, text colour, mapping and pen
// position, a stack of saved states and a stack of clips; implementations
// hear of a change only when a value really changed, so they rebuild nothing
// while a painter sets the same pen again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/drawing/canvas_mapping.h"
#include "platform/drawing/canvas_types.h"
#include "platform/log_font.h"

namespace quel {

class CDIB;
class TextMeasurer;

class ChartCanvas {
 public:
  explicit ChartCanvas(const TextMeasurer& measurer);
  virtual ~ChartCanvas();
  ChartCanvas(const ChartCanvas&) = delete;
  ChartCanvas& operator=(const ChartCanvas&) = delete;

  void SetPen(const CanvasPen& pen);
  void SetBrush(const CanvasBrush& brush);
  void SetFont(const LOGFONT& font);
  void SetTextColour(ColourRef colour);
  void SetMapping(const CanvasMapping& mapping);
  const CanvasPen& Pen() const { return state_.pen; }
  const CanvasBrush& Brush() const { return state_.brush; }
  const LOGFONT& Font() const { return state_.font; }
  ColourRef TextColour() const { return state_.textColour; }
  const CanvasMapping& Mapping() const { return state_.mapping; }
  const TextMeasurer& Measurer() const { return measurer_; }
  // Device pixels per inch (96 unless the device says otherwise).
  int DeviceResolution() const { return deviceResolution_; }
  void SetDeviceResolution(int dotsPerInch) { deviceResolution_ = dotsPerInch > 0 ? dotsPerInch : 96; }

  // Saves pen, brush, font, text colour, mapping, position and the clip
  // depth; RestoreState brings the last saved back (popping clips pushed
  // since) and gives false when nothing was saved.
  void SaveState();
  bool RestoreState();

  // Clips nest: a pushed clip is intersected with the one in force; a pop
  // restores the outer clip (false when no clip was pushed).
  void PushClip(const CanvasRect& rect);
  bool PopClip();
  // The clip in force, in device pixels; none when nothing clips.
  const std::optional<CanvasRect>& DeviceClip() const { return deviceClip_; }
  std::size_t ClipDepth() const { return clips_.size(); }

  void MoveTo(CanvasPoint point) { state_.position = point; }
  // A line with the pen from the pen position to `point`, leaving out
  // `point` itself; the pen position moves there.
  void LineTo(CanvasPoint point);
  CanvasPoint Position() const { return state_.position; }

  // Outlines use the pen, insides the brush.
  virtual void Polyline(std::span<const CanvasPoint> points) = 0;
  virtual void Polygon(std::span<const CanvasPoint> points) = 0;
  virtual void Rectangle(const CanvasRect& rect) = 0;
  virtual void RoundRect(const CanvasRect& rect, int cornerWidth, int cornerHeight) = 0;
  virtual void Ellipse(const CanvasRect& rect) = 0;
  // Part of the ellipse in `rect`, from `startDegrees` (0 = three o'clock,
  // counter-clockwise) over `sweepDegrees`; the pie closes it to the centre.
  virtual void Arc(const CanvasRect& rect, double startDegrees, double sweepDegrees) = 0;
  virtual void Pie(const CanvasRect& rect, double startDegrees, double sweepDegrees) = 0;
  // The rectangle filled with the brush, no outline.
  virtual void FillRect(const CanvasRect& rect, const CanvasBrush& brush) = 0;
  // Text in the current font and text colour, laid out by LayoutText and
  // turned by the font's escapement; clipped to `rect` unless kTextNoClip.
  virtual void DrawText(const CanvasRect& rect, std::string_view text, unsigned format) = 0;
  // The `source` part of the bitmap (top-down pixel coordinates) scaled to
  // `destination` without smoothing; false when there is no bitmap.
  virtual bool DrawImage(const CanvasRect& destination, const CanvasRect& source, const CDIB& image) = 0;
  // The same under a constant `alpha` (255 opaque, 0 nothing shown): what
  // lies below shows through in proportion. A canvas that cannot blend
  // draws an opaque image only and answers false for any other.
  virtual bool DrawImageBlended(const CanvasRect& destination, const CanvasRect& source, const CDIB& image,
                                std::uint8_t alpha);

 protected:
  enum StateChange : unsigned { kPenChanged = 1, kBrushChanged = 2, kFontChanged = 4, kTextColourChanged = 8,
                                kMappingChanged = 16 };
  virtual void StateChanged(unsigned changes) = 0;
  // After a push (`pushed` is the rectangle as given) or a pop (null).
  virtual void ClipChanged(const CanvasRect* pushed) = 0;
  virtual void DrawLine(CanvasPoint from, CanvasPoint to) = 0;

 private:
  struct State {
    CanvasPen pen;
    CanvasBrush brush;
    LOGFONT font;
    ColourRef textColour = 0;
    CanvasMapping mapping;
    CanvasPoint position;
    std::size_t clipDepth = 0;
  };

  const TextMeasurer& measurer_;
  int deviceResolution_ = 96;
  State state_;
  std::vector<State> saved_;
  // The device clip in force before each push.
  std::vector<std::optional<CanvasRect>> clips_;
  std::optional<CanvasRect> deviceClip_;
};

}  // namespace quel
