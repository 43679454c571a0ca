// The RTF of header and footer cells: any text reads, what it writes back
// reads as the same rich text (writing that again gives the same bytes),
// and a cell holding the text draws.
#include <string>
#include <string_view>
#include <vector>

#include "document/print/page_setup.h"
#include "fuzz/fuzz_targets.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/richtext/rich_text_rtf.h"

namespace quel {

void FuzzRichText(std::span<const std::uint8_t> input) {
  const std::string_view text(reinterpret_cast<const char*>(input.data()), input.size());
  const RichText read = ReadRtf(text);
  const std::string once = WriteRtf(read);
  const RichText again = ReadRtf(once);
  if (!(again == read)) FuzzFailure("written rich text reads back otherwise");
  if (WriteRtf(again) != once) FuzzFailure("rich text written twice differs");
  const FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  CPageSetup setup;
  CHeaderFooterCell cell;
  cell.content = std::string(text);
  setup.DrawCell(canvas, {0, 0, 1000, 200}, cell, 1, 1, false);
}

std::vector<std::string> RichTextSeeds() {
  RichText text;
  RichCharFormat bold;
  bold.effects |= kRichBold;
  text.Insert(0, "Page {page} of {numPages}\n", RichCharFormat{});
  text.Insert(text.Length(), "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", bold);
  text.SetAlignment(1, RichAlignment::right);
  return {WriteRtf(text),
          R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl ;\red255\green0\blue0;}{\*\generator x;})"
          R"(\pard\qc\f0\fs20\cf1 a\'e9\u8364?\par})"};
}

}  // namespace quel
