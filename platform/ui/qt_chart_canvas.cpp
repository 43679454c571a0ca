/*
 * Draws charts through a QPainter. Each shape is mapped to device pixels, then the clip, pen and
 * brush it needs are brought up to date, and then it is painted; state changes merely mark these
 * as stale. Once the canvas draws alone on a plain image, opaque fills, thin straight lines and
 * most text can go directly into the image's rows instead, and such paths must apply the canvas's
 * clip themselves. Text tries the cheapest way first and falls back step by step to Qt's own
 * drawing.
 */
#include "platform/ui/qt_chart_canvas.h"

#include <QColorSpace>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cstdlib>

#include "platform/drawing/dib.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/text_layout.h"

namespace quel {
namespace {

constexpr std::size_t kImageCacheLimit = 32;
// Reaching the limit empties the whole cache instead of dropping one entry.
constexpr std::size_t kPatternCacheLimit = 64;

// Red sits in the lowest byte: 0xFF8040 gives red 64, green 128 and blue 255.
QColor ToQColor(ColourRef colour, std::uint8_t alpha) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF), alpha);
}

// Built from width and height because QRect's own right() and bottom() are one less than left plus
// width and top plus height.
QRect ToQRect(const CanvasRect& rect) { return QRect(rect.left, rect.top, rect.Width(), rect.Height()); }

}  // namespace

QtChartCanvas::QtChartCanvas(QPainter& painter) : QtChartCanvas(painter, fonts) {}

QtChartCanvas::QtChartCanvas(QPainter& painter, const TextMeasurer& measurer)
    : ChartCanvas(measurer), painter_(painter) {
  // A Qt measurer that outlives the canvas keeps its fonts and glyphs from paint to paint.
  if (const auto* qtMeasurer = dynamic_cast<const QtTextMeasurer*>(&measurer)) shaper_ = qtMeasurer;
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (QPaintDevice* device = painter_.device()) SetDeviceResolution(device->logicalDpiY());
  // Read before the canvas sets any clip of its own. Writes into the image's rows would ignore an
  // owner's clip, so DrawAlone does not ask for the rows when there is one.
  ownerClipped_ = painter_.hasClipping();
  rasterDevice_ = painter_.paintEngine() != nullptr && painter_.paintEngine()->type() == QPaintEngine::Raster;
  painter_.setBrush(Qt::NoBrush);
  brushApplied_ = true;
}

QtChartCanvas::~QtChartCanvas() {
  // The scratch painter must end while cutImage_ still exists.
  if (cutPainter_) cutPainter_->end();
}

// Tells the canvas that nobody else uses the painter, so clips may wait until a shape needs them.
// Call it before the first clip is set: after that, the image's rows are no longer asked for here.
void QtChartCanvas::DrawAlone() {
  drawsAlone_ = true;
  if (!ownerClipped_ && !painterClipKnown_) raw_ = QtRawImage::Of(painter_);
}

// Writes pixels without blending, which is why a translucent colour is refused. False means the
// caller must paint the area itself; true also covers an area clipped away entirely. A box from x
// 10 to 30 under a clip ending at 20 fills pixels 10 to 19.
bool QtChartCanvas::FillStraight(const CanvasRect& device, QRgb colour) {
  if (!raw_ || device.IsEmpty() || qAlpha(colour) != 255) return false;
  QRect area = ToQRect(device).intersected(raw_->Rect());
  if (DeviceClip()) area &= ToQRect(*DeviceClip());
  if (!area.isEmpty()) raw_->Fill(area, QtRawImage::Opaque(colour));
  return true;
}

void QtChartCanvas::StateChanged(unsigned changes) {
  // A new mapping spoils both, since pen widths and gradient ends are held in device pixels.
  if ((changes & (kPenChanged | kMappingChanged)) != 0) penBuilt_ = penApplied_ = false;
  if ((changes & (kBrushChanged | kMappingChanged)) != 0) brushBuilt_ = brushApplied_ = false;
}

