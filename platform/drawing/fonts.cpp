/*
 * Builds logical fonts from stored text or from a view's few choices, and turns one back into a
 * plot's size and face. Both ways of building end in MakeLogFont, which narrows the byte-sized
 * fields and shortens the face name, so those limits hold for either. Nothing is kept between
 * calls, and the font passed in is replaced whole.
 */
#include "platform/drawing/fonts.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text.h"
#include "platform/drawing/canvas_mapping.h"

namespace quel {
namespace {

constexpr int kFieldCount = 14;
constexpr int kDefaultCharSet = 1;
constexpr int kAntialiasedQuality = 4;
constexpr int kVariablePitch = 2;
constexpr int kNormalWeight = 400;
constexpr int kBoldWeight = 700;

// Keeps the low 8 bits, so 256 becomes 0 and -1 becomes 255.
std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

}  // namespace

void LogFontFromText(LOGFONT& font, std::string_view text) {
  // The face name is the rest after the thirteenth comma.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Stops at thirteen fields so that commas inside the face name stay part of it.
  while (static_cast<int>(fields.size()) < kFieldCount - 1) {
    const std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) break;
    fields.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  // Text with fewer commas ends in a number, not a face: in "-12,0,0,0,700" the 700 is field 4,
  // the weight.
  const bool complete = static_cast<int>(fields.size()) == kFieldCount - 1;
  fields.push_back(text.substr(start));
  // Pads with empty views so that number() can index all the fields of short text.
  fields.resize(kFieldCount);
  const auto number = [&](int i) { return ParseIntPrefix(fields[static_cast<std::size_t>(i)]); };
  font = MakeLogFont(number(0), number(1), number(2), number(3), number(4), number(5), number(6), number(7),
                     number(8), number(9), number(10), number(11), number(12),
                     complete ? fields[kFieldCount - 1] : std::string_view());
}

LOGFONT MakeLogFont(int height, int width, int escapement, int orientation, int weight, int italic, int underline,
                    int strikeOut, int charSet, int outPrecision, int clipPrecision, int quality,
                    int pitchAndFamily, std::string_view faceName) {
  LOGFONT font;
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = Byte(italic);
  font.lfUnderline = Byte(underline);
  font.lfStrikeOut = Byte(strikeOut);
  font.lfCharSet = Byte(charSet);
  font.lfOutPrecision = Byte(outPrecision);
  font.lfClipPrecision = Byte(clipPrecision);
  font.lfQuality = Byte(quality);
  font.lfPitchAndFamily = Byte(pitchAndFamily);
  font.lfFaceName = Utf16Left(faceName, LOGFONT::kFaceNameMaxLength);
  return font;
}

bool CreateSimpleFont(LOGFONT& font, int height, bool bold, bool italic, bool underline, bool strikeOut,
                      std::string_view faceName) {
  font = MakeLogFont(height, 0, 0, 0, bold ? kBoldWeight : kNormalWeight, italic ? 1 : 0, underline ? 1 : 0,
                     strikeOut ? 1 : 0, kDefaultCharSet, 0, 0, kAntialiasedQuality, kVariablePitch, faceName);
  return true;
}

void SetOleFontSizeAndName(PlotFont& plotFont, int pixelsPerInch, const LOGFONT& font) {
  // A negative lfHeight gives a positive size: -16 at 96 pixels per inch is 16 * 72 / 96 = 12
  // points.
  plotFont.size = MulDivRound(-font.lfHeight, 72, pixelsPerInch);
  plotFont.name = font.lfFaceName;
}

}  // namespace quel
