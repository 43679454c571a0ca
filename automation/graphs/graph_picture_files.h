#pragma once
// Graph pictures a script saves: the image formats by their script number,
// the file name with the format's extension, and the picture written
// through the program's picture port. A format the port has no writer for,
// a missing port (headless) or a file that could not be written fails
// with a text naming the file and the format; nothing is reported as
// written that was not.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/drawing/canvas_types.h"

namespace quel {

class CPageSetup;
class ChartCanvas;
class PicturePort;
class TextMeasurer;

inline constexpr int kImageFormatCount = 15;

// The size, in pixels, at which a windowless graph's plot is copied to the
// clipboard: the plot's size in a graph window as it first opens.
inline constexpr int kGraphCopyWidth = 800;
inline constexpr int kGraphCopyHeight = 500;

// The script numbers of the formats: 0 to 14 (15 names no format).
bool IsImageFormat(int format);
// "GIF", "BMP", ... "RAS" for 0 to 14; empty outside.
std::string_view ImageFormatExtension(int format);
// Whether the program writes pictures in the format.
bool IsWritableImageFormat(int format);
// The name with a dot and the format's extension appended.
std::filesystem::path PictureFileName(const std::string& name, int format);

// What the picture is laid out at (`body`, picture units) and how large
// it is written: `factor` above 0 scales the body (whole pixels, cut toward
// zero), else `width` and `height` give the size in pixels and the picture
// is laid out at it; a size without width or height (a factor of 0 or
// below, a width or height of 0) writes the body at its own size.
struct GraphPictureSize {
  double factor = 0.0;
  int width = 0;
  int height = 0;
};

using GraphBodyPaint = std::function<void(ChartCanvas& canvas, const CanvasRect& body)>;

// Writes the picture; false with `error` set when nothing was written.
bool SaveGraphPictureFile(PicturePort* port, const std::string& name, int format, const CanvasRect& body,
                          const GraphPictureSize& size, const GraphBodyPaint& paint, std::string& error);

// Text measured as the port paints it; without a port (headless) a fixed
// measure, so that a windowless graph lays out the same everywhere.
const TextMeasurer& GraphTextMeasurer(PicturePort* port);

// The printable body of a page of the page setup, in picture units.
CanvasRect GraphPageBodyOf(const CPageSetup& setup);
// The same laid out at the printable body of a page of the page setup.
bool SaveGraphPageFile(PicturePort* port, const CPageSetup& setup, const std::string& name, int format,
                       const GraphPictureSize& size, const GraphBodyPaint& paint, std::string& error);

}  // namespace quel