void QtChartCanvas::ClipChanged(const CanvasRect*) {
  clipPending_ = true;
  // Others sharing the painter must see the new clip at once; a canvas drawing alone waits for the
  // next shape.
  if (!drawsAlone_) ClipFor(nullptr);
}

// Brings the painter's clip up to date for a shape covering `box`, in device pixels. A null box
// means the extent is not known, and the canvas's clip is then set exactly.
void QtChartCanvas::ClipFor(const CanvasRect* box) {
  if (!clipPending_) return;
  // A shape inside both the canvas's clip and the painter's comes out the same under either.
  const auto inside = [box](const std::optional<CanvasRect>& clip) {
    return !clip || (box->left >= clip->left && box->top >= clip->top && box->right <= clip->right &&
                     box->bottom <= clip->bottom);
  };
  // The null test must come first, as `inside` reads the box. Say the canvas's clip spans 0 to 100
  // and the painter's 50 to 80 each way: a box from 10 to 20 fits the first but not the second, so
  // a canvas drawing alone drops the clip. The clip stays pending, and a later box from 90 to 120
  // sets it.
  if (box == nullptr || !inside(DeviceClip())) {
    SetPainterClip(DeviceClip());
  } else if (!painterClipKnown_ || !inside(painterClip_)) {
    // The shape needs no clip at all; nor do most that follow inside their
    // own clips, and an unclipped painter blits text fastest.
    SetPainterClip(drawsAlone_ ? std::nullopt : DeviceClip());
  }
}

void QtChartCanvas::SetPainterClip(const std::optional<CanvasRect>& clip) {
  if (clip) {
    painter_.setClipRect(ToQRect(*clip), Qt::ReplaceClip);
  } else {
    painter_.setClipping(false);
  }
  painterClip_ = clip;
  painterClipKnown_ = true;
  // Any clip other than the canvas's own, such as one set for a single text, stays marked so that
  // the next ClipFor looks again.
  clipPending_ = clip != DeviceClip();
}

