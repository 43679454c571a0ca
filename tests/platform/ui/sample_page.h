#pragma once
// One page that holds every kind of drawing the canvas offers: line styles,
// fill kinds with hatches and gradients, an alpha fill, arcs, pies, rounded
// rectangles, rotated and clipped text, the arrows and a bitmap. The output
// tests draw it on every device.
#include <string>

#include "platform/drawing/arrows.h"
#include "platform/drawing/chart_canvas.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/line_style_pen.h"
#include "platform/drawing/shape_fill.h"

namespace quel {

inline constexpr const char* kSamplePageTitle = "Sample page of the chart canvas";

// A 4 x 2 bitmap, 24 bits per pixel. Top row: red, green, blue, black;
// bottom row: white, yellow, cyan, magenta (colours as 0x00BBGGRR).
inline constexpr ColourRef kSampleBitmapTop[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};
inline constexpr ColourRef kSampleBitmapBottom[4] = {0xFFFFFF, 0x00FFFF, 0xFFFF00, 0xFF00FF};

inline CDIB SampleBitmap() {
  std::string dib;
  const auto put = [&](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) dib += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(40, 4);
  put(4, 4);
  put(2, 4);
  put(1, 2);
  put(24, 2);
  dib.resize(40, '\0');
  // Rows are stored bottom up, each pixel blue, green, red.
  for (const auto* row : {kSampleBitmapBottom, kSampleBitmapTop})
    for (int i = 0; i < 4; ++i) {
      dib += static_cast<char>((row[i] >> 16) & 0xFF);
      dib += static_cast<char>((row[i] >> 8) & 0xFF);
      dib += static_cast<char>(row[i] & 0xFF);
    }
  CDIB bitmap;
  bitmap.SetBitmap(dib);
  return bitmap;
}

inline void DrawSamplePage(ChartCanvas& canvas, const CDIB& bitmap, int page) {
  LOGFONT title;
  CreateSimpleFont(title, -20, true, false, false, false, "Arial");
  canvas.SetFont(title);
  canvas.SetTextColour(0x000000);
  canvas.DrawText({20, 10, 780, 40}, std::string(kSamplePageTitle) + " " + std::to_string(page),
                  kTextCentre | kTextSingleLine);

  // Line styles 0-10, thin and thick.
  for (int style = 0; style <= 10; ++style) {
    for (int thick = 0; thick < 2; ++thick) {
      CanvasPen pen;
      CreateLineStylePen(pen, style, 0x800000, thick != 0);
      canvas.SetPen(pen);
      const int y = 60 + style * 12;
      canvas.MoveTo({20 + thick * 200, y});
      canvas.LineTo({200 + thick * 200, y});
    }
  }

  // Fill kinds 0-57 in a grid: gradients, solid and all hatches.
  for (int kind = 0; kind <= 57; ++kind) {
    const ShapeStyle style = MakeFillStyle(0x0000FF, 0xFFFFFF, 0x00FF00, 0xFFFFFF, 0x000000, 1, kind);
    const int column = kind % 10;
    const int row = kind / 10;
    FillShapeRect(canvas, style, {450 + column * 32, 60 + row * 24, 478 + column * 32, 80 + row * 24});
  }

  // An alpha fill over a solid one.
  canvas.FillRect({20, 220, 120, 280}, CanvasBrush::Solid(0xFF0000));
  canvas.FillRect({70, 240, 170, 300}, CanvasBrush::Solid(0x0000FF, 128));

  // Shapes.
  canvas.SetPen({PenStyle::solid, 2, 0x004080, false, 255});
  canvas.SetBrush(CanvasBrush::Solid(0xC0FFC0));
  canvas.RoundRect({200, 220, 300, 280}, 20, 20);
  canvas.Ellipse({320, 220, 420, 280});
  canvas.Pie({440, 220, 520, 300}, 30, 120);
  canvas.SetBrush(CanvasBrush::Null());
  canvas.Arc({540, 220, 620, 300}, 0, 270);
  const CanvasPoint star[] = {{700, 220}, {720, 290}, {660, 245}, {740, 245}, {680, 290}};
  canvas.SetBrush(CanvasBrush::Solid(0x00C0FF));
  canvas.Polygon(star);
  const CanvasPoint zigzag[] = {{20, 320}, {60, 360}, {100, 320}, {140, 360}};
  canvas.Polyline(zigzag);

  // Arrows at two zooms.
  canvas.SetPen({PenStyle::solid, 1, 0, true, 255});
  canvas.SetBrush(CanvasBrush::Solid(0));
  DrawArrowRight(canvas, 200, 340, true, 20);
  DrawArrowLeft(canvas, 220, 340, true, 20);
  DrawArrowDown(canvas, 260, 350, true, 50);
  DrawArrowUp(canvas, 300, 330, false, 0);

  // Rotated and clipped text.
  LOGFONT body;
  CreateSimpleFont(body, -14, false, false, false, false, "Times New Roman");
  canvas.SetFont(body);
  canvas.SetTextColour(0x000080);
  canvas.DrawText({340, 320, 560, 340}, "Clipped text that runs far beyond its rectangle", kTextSingleLine);
  canvas.DrawText({340, 350, 460, 400}, "Word break keeps whole words on lines", kTextWordBreak);
  canvas.DrawText({470, 350, 560, 370}, "End ellipsis shortens", kTextSingleLine | kTextEndEllipsis);
  body.lfEscapement = 900;
  canvas.SetFont(body);
  canvas.DrawText({580, 320, 610, 440}, "Rotated", kTextCentre | kTextVCentre | kTextSingleLine);

  // Nested clips.
  canvas.PushClip({640, 320, 760, 400});
  canvas.PushClip({700, 300, 800, 360});
  canvas.FillRect({600, 300, 800, 420}, CanvasBrush::Solid(0x808000));
  canvas.PopClip();
  canvas.PopClip();

  // The bitmap, scaled.
  bitmap.Paint(canvas, {20, 420, 180, 500}, {0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
}

}  // namespace quel
