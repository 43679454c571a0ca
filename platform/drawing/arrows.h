#pragma once
// The small filled triangles that mark content scrolled out of sight, drawn
// with the canvas's pen and brush.
namespace quel {

class ChartCanvas;

// 1, or with the zoom flag the zoom percentage / 10, at least 1.
int ArrowSizeUnit(bool zoomed, int zoom);

// Tip at (x - 1, y), base at x - 6s from y - 3s to y + 3s.
void DrawArrowRight(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom);
// Tip at (x + 1, y), base at x + 6s from y - 3s to y + 3s.
void DrawArrowLeft(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom);
// Tip at (x, y), base at y - 4s from x - 2s to x + 2s.
void DrawArrowDown(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom);
// Tip at (x, y), base at y + 4s from x - 2s to x + 2s.
void DrawArrowUp(ChartCanvas& canvas, int x, int y, bool zoomed, int zoom);

}  // namespace quel
