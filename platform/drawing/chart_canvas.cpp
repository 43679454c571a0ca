/*
 * Keeps the drawing state and the clips of a canvas and tells the implementation about changes. A
 * setter stores the new value first and then calls StateChanged, so the getters already give the
 * new state during the call. SaveState and RestoreState treat the state as a whole and unwind the
 * clip stack with it.
 */
#include "platform/drawing/chart_canvas.h"

#include <utility>

namespace quel {

// The measurer is held by reference and has to outlive the canvas.
ChartCanvas::ChartCanvas(const TextMeasurer& measurer) : measurer_(measurer) {}

ChartCanvas::~ChartCanvas() = default;

bool ChartCanvas::DrawImageBlended(const CanvasRect& destination, const CanvasRect& source, const CDIB& image,
                                   std::uint8_t alpha) {
  return alpha == 255 && DrawImage(destination, source, image);
}

void ChartCanvas::SetPen(const CanvasPen& pen) {
  if (pen == state_.pen) return;
  state_.pen = pen;
  StateChanged(kPenChanged);
}

void ChartCanvas::SetBrush(const CanvasBrush& brush) {
  if (brush == state_.brush) return;
  state_.brush = brush;
  StateChanged(kBrushChanged);
}

void ChartCanvas::SetFont(const LOGFONT& font) {
  if (font == state_.font) return;
  state_.font = font;
  StateChanged(kFontChanged);
}

void ChartCanvas::SetTextColour(ColourRef colour) {
  if (colour == state_.textColour) return;
  state_.textColour = colour;
  StateChanged(kTextColourChanged);
}

void ChartCanvas::SetMapping(const CanvasMapping& mapping) {
  if (mapping == state_.mapping) return;
  state_.mapping = mapping;
  StateChanged(kMappingChanged);
}

void ChartCanvas::SaveState() {
  // Set in the live state so that the copy pushed next carries it.
  state_.clipDepth = clips_.size();
  saved_.push_back(state_);
}

bool ChartCanvas::RestoreState() {
  if (saved_.empty()) return false;
  State saved = std::move(saved_.back());
  saved_.pop_back();
  while (clips_.size() > saved.clipDepth) PopClip();
  // Gathers the differences into one mask, so restoring another pen and font makes a single
  // StateChanged call with 1 | 4 = 5; position and clip depth have no flag.
  unsigned changes = 0;
  if (!(saved.pen == state_.pen)) changes |= kPenChanged;
  if (!(saved.brush == state_.brush)) changes |= kBrushChanged;
  if (!(saved.font == state_.font)) changes |= kFontChanged;
  if (saved.textColour != state_.textColour) changes |= kTextColourChanged;
  if (!(saved.mapping == state_.mapping)) changes |= kMappingChanged;
  state_ = std::move(saved);
  if (changes != 0) StateChanged(changes);
  return true;
}

void ChartCanvas::PushClip(const CanvasRect& rect) {
  // The outer clip is stored even when there is none, so that each push leaves one entry for
  // PopClip.
  clips_.push_back(deviceClip_);
  // Converted with the mapping in force now; a later SetMapping does not move the clip.
  const CanvasRect device = state_.mapping.ToDevice(rect);
  deviceClip_ = deviceClip_ ? deviceClip_->Intersected(device) : device;
  ClipChanged(&rect);
}

bool ChartCanvas::PopClip() {
  if (clips_.empty()) return false;
  deviceClip_ = clips_.back();
  clips_.pop_back();
  ClipChanged(nullptr);
  return true;
}

void ChartCanvas::LineTo(CanvasPoint point) {
  DrawLine(state_.position, point);
  state_.position = point;
}

}  // namespace quel