// Works in two steps, building the QPen and handing it to the painter. Text drawing changes the
// painter's pen and clears just the second flag, so the built pen is used again.
void QtChartCanvas::ApplyPen() {
  if (!penBuilt_) {
    const CanvasPen& pen = Pen();
    if (pen.style == PenStyle::null) {
      pen_ = QPen(Qt::NoPen);
    } else {
      // A cosmetic pen is one pixel wide under any mapping; other pens keep at least one pixel
      // when their width maps to 0.
      const int width = pen.cosmetic ? 1 : std::max(1, Mapping().ToDeviceLength(pen.width));
      pen_ = QPen(QBrush(ToQColor(pen.colour, pen.alpha)), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
      // Qt counts dash lengths in pen widths, so dashes grow with the line. An empty pattern
      // leaves the line solid.
      const auto dashes = PenDashPattern(pen.style);
      if (!dashes.empty()) pen_.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
    }
    ++pensMade_;
    penBuilt_ = true;
    penApplied_ = false;
  }
  if (!penApplied_) {
    painter_.setPen(pen_);
    penApplied_ = true;
  }
}

void QtChartCanvas::ApplyBrush() {
  if (!brushBuilt_) {
    brush_ = MakeBrush(Brush());
    brushBuilt_ = true;
    brushApplied_ = false;
  }
  if (!brushApplied_) {
    painter_.setBrush(brush_);
    brushApplied_ = true;
  }
}

QBrush QtChartCanvas::MakeBrush(const CanvasBrush& brush) {
  ++brushesMade_;
  switch (brush.kind) {
    case BrushKind::null: return QBrush(Qt::NoBrush);
    case BrushKind::solid: return QBrush(ToQColor(brush.colour, brush.alpha));
    case BrushKind::pattern: {
      // The key holds all that shapes the texture, including both colours and the alpha.
      const PatternKey key{brush.pattern, brush.colour, brush.background, brush.alpha};
      for (const auto& [known, texture] : patterns_)
        if (known == key) return QBrush(texture);
      QImage texture(8, 8, QImage::Format_ARGB32);
      const QRgb on = ToQColor(brush.colour, brush.alpha).rgba();
      const QRgb off = ToQColor(brush.background, brush.alpha).rgba();
      // The highest bit is the leftmost pixel: a row byte of 0x81 gives the brush colour in
      // columns 0 and 7 and the background in the six between.
      for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
          texture.setPixel(column, row, (brush.pattern[static_cast<std::size_t>(row)] & (0x80u >> column)) ? on : off);
      if (patterns_.size() >= kPatternCacheLimit) patterns_.clear();
      patterns_.emplace_back(key, texture);
      return QBrush(texture);
    }
    case BrushKind::linearGradient: {
      // The gradient is tied to its own rectangle, not to the shape being filled, so several
      // shapes can show parts of one run of colour.
      const CanvasRect over = Mapping().ToDevice(brush.gradientRect);
      QLinearGradient gradient = brush.vertical ? QLinearGradient(0, over.top, 0, over.bottom)
                                                : QLinearGradient(over.left, 0, over.right, 0);
      gradient.setColorAt(0, ToQColor(brush.stops[0], brush.alpha));
      // With three stops the second sits halfway; with fewer, stops 0 and 1 are the two ends.
      if (brush.stopCount >= 3) {
        gradient.setColorAt(0.5, ToQColor(brush.stops[1], brush.alpha));
        gradient.setColorAt(1, ToQColor(brush.stops[2], brush.alpha));
      } else {
        gradient.setColorAt(1, ToQColor(brush.stops[1], brush.alpha));
      }
      return QBrush(gradient);
    }
  }
  return QBrush(Qt::NoBrush);
}

// With a pen the outline must fall on the last pixel inside: a device box from 0 to 100 becomes 99
// wide, or 99.5 for an arc. Without a pen the full 100 remain.
QRectF QtChartCanvas::ShapeRect(const CanvasRect& rect, bool arc) const {
  const CanvasRect device = Mapping().ToDevice(rect);
  // Qt strokes arcs and pies half a pixel further in than other outlines.
  const double less = !HasPen() ? 0.0 : arc ? 0.5 : 1.0;
  return QRectF(device.left, device.top, device.Width() - less, device.Height() - less);
}

void QtChartCanvas::DrawLine(CanvasPoint from, CanvasPoint to) {
  if (!HasPen()) return;
  const CanvasPoint start = Mapping().ToDevice(from);
  const CanvasPoint end = Mapping().ToDevice(to);
  // Tested after mapping, so a short line that shrinks to one pixel draws nothing.
  if (start == end) return;
  const CanvasPen& pen = Pen();
  // Dashed and wide lines need Qt's stroker and do not take the short way.
  const bool thin = pen.style == PenStyle::solid && (pen.cosmetic || Mapping().ToDeviceLength(pen.width) <= 1);
  if (thin && (start.x == end.x || start.y == end.y) && rasterDevice_ &&
      painter_.worldTransform().type() <= QTransform::TxTranslate) {
    // A thin solid line along an axis covers, whichever way it runs, the
    // pixels from the lower end up to the higher; a fill of them is far
    // cheaper on an image and gives the same pixels.
    const QRect pixels = start.y == end.y ? QRect(std::min(start.x, end.x), start.y, std::abs(end.x - start.x), 1)
                                          : QRect(start.x, std::min(start.y, end.y), 1, std::abs(end.y - start.y));
    // A line on row 5 from x 20 to x 10 starts at 10 with width 10, so it covers pixels 10 to 19
    // and not 20.
    const CanvasRect box{pixels.left(), pixels.top(), pixels.left() + pixels.width(), pixels.top() + pixels.height()};
    // A translucent pen is refused here and blended by the painter below.
    if (FillStraight(box, ToQColor(pen.colour, pen.alpha).rgba())) return;
    ClipFor(&box);
    painter_.fillRect(pixels, ToQColor(pen.colour, pen.alpha));
    return;
  }
  ClipFor(nullptr);
  ApplyPen();
  // Flat caps leave out the end point, as the canvas's lines do.
  painter_.drawLine(QPoint(start.x, start.y), QPoint(end.x, end.y));
}

void QtChartCanvas::Polyline(std::span<const CanvasPoint> points) {
  if (points.size() < 2 || !HasPen()) return;
  // No bounding box is worked out for the points, so the exact clip is set.
  ClipFor(nullptr);
  ApplyPen();
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const CanvasPoint& point : points) {
    const CanvasPoint device = Mapping().ToDevice(point);
    polygon.append(QPoint(device.x, device.y));
  }
  painter_.drawPolyline(polygon);
}

