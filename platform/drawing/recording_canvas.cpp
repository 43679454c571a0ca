/*
 * Turns drawing calls into a list of CanvasCommand records instead of pixels. StateChanged and
 * ClipChanged, the overrides for state and clip changes, keep the current pen, brush and font
 * indexes up to date and log clip pushes and pops. Add stamps those indexes on every record, so a
 * command keeps the state it was drawn with even after the state changes. The drawing methods then
 * fill in what is special to their kind.
 */
#include "platform/drawing/recording_canvas.h"

#include "platform/drawing/dib.h"

namespace quel {

RecordingCanvas::RecordingCanvas(const TextMeasurer& measurer) : ChartCanvas(measurer) { Clear(); }

// Each list restarts with the value now in force, so index 0 is valid before any state change is
// reported.
void RecordingCanvas::Clear() {
  commands_.clear();
  pens_.assign(1, Pen());
  brushes_.assign(1, Brush());
  fonts_.assign(1, Font());
  pen_ = brush_ = font_ = 0;
}

// Pens and fonts are appended without comparison, while a brush may reuse a recent entry.
void RecordingCanvas::StateChanged(unsigned changes) {
  if ((changes & kPenChanged) != 0) {
    pen_ = pens_.size();
    pens_.push_back(Pen());
  }
  if ((changes & kBrushChanged) != 0) brush_ = BrushIndex(Brush());
  if ((changes & kFontChanged) != 0) {
    font_ = fonts_.size();
    fonts_.push_back(Font());
  }
}

void RecordingCanvas::ClipChanged(const CanvasRect* pushed) {
  if (pushed != nullptr)
    Add(CanvasCommandKind::pushClip, *pushed);
  else
    Add(CanvasCommandKind::popClip);
}

// The returned reference points into commands_ and may dangle after the next Add, so callers fill
// it in at once.
CanvasCommand& RecordingCanvas::Add(CanvasCommandKind kind, const CanvasRect& rect) {
  CanvasCommand& command = commands_.emplace_back();
  command.kind = kind;
  command.rect = rect;
  command.pen = pen_;
  command.brush = brush_;
  command.font = font_;
  command.textColour = TextColour();
  return command;
}

std::size_t RecordingCanvas::BrushIndex(const CanvasBrush& brush) {
  // A bar's fill and its border take turns: look a few brushes back.
  constexpr std::size_t kLookBack = 4;
  // With six brushes stored this compares indexes 5, 4, 3 and 2. An older equal brush is stored
  // again, so equal brushes can have different indexes.
  for (std::size_t i = brushes_.size(); i > 0 && brushes_.size() - i < kLookBack; --i)
    if (brushes_[i - 1] == brush) return i - 1;
  brushes_.push_back(brush);
  return brushes_.size() - 1;
}

void RecordingCanvas::DrawLine(CanvasPoint from, CanvasPoint to) {
  Add(CanvasCommandKind::line).points = {from, to};
}

void RecordingCanvas::Polyline(std::span<const CanvasPoint> points) {
  Add(CanvasCommandKind::polyline).points.assign(points.begin(), points.end());
}

void RecordingCanvas::Polygon(std::span<const CanvasPoint> points) {
  Add(CanvasCommandKind::polygon).points.assign(points.begin(), points.end());
}

void RecordingCanvas::Rectangle(const CanvasRect& rect) { Add(CanvasCommandKind::rectangle, rect); }

void RecordingCanvas::RoundRect(const CanvasRect& rect, int cornerWidth, int cornerHeight) {
  CanvasCommand& command = Add(CanvasCommandKind::roundRect, rect);
  command.start = cornerWidth;
  command.sweep = cornerHeight;
}

void RecordingCanvas::Ellipse(const CanvasRect& rect) { Add(CanvasCommandKind::ellipse, rect); }

void RecordingCanvas::Arc(const CanvasRect& rect, double startDegrees, double sweepDegrees) {
  CanvasCommand& command = Add(CanvasCommandKind::arc, rect);
  command.start = startDegrees;
  command.sweep = sweepDegrees;
}

void RecordingCanvas::Pie(const CanvasRect& rect, double startDegrees, double sweepDegrees) {
  CanvasCommand& command = Add(CanvasCommandKind::pie, rect);
  command.start = startDegrees;
  command.sweep = sweepDegrees;
}

void RecordingCanvas::FillRect(const CanvasRect& rect, const CanvasBrush& brush) {
  const std::size_t index = BrushIndex(brush);
  // Only this record gets the given brush; brush_ stays, so later shapes still use the canvas's
  // own.
  Add(CanvasCommandKind::fillRect, rect).brush = index;
}

void RecordingCanvas::DrawText(const CanvasRect& rect, std::string_view text, unsigned format) {
  CanvasCommand& command = Add(CanvasCommandKind::text, rect);
  command.text = text;
  command.format = format;
  // Lines are laid out in the box adjusted for the font's escapement, while the command's rect
  // stays as passed.
  command.lines =
      LayoutText(Measurer(), Font(), text, RotatedTextBox(rect, Font().lfEscapement), format).lines;
}

bool RecordingCanvas::DrawImage(const CanvasRect& destination, const CanvasRect& source, const CDIB& image) {
  if (image.IsNull()) return false;
  CanvasCommand& command = Add(CanvasCommandKind::image, destination);
  command.source = source;
  command.imageKey = image.ImageKey();
  return true;
}

bool RecordingCanvas::DrawImageBlended(const CanvasRect& destination, const CanvasRect& source, const CDIB& image,
                                       std::uint8_t alpha) {
  if (!DrawImage(destination, source, image)) return false;
  // DrawImage has just appended its record, so back() is this image.
  commands_.back().alpha = alpha;
  return true;
}

}  // namespace quel
