/*
 * Draws two small pictures in memory and fills two grids with computed sample content.
 * SampleBitmapOf builds an uncompressed device-independent bitmap byte by byte from a colour
 * function, and both picture functions go through it. The two fill functions switch redrawing off,
 * set the dimensions before writing cells and switch it on again at the end. Cell values come from
 * arithmetic on the row and column, so each run shows the same data.
 */
#include "companions/quelgrid/ui/sample/sample_grids.h"

#include <cstdint>
#include <string>
#include <utility>

#include "companions/quelgrid/layout/grid_layout.h"
#include "companions/quelgrid/quel_grid.h"

namespace quel {

namespace {

// A 24-bit bitmap of `size` x `size` whose pixels `colour(x, y)` gives (as 0x00BBGGRR).
template <class Colour>
CDIB SampleBitmapOf(int size, Colour colour) {
  std::string dib;
  const auto put = [&](std::uint32_t value, int bytes) {
    // Writes the low byte first, as the bitmap header requires, whatever the byte order of the
    // machine.
    for (int i = 0; i < bytes; ++i) dib += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  put(40, 4);
  put(static_cast<std::uint32_t>(size), 4);
  put(static_cast<std::uint32_t>(size), 4);
  put(1, 2);
  put(24, 2);
  // The fields so far take 16 bytes: header size, width, height, planes and bits per pixel. The
  // other 24 stay zero, which among other things means no compression.
  dib.resize(40, '\0');
  // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
  // The widths used here, 48 and 12, give 144 and 36 and need no padding.
  const int rowBytes = (size * 3 + 3) / 4 * 4;
  for (int y = size - 1; y >= 0; --y) {  // bottom up
    const std::size_t start = dib.size();
    for (int x = 0; x < size; ++x) {
      const std::uint32_t c = colour(x, y);
      // Pixels are stored blue, green, red, so the colour's highest byte goes first.
      dib += static_cast<char>((c >> 16) & 0xFF);
      dib += static_cast<char>((c >> 8) & 0xFF);
      dib += static_cast<char>(c & 0xFF);
    }
    dib.resize(start + static_cast<std::size_t>(rowBytes), '\0');
  }
  CDIB bitmap;
  bitmap.SetBitmap(dib);
  return bitmap;
}

}  // namespace

CDIB SampleBackground() {
  // The bands are 12 pixels wide and repeat every 24. As 48 is a multiple of 24, copies laid side
  // by side join without a seam.
  return SampleBitmapOf(48, [](int x, int y) -> std::uint32_t { return (x + y) % 24 < 12 ? 0xF0E0C8 : 0xFFF4E8; });
}

CDIB SampleMarker() {
  return SampleBitmapOf(12, [](int x, int y) -> std::uint32_t {
    const int dx = x - 6;
    const int dy = y - 6;
    // A disc around (6, 6): an offset of 5, 2 gives 29 and is inside, while 5, 3 gives 34 and is
    // outside.
    return dx * dx + dy * dy < 30 ? 0x2040E0 : 0xFFFFFF;
  });
}

void FillLooksGrid(QuelGrid& grid, std::shared_ptr<void> background, const std::shared_ptr<void>& marker) {
  grid.SetRedraw(false);
  grid.SetCols(8);
  grid.SetRows(40);
  grid.SetFixedCols(1);
  // With two fixed rows the headings still go to row -1, the one next to the scrolling cells,
  // which is also the row the sample window takes as the heading when sorting.
  grid.SetFixedRows(2);
  grid.SetCaptionEnabled(true);
  grid.SetCaption("Risk register - sample");
  grid.SetBorderStyle(1);  // sunken frame
  grid.SetColWidth(-1, 40);
  const char* headings[] = {"Risk", "Owner", "Open", "Chance", "Impact", "Score", "Reviewed", "Action"};
  for (std::int16_t c = 0; c < 8; ++c) {
    grid.SetText(-1, c, headings[c]);
    grid.SetColWidth(c, c == 0 ? 140 : 80);
  }
  for (std::int16_t r = 0; r < 40; ++r) {
    grid.SetText(r, -1, std::to_string(r + 1));
    grid.SetText(r, 0, "Risk number " + std::to_string(r + 1));
    grid.SetText(r, 1, r % 3 == 0 ? "Site" : r % 3 == 1 ? "Design" : "Supply");
    grid.SetCellMode(r, 2, 1);  // check box
    grid.SetText(r, 2, r % 4 == 0 ? "0" : "1");
    grid.SetText(r, 3, std::to_string(10 + (r * 7) % 80) + "%");
    grid.SetText(r, 4, std::to_string(1 + r % 5));
    // Impact times chance, repeating the expressions of the two lines above, so the three must
    // change together. Row 3 has a chance of 31 and an impact of 4, hence 124.
    grid.SetText(r, 5, std::to_string((1 + r % 5) * (10 + (r * 7) % 80)));
    grid.SetCellGradientEnd(r, 5, r % 2 == 0 ? 0x0080FF : 0x00C000);
    grid.SetCellGradientMode(r, 5, 1);
    grid.SetCellMode(r, 6, 1);
    grid.SetTextAlignment(r, 6, 1 | 4 | 524288);  // centred three-dimensional box
    grid.SetText(r, 6, r % 3 == 0 ? "True" : "False");
    grid.SetText(r, 7, "Review");
    grid.SetCellStyle(r, 7, 3);  // button
  }
  // A span of the owner column and a block of text across three columns.
  grid.SetRowSpan(0, 1, 3);
  grid.SetText(6, 3, "Under review: figures follow");
  grid.SetColSpan(6, 3, 3);
  grid.SetCellBackColor(6, 3, 0xE0F0FF);
  grid.SetCellGradientEnd(10, 0, 0xFFD080);
  grid.SetCellGradientMode(10, 0, 3);
  grid.SetCellStyle(12, 0, 1);
  grid.SetCellStyle(13, 0, 2);
  grid.SetCellStyle(14, 0, 4);
  grid.SetCellStyle(15, 0, 5);
  // Marks rows 3, 12, 21, 30 and 39, which all share the one marker picture.
  for (std::int16_t r = 3; r < 40; r += 9) {
    grid.SetCellPicture(r, 1, marker);
    grid.SetCellPictureAlignment(r, 1, 2 | 4);  // right, centred vertically
  }
  grid.SetPicture(std::move(background));
  grid.SetOpacity(60);
  grid.SetRedraw(true);
}

void FillLongGrid(QuelGrid& grid) {
  grid.SetRedraw(false);
  grid.SetCols(30);
  grid.SetRows(2000);
  grid.SetFixedCols(1);
  grid.SetFixedRows(1);
  grid.SetShowSplit(true);
  grid.SetBorderStyle(2);  // thin frame
  grid.SetScrollHBar(kGridScrollSmooth);
  for (std::int16_t c = 0; c < 30; ++c) grid.SetText(-1, c, "Week " + std::to_string(c + 1));
  for (std::int16_t r = 0; r < 2000; ++r) {
    grid.SetText(r, -1, std::to_string(r + 1));
    grid.SetText(r, 0, "Task " + std::to_string(r + 1));
    // Fills columns 1, 4, 7 and so on up to 28, leaving the two after each empty. Row 2, column 4
    // gives 62 + 68 = 130, so 30.
    for (std::int16_t c = 1; c < 30; c += 3) grid.SetText(r, c, std::to_string((r * 31 + c * 17) % 100));
  }
  grid.SetRedraw(true);
  grid.SetSplitCols(1);
}

}  // namespace quel
