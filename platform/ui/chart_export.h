#pragma once
// Chart pictures drawn by a painter on a Qt canvas: an image in memory, a
// PNG file and the SVG chart export. Files are replaced in one step, so a
// failed export leaves any earlier file as it was.
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quel {

class ChartCanvas;

using ChartPainter = std::function<void(ChartCanvas&)>;

// A white `width` x `height` image with the painting on it.
// `paintScale` pixels to a unit of the paint (see ScaledPictureRequest).
QImage PaintToImage(int width, int height, const ChartPainter& paint, double paintScale = 1.0);
// The image's colours as 0xRRGGBB, row by row from the top, as the
// program's own picture writers take them.
std::vector<std::uint32_t> ImagePixels(const QImage& image);
// The image as GIF bytes (the project's encoder); empty for an empty image.
std::string EncodeImageAsGif(const QImage& image);
// The painting as a PNG file.
bool ExportChartPng(const std::filesystem::path& file, int width, int height, const ChartPainter& paint,
                    std::string& error);
// The painting as an SVG file of `width` x `height` pixels at 96 dpi, with
// `title` as its title.
bool ExportChartSvg(const std::filesystem::path& file, int width, int height, const std::string& title,
                    const ChartPainter& paint, std::string& error);

}  // namespace quel
