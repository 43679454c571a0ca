#include "automation/graphs/graph_picture_files.h"

#include <array>
#include <cmath>
#include <system_error>

#include "core/app/picture_port.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/print/page_setup.h"
#include "outputs/common/graph_picture.h"
#include "platform/drawing/text_measurer.h"
#include "platform/pictures/picture_writers.h"
#include "platform/string_ids.h"

namespace quel {
namespace {

// In script number order; the picture port writes each of them, JPEG 2000
// where the program was built with its encoder.
constexpr std::array<std::string_view, kImageFormatCount> kImageFormats{{
    "GIF", "BMP", "JPG", "PNG", "ICO", "TIF", "TGA", "PCX", "WBMP", "WMF", "JP2", "JPC", "PGX", "PNM", "RAS",
}};
constexpr int kJp2 = 10;
constexpr int kJpc = 11;

// The largest side a picture may have, so that a mistyped size cannot ask
// for gigabytes.
constexpr int kMaximumPictureSide = 20000;

// The printed page a picture's body is laid out on, in 0.1 mm.
constexpr int kA4ShortSide = 2100;
constexpr int kA4LongSide = 2970;

std::string PictureError(const std::filesystem::path& file, int format, unsigned int reason) {
  const std::string_view extension = ImageFormatExtension(format);
  return Format(LoadResString(kStrAutomationPictureNotWritten), file.string(),
                extension.empty() ? std::string("?") : std::string(extension), LoadResString(reason));
}

}  // namespace

std::string_view ImageFormatExtension(int format) {
  if (format < 0 || format >= kImageFormatCount) return {};
  return kImageFormats[static_cast<std::size_t>(format)];
}

bool IsWritableImageFormat(int format) {
  if (format == kJp2 || format == kJpc) return JpegTwoThousandAvailable();
  return format >= 0 && format < kImageFormatCount;
}

std::filesystem::path PictureFileName(const std::string& name, int format) {
  return std::filesystem::path(name + "." + std::string(ImageFormatExtension(format)));
}

bool SaveGraphPictureFile(PicturePort* port, const std::string& name, int format, const CanvasRect& body,
                          const GraphPictureSize& size, const GraphBodyPaint& paint, std::string& error) {
  const std::filesystem::path file = PictureFileName(name, format);
  if (!IsWritableImageFormat(format)) {
    error = PictureError(file, format, kStrAutomationPictureFormatUnwritten);
    return false;
  }
  if (port == nullptr) {
    error = PictureError(file, format, kStrAutomationPictureNoPainter);
    return false;
  }
  std::error_code ignored;
  if (name.empty() || (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ignored))) {
    error = PictureError(file, format, kStrAutomationPictureNoFolder);
    return false;
  }
  ScaledPictureRequest request;
  request.file = file;
  CanvasRect layout = body;
  // The picture's own size unless a factor scales it (whole pixels, cut
  // toward zero) or a size of its own is asked; a scaled or asked size
  // without width or height leaves it at its own.
  request.width = body.Width();
  request.height = body.Height();
  if (size.factor > 0.0) {
    const int width = static_cast<int>(body.Width() * size.factor);
    const int height = static_cast<int>(body.Height() * size.factor);
    if (width > 0 && height > 0) {
      request.width = width;
      request.height = height;
      request.paintScale = size.factor;
    }
  } else if (size.width > 0 && size.height > 0) {
    request.width = size.width;
    request.height = size.height;
    layout = CanvasRect{0, 0, size.width, size.height};
  }
  if (body.IsEmpty() || request.width <= 0 || request.height <= 0 || request.width > kMaximumPictureSide ||
      request.height > kMaximumPictureSide) {
    error = PictureError(file, format, kStrAutomationPictureBadSize);
    return false;
  }
  request.paint = [&paint, layout](ChartCanvas& canvas) { paint(canvas, layout); };
  if (!port->SaveScaledPicture(request)) {
    error = PictureError(file, format, kStrAutomationPictureWriteFailed);
    return false;
  }
  return true;
}

const TextMeasurer& GraphTextMeasurer(PicturePort* port) {
  static const FixedTextMeasurer fixed;
  return port != nullptr ? port->Measurer() : fixed;
}

bool IsImageFormat(int format) { return format >= 0 && format < kImageFormatCount; }

CanvasRect GraphPageBodyOf(const CPageSetup& setup) {
  const bool portrait = setup.orientation == CPageSetup::kPortrait;
  return GraphPictureBodyOf(setup, portrait ? kA4ShortSide : kA4LongSide, portrait ? kA4LongSide : kA4ShortSide);
}

bool SaveGraphPageFile(PicturePort* port, const CPageSetup& setup, const std::string& name, int format,
                       const GraphPictureSize& size, const GraphBodyPaint& paint, std::string& error) {
  return SaveGraphPictureFile(port, name, format, GraphPageBodyOf(setup), size, paint, error);
}

}  // namespace quel