void QtChartCanvas::Polygon(std::span<const CanvasPoint> points) {
  if (points.size() < 2) return;
  ClipFor(nullptr);
  ApplyPen();
  ApplyBrush();
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const CanvasPoint& point : points) {
    const CanvasPoint device = Mapping().ToDevice(point);
    polygon.append(QPoint(device.x, device.y));
  }
  // Odd-even filling leaves areas covered twice empty, such as the middle of a five-pointed star
  // drawn in one stroke.
  painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

void QtChartCanvas::Rectangle(const CanvasRect& rect) {
  if (rect.IsEmpty()) return;
  if (!HasPen()) {
    // Without an outline the box can take the quicker fill and its kept brushes.
    if (Brush().kind != BrushKind::null) FillRect(rect, Brush());
    return;
  }
  ClipFor(nullptr);
  ApplyPen();
  ApplyBrush();
  painter_.drawRect(ShapeRect(rect));
}

void QtChartCanvas::RoundRect(const CanvasRect& rect, int cornerWidth, int cornerHeight) {
  if (rect.IsEmpty()) return;
  ClipFor(nullptr);
  ApplyPen();
  ApplyBrush();
  // The corner sizes are whole widths and heights while Qt wants radii, so a corner of 10 device
  // pixels becomes a radius of 5.
  painter_.drawRoundedRect(ShapeRect(rect), Mapping().ToDeviceLength(cornerWidth) / 2.0,
                           Mapping().ToDeviceLength(cornerHeight) / 2.0);
}

void QtChartCanvas::Ellipse(const CanvasRect& rect) {
  if (rect.IsEmpty()) return;
  ClipFor(nullptr);
  ApplyPen();
  ApplyBrush();
  painter_.drawEllipse(ShapeRect(rect));
}

void QtChartCanvas::Arc(const CanvasRect& rect, double startDegrees, double sweepDegrees) {
  if (rect.IsEmpty() || !HasPen()) return;
  ClipFor(nullptr);
  ApplyPen();
  // Qt takes angles in sixteenths of a degree, so 90 degrees become 1440. A sweep below a
  // thirty-second of a degree rounds to 0.
  painter_.drawArc(ShapeRect(rect, true), static_cast<int>(std::lround(startDegrees * 16)),
                   static_cast<int>(std::lround(sweepDegrees * 16)));
}

void QtChartCanvas::Pie(const CanvasRect& rect, double startDegrees, double sweepDegrees) {
  if (rect.IsEmpty()) return;
  ClipFor(nullptr);
  ApplyPen();
  ApplyBrush();
  painter_.drawPie(ShapeRect(rect, true), static_cast<int>(std::lround(startDegrees * 16)),
                   static_cast<int>(std::lround(sweepDegrees * 16)));
}

void QtChartCanvas::FillRect(const CanvasRect& rect, const CanvasBrush& brush) {
  if (rect.IsEmpty() || brush.kind == BrushKind::null) return;
  const CanvasRect device = Mapping().ToDevice(rect);
  if (brush.kind == BrushKind::solid && FillStraight(device, ToQColor(brush.colour, brush.alpha).rgba())) return;
  // Reuse a recent brush; else replace the least recently used one.
  FillBrush* slot = &fills_[0];
  bool found = false;
  for (FillBrush& fill : fills_) {
    // A use count of 0 marks an empty slot. The mapping must match as well, because a gradient
    // brush holds device coordinates.
    if (fill.used != 0 && fill.brush == brush && fill.mapping == Mapping()) {
      slot = &fill;
      found = true;
      break;
    }
    // With use counts 5, 0 and 3 and no match, the slot with 0 is taken; once all are in use, the
    // lowest count is the oldest use.
    if (fill.used < slot->used) slot = &fill;
  }
  if (!found) *slot = FillBrush{brush, Mapping(), MakeBrush(brush), 0};
  // Counting up before storing keeps 0 free for slots not yet used.
  slot->used = ++fillUses_;
  ClipFor(&device);
  painter_.fillRect(ToQRect(device), slot->qtBrush);
}

