#pragma once
// The chart canvas on a QPainter: widgets, images, printer pages and SVG
// files. It turns the canvas's integer coordinates (right and bottom edges
// exclusive) into Qt's, draws without antialiasing as the charts' pixel
// rules expect, and keeps the Qt pen, brush, font and pattern textures it
// made until the painter's values change.
#include <QBrush>
#include <QImage>
#include <QPen>
#include <QSize>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/drawing/chart_canvas.h"
#include "platform/ui/qt_image_cache.h"
#include "platform/ui/qt_text_measurer.h"
#include "platform/ui/raster/qt_raw_image.h"
#include "platform/ui/raster/qt_text_pixels.h"

class QPainter;

namespace quel {

struct TextLayout;

// Holds the fonts of the canvas; a base, so that they exist before the
// canvas that measures with them.
struct QtCanvasFonts {
  QtTextMeasurer fonts;
};

class QtChartCanvas final : private QtCanvasFonts, public ChartCanvas {
 public:
  // Measures text with Qt's fonts.
  explicit QtChartCanvas(QPainter& painter);
  // Lays text out with `measurer` (a fixed measurer in tests).
  QtChartCanvas(QPainter& painter, const TextMeasurer& measurer);
  ~QtChartCanvas() override;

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
  // Pictures are converted through `images` (kept by the caller across
  // paints) instead of the canvas's own cache.
  void UseImageCache(QtImageCache& images) { images_ = &images; }
  // Says that nothing but this canvas draws with the painter while the
  // canvas lives: a clip then reaches the painter only when a drawing needs
  // it, which spares painters that clip every cell most of the clips. On a
  // plain image opaque fills then go straight into the image's rows.
  void DrawAlone();
  // Texts drawn alone onto an image over a plain ground keep their pixels
  // in `pixels` (kept by the caller across paints), and a text drawn again
  // over the same ground is copied from there.
  void UseTextPixels(QtTextPixels& pixels) { textPixels_ = &pixels; }

  // Counts of Qt objects made, for the benchmark's check that nothing is
  // rebuilt while unchanged.
  int PensMade() const { return pensMade_; }
  int BrushesMade() const { return brushesMade_; }

 protected:
  void StateChanged(unsigned changes) override;
  void ClipChanged(const CanvasRect* pushed) override;
  void DrawLine(CanvasPoint from, CanvasPoint to) override;

 private:
  QBrush MakeBrush(const CanvasBrush& brush);
  void ApplyPen();
  void ApplyBrush();
  // The outline rectangle of a shape, so that a pen draws the outline on the
  // shape's first and last columns and rows.
  QRectF ShapeRect(const CanvasRect& rect, bool arc = false) const;
  bool HasPen() const { return Pen().style != PenStyle::null; }
  // Gives the painter the canvas's clip before a drawing, unless the
  // drawing's device box (when known) lies inside both clips.
  void ClipFor(const CanvasRect* box);
  void SetPainterClip(const std::optional<CanvasRect>& clip);
  // Lines of text upright in a plain font, drawn from their kept glyphs;
  // `clip`, when given, is where they must stay.
  void DrawShapedLines(const TextLayout& layout, const LOGFONT& font, const CanvasRect* clip);
  // Draws a line, from its kept glyphs when `shaped` is given, else `text`
  // in `font`, cut at `clip` on an image without touching the painter's
  // clip; false when the painter's target does not allow it.
  bool DrawCutText(const QtShapedText* shaped, const QString* text, const QFont* font, QPoint baseline,
                   const CanvasRect& clip);
  // Draws a line from its kept pixels over the ground it lies on, drawing
  // and keeping them first if need be; false when the ground under it is not
  // of one colour.
  bool DrawTextPixels(const QtShapedText& shaped, QPoint baseline, const CanvasRect* clip, QRgb colour);
  // The kept scratch image, at least `size` large, with its painter.
  QPainter& Scratch(QSize size);
  // Fills `area` of the image straight when it can; false when Qt must.
  bool FillStraight(const CanvasRect& device, QRgb colour);

  QPainter& painter_;
  // Fonts and glyphs: the measurer's when it is Qt's, else the canvas's own.
  const QtTextMeasurer* shaper_ = &fonts;
  // Drawing onto an image (or a widget's), where some shapes have cheaper equals.
  bool rasterDevice_ = false;
  bool drawsAlone_ = false;
  // The image's rows when the canvas draws alone onto a plain image.
  std::optional<QtRawImage> raw_;
  QtTextPixels* textPixels_ = nullptr;
  // The clip the painter holds (none: unclipped) once the canvas set one, and
  // whether the canvas's clip may differ from it.
  std::optional<CanvasRect> painterClip_;
  bool painterClipKnown_ = false;
  bool clipPending_ = false;
  // Whether the painter came clipped by its owner, whose clip the canvas
  // does not know.
  bool ownerClipped_ = false;
  // Where a cut text is drawn before its box is copied back, and a text's
  // pixels before they are kept: kept from text to text with its painter.
  QImage cutImage_;
  std::unique_ptr<QPainter> cutPainter_;
  QPen pen_;
  QBrush brush_;
  bool penBuilt_ = false;
  bool penApplied_ = false;
  bool brushBuilt_ = false;
  bool brushApplied_ = false;
  // The brushes of recent fills (a bar's fill and its border take turns),
  // kept while painters fill with the same.
  struct FillBrush {
    CanvasBrush brush;
    CanvasMapping mapping;
    QBrush qtBrush;
    std::uint64_t used = 0;
  };
  std::array<FillBrush, 4> fills_;
  std::uint64_t fillUses_ = 0;
  int pensMade_ = 0;
  int brushesMade_ = 0;
  struct PatternKey {
    std::array<std::uint8_t, 8> bits;
    ColourRef colour;
    ColourRef background;
    std::uint8_t alpha;
    friend bool operator==(const PatternKey&, const PatternKey&) = default;
  };
  std::vector<std::pair<PatternKey, QImage>> patterns_;
  QtImageCache ownImages_;
  QtImageCache* images_ = &ownImages_;
};

}  // namespace quel
