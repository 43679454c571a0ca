// Bitmap files (task bar pictures, chart logos): any bytes are read or
// refused; a bitmap read is measured, its palette built, drawn on a
// recording canvas and written again.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/drawing/dib.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "tests/platform/drawing/bmp_builder.h"

namespace quel {

// Reads the input as a bitmap twice, once from memory with ReadDibFile and once from a file
// through CDIB, and runs the measuring, palette, painting and writing code on what was read. Input
// the first reader refuses ends the run. Most results are dropped, since the calls are made only
// to exercise the code; the one checked rule is that a bitmap written out can be read again.
void FuzzBitmap(std::span<const std::uint8_t> input) {
  const std::string_view bytes(reinterpret_cast<const char*>(input.data()), input.size());
  std::optional<PackedDib> dib = ReadDibFile(bytes);
  if (!dib) return;
  (void)DibWidth(*dib);
  (void)DibHeight(*dib);
  (void)DibPaletteSize(*dib);
  (void)FindDibBits(*dib);
  (void)DibImageSize(*dib);
  DibPalette palette;
  BuildDibPalette(*dib, palette);
  CDIB picture;
  if (picture.Load(WriteFuzzFile("picture.bmp", input))) {
    const FixedTextMeasurer measurer;
    RecordingCanvas canvas(measurer);
    // The source rectangle takes its size from the memory reader's bitmap, while the pixels come
    // from CDIB's own load of the same bytes.
    picture.Paint(canvas, {0, 0, 40, 30}, {0, 0, DibWidth(*dib), DibHeight(*dib)});
  }
  std::string written;
  if (WriteDibFile(*dib, written) && !ReadDibFile(written)) FuzzFailure("a written bitmap does not read back");
}

std::vector<std::string> BitmapSeeds() {
  std::vector<std::string> seeds;
  // The widths leave rows that need padding to 4 bytes: 3 pixels at 8 bits fill 3 bytes, and 9
  // pixels at 1 bit need 2. The 8-bit picture has 4 colours instead of 256.
  for (const BmpSpec& spec : {BmpSpec{.width = 5, .height = 4},
                              BmpSpec{.width = 3, .height = 2, .bitCount = 8,
                                      .colourTable = std::vector<std::uint32_t>(4, 0x00204080)},
                              BmpSpec{.width = 9, .height = 3, .bitCount = 1,
                                      .colourTable = {0x00000000, 0x00ffffff}},
                              BmpSpec{.headerSize = 12, .width = 2, .height = 2, .bitCount = 24}}) {
    std::optional<PackedDib> dib = ReadDibFile(BuildBmp(spec));
    std::string written;
    if (dib && WriteDibFile(*dib, written)) seeds.push_back(written);
  }
  return seeds;
}

}  // namespace quel