void QtChartCanvas::DrawText(const CanvasRect& rect, std::string_view text, unsigned format) {
  const CanvasRect device = Mapping().ToDevice(rect);
  LOGFONT font = Font();
  // The layout works in device pixels, so the copied font is brought to that scale first.
  font.lfHeight = Mapping().ToDeviceLength(font.lfHeight);
  font.lfWidth = Mapping().ToDeviceLength(font.lfWidth);
  const TextLayout layout = LayoutText(Measurer(), font, text, RotatedTextBox(device, font.lfEscapement), format,
                                     LineWidths::whenPlaced);
  const bool clipped = (format & kTextNoClip) == 0;
  const CanvasRect clip = clipped && DeviceClip() ? DeviceClip()->Intersected(device) : device;
  // Kept glyphs draw the very pixels Qt's own text drawing gives, except for
  // underlined and struck-out text, whose lines Qt places otherwise.
  if (font.lfEscapement % 3600 == 0 && font.lfUnderline == 0 && font.lfStrikeOut == 0 && (DeviceClip() || !clipped)) {
    DrawShapedLines(layout, font, clipped ? &clip : nullptr);
    return;
  }
  // Settles the canvas's clip before the save. The clip set after it bypasses SetPainterClip, so
  // the restore has to bring back the one the canvas has on record.
  ClipFor(nullptr);
  painter_.save();
  if (clipped) painter_.setClipRect(ToQRect(clip), Qt::ReplaceClip);
  // The clip is set before the turn and so stays upright while the text rotates.
  if (font.lfEscapement % 3600 != 0) {
    const QPointF centre(device.left + device.Width() / 2, device.top + device.Height() / 2);
    painter_.translate(centre);
    // Escapement is in tenths of a degree counter-clockwise, and Qt turns clockwise for positive
    // angles: 900 becomes -90.
    painter_.rotate(-font.lfEscapement / 10.0);
    painter_.translate(-centre);
  }
  painter_.setFont(shaper_->FontFor(font));
  painter_.setPen(ToQColor(TextColour(), 255));
  // A line's y is its top, while Qt draws from the baseline, hence the added ascent.
  for (const TextLine& line : layout.lines)
    painter_.drawText(QPointF(line.x, line.y + layout.ascent),
                      QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size())));
  painter_.restore();
}

// Draws each line in the cheapest way that works: kept pixels, then the painter when the text
// needs no cut, then a cut by way of the scratch image, and last a clip on the painter.
void QtChartCanvas::DrawShapedLines(const TextLayout& layout, const LOGFONT& font, const CanvasRect* clip) {
  const QColor colour = ToQColor(TextColour(), 255);
  bool penSet = false;
  // Lines copied from kept pixels need no pen, so it is set at the first line that does. Clearing
  // penApplied_ makes the next shape put its own pen back.
  const auto setPen = [&] {
    if (penSet) return;
    painter_.setPen(colour);
    penApplied_ = false;
    penSet = true;
  };
  for (const TextLine& line : layout.lines) {
    if (line.text.empty()) continue;
    const QPoint baseline(line.x, line.y + layout.ascent);
    const QtShapedText* shaped = shaper_->Shaped(font, line.text);
    if (shaped != nullptr) {
      if (raw_ && textPixels_ != nullptr && DrawTextPixels(*shaped, baseline, clip, colour.rgba())) continue;
      // The text's own clip is set only for a text that may reach out of its box.
      const QRect ink = shaped->ink.translated(baseline);
      const CanvasRect inkBox{ink.left(), ink.top(), ink.left() + ink.width(), ink.top() + ink.height()};
      setPen();
      if (clip == nullptr || ToQRect(*clip).contains(ink)) {
        ClipFor(&inkBox);
      } else {
        // DrawCutText takes its pen from the painter, so setPen has to run before it.
        if (DrawCutText(shaped, nullptr, nullptr, baseline, *clip)) continue;
        SetPainterClip(*clip);
      }
      for (const QGlyphRun& run : shaped->runs) painter_.drawGlyphRun(baseline, run);
    } else {
      const QString text = QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size()));
      setPen();
      if (clip != nullptr) {
        if (DrawCutText(nullptr, &text, &shaper_->FontFor(font), baseline, *clip)) continue;
        SetPainterClip(*clip);
      } else {
        ClipFor(nullptr);
      }
      painter_.setFont(shaper_->FontFor(font));
      painter_.drawText(baseline, text);
    }
  }
  // Others drawing with the painter find the canvas's clip again.
  if (!drawsAlone_) ClipFor(nullptr);
}

// Draws a text from pixels kept from an earlier drawing, making them at first use. True means the
// line is finished, even if nothing of it shows; false sends the caller on to another way.
bool QtChartCanvas::DrawTextPixels(const QtShapedText& shaped, QPoint baseline, const CanvasRect* clip,
                                   QRgb colour) {
  // A glyph's smoothed edge may reach a pixel past the box its font gives.
  constexpr int kInkMargin = 2;
  constexpr int kLargestBlock = 512 * 128;
  if (shaped.ink.isEmpty()) return false;
  const QRect block = shaped.ink.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin).translated(baseline);
  // The limit is 65536 pixels: a block of 600 by 100 fits, one of 700 by 100 does not.
  if (block.width() * block.height() > kLargestBlock) return false;
  // A text left uncut at its box still stays inside the canvas's clip.
  QRect area = block.intersected(raw_->Rect());
  if (clip != nullptr) area &= ToQRect(*clip);
  if (DeviceClip()) area &= ToQRect(*DeviceClip());
  if (area.isEmpty()) return true;
  // Kept pixels have their smooth edges already blended with one ground colour, so they fit just
  // where the whole visible area has that colour. The first visible pixel is taken as the
  // candidate.
  const std::uint32_t ground = raw_->Row(area.top())[area.left()];
  if (!raw_->IsPlain(area, ground)) return false;
  // The position is not part of the key, so the same text drawn elsewhere on the same ground finds
  // its pixels.
  const QtTextPixelsKey key{shaped.id, colour, ground, raw_->Format()};
  const QtTextPixelBlock* pixels = textPixels_->Find(key);
  if (pixels == nullptr) {
    // Drawn whole over its ground, whatever part of it shows now, so that a
    // later drawing cut elsewhere finds it too.
    QtTextPixelBlock drawn{block.topLeft() - baseline, block.width(), block.height(), {}};
    QPainter& scratch = Scratch(block.size());
    const QRect scratchArea(QPoint(0, 0), block.size());
    // Made after Scratch, which may replace cutImage_.
    const QtRawImage scratchRows(cutImage_);
    scratchRows.Fill(scratchArea, ground);
    scratch.setPen(QColor::fromRgba(colour));
    // With ink starting at 1, -10 from the baseline, the margin puts the block's origin at -1,
    // -12. Drawing at 1, 12 then leaves the ink at 2, 2 in the scratch image, just inside the
    // margin.
    for (const QGlyphRun& run : shaped.runs) scratch.drawGlyphRun(-drawn.origin, run);
    drawn.pixels.resize(static_cast<std::size_t>(block.width()) * static_cast<std::size_t>(block.height()));
    // The scratch image may be wider than the block, so rows are copied one by one into a tightly
    // packed array.
    for (int y = 0; y < block.height(); ++y)
      std::copy_n(scratchRows.Row(y), block.width(), drawn.pixels.data() + static_cast<std::ptrdiff_t>(y) * block.width());
    pixels = textPixels_->Add(key, std::move(drawn));
    if (pixels == nullptr) return false;
  }
  raw_->Put(area, pixels->pixels.data(), pixels->width, baseline + pixels->origin);
  return true;
}

// Gives a painter on a spare image of at least `size`, in the target's format. Needs raw_ to be
// set. Pixels, pen and font are left over from the last use, so a caller must set what it relies
// on.
QPainter& QtChartCanvas::Scratch(QSize size) {
  const QImage& target = raw_->Image();
  if (cutImage_.format() != target.format() || cutImage_.colorSpace() != target.colorSpace() ||
      cutImage_.width() < size.width() || cutImage_.height() < size.height()) {
    // The painter must end before its image is replaced.
    if (cutPainter_) cutPainter_->end();
    cutPainter_.reset();
    // The image grows and does not shrink: from 256 by 64, a request for 300 by 20 gives 300 by
    // 64.
    cutImage_ = QImage(std::max(size.width(), std::max(cutImage_.width(), 256)),
                       std::max(size.height(), std::max(cutImage_.height(), 64)), target.format());
    cutImage_.setColorSpace(target.colorSpace());
  }
  if (!cutPainter_) {
    cutPainter_ = std::make_unique<QPainter>(&cutImage_);
    cutPainter_->setRenderHints(painter_.renderHints());
  }
  return *cutPainter_;
}

bool QtChartCanvas::DrawCutText(const QtShapedText* shaped, const QString* text, const QFont* font, QPoint baseline,
                                const CanvasRect& clip) {
  // Qt starts its clip afresh, a table as tall as the image, for every clip
  // rectangle a glyph crosses: a page of texts cut at their cells' edges
  // spent more on that than on the glyphs. Drawn instead unclipped onto a
  // kept copy of the box's pixels, of which only the box goes back, the text
  // gives the very pixels a clipped painter gives.
  constexpr int kLargestBox = 1024;
  if (!raw_) return false;
  const QRect box = ToQRect(clip).intersected(raw_->Rect());
  // Nothing of the text can show, so the line counts as drawn.
  if (box.isEmpty()) return true;
  if (box.width() > kLargestBox || box.height() > kLargestBox) return false;
  QPainter& scratch = Scratch(box.size());
  // Must follow Scratch, which may have made a new image.
  raw_->CopyOut(box, cutImage_);
  scratch.setPen(painter_.pen());
  if (shaped != nullptr) {
    // The box's corner is pixel 0, 0 of the scratch image: for a box at 100, 40, a baseline at
    // 104, 52 moves to 4, 12.
    for (const QGlyphRun& run : shaped->runs) scratch.drawGlyphRun(baseline - box.topLeft(), run);
  } else if (text != nullptr && font != nullptr) {
    scratch.setFont(*font);
    scratch.drawText(baseline - box.topLeft(), *text);
  }
  raw_->CopyIn(box, cutImage_);
  return true;
}

bool QtChartCanvas::DrawImage(const CanvasRect& destination, const CanvasRect& source, const CDIB& image) {
  return DrawImageBlended(destination, source, image, 255);
}

bool QtChartCanvas::DrawImageBlended(const CanvasRect& destination, const CanvasRect& source, const CDIB& image,
                                     std::uint8_t alpha) {
  if (image.IsNull()) return false;
  // The canvas's own images last one paint; a caller's cache is the caller's to trim.
  if (images_ == &ownImages_ && ownImages_.Size() >= kImageCacheLimit) ownImages_.Clear();
  // This is a reference into the cache, so the clearing above has to come before the lookup.
  const QImage& converted = images_->Find(image);
  if (converted.isNull()) return false;
  const CanvasRect device = Mapping().ToDevice(destination);
  ClipFor(&device);
  if (alpha == 255) {
    painter_.drawImage(ToQRect(device), converted, ToQRect(source));
  } else {
    // An alpha of 128 gives an opacity of about 0.5. It is put back to 1 afterwards because later
    // shapes use the same painter.
    painter_.setOpacity(alpha / 255.0);
    painter_.drawImage(ToQRect(device), converted, ToQRect(source));
    painter_.setOpacity(1.0);
  }
  return true;
}

}  // namespace quel
