/*
 * Turns a paint callback into picture data. Raster types are painted into an image and encoded in
 * memory, while SVG goes through the chart export, which writes a file. Copying puts PNG and SVG
 * on the clipboard together, and saving makes the one type that the path's extension selects.
 */
#include "outputs/common/ui/graph_picture_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/app/clipboard_port.h"
#include "platform/files/atomic_file.h"
#include "platform/ui/chart_export.h"

namespace quel {
namespace {

constexpr int kJpegQuality = 95;

std::string EncodedImage(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // Compared as a string_view, because comparing the two char pointers would compare addresses,
  // not letters.
  if (std::string_view(format) == "jpg") writer.setQuality(kJpegQuality);
  if (!writer.write(image)) return {};
  return bytes.toStdString();
}

// The SVG text of the picture; empty when it could not be made.
std::string SvgText(const GraphPictureSource& source) {
  // The export needs a path, so the text takes a detour through a temporary folder, which is
  // removed when this object goes out of scope, after the file was read.
  QTemporaryDir folder;
  if (!folder.isValid()) return {};
  const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "picture.svg";
  std::string error, text;
  if (!ExportChartSvg(file, source.width, source.height, source.title, source.paint, error)) return {};
  ReadWholeFile(file, text, error);
  return text;
}

}  // namespace

GraphPictureType GraphPictureTypeOf(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char outside ASCII can have.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return GraphPictureType::png;
  if (extension == ".jpg" || extension == ".jpeg") return GraphPictureType::jpg;
  if (extension == ".gif") return GraphPictureType::gif;
  return GraphPictureType::svg;
}

void CopyGraphPicture(ClipboardPort& clipboard, const GraphPictureSource& source) {
  const std::string png = EncodedImage(PaintToImage(source.width, source.height, source.paint), "png");
  // Without a PNG the clipboard keeps what it held. A missing SVG does not stop the copy; its text
  // is then empty.
  if (png.empty()) return;
  clipboard.SetPicture(std::vector<unsigned char>(png.begin(), png.end()), SvgText(source));
}

bool SaveGraphPicture(const std::string& path, const GraphPictureSource& source, std::string& error) {
  const GraphPictureType type = GraphPictureTypeOf(path);
  if (type == GraphPictureType::svg)
    return ExportChartSvg(path, source.width, source.height, source.title, source.paint, error);
  const QImage image = PaintToImage(source.width, source.height, source.paint);
  // JPEG has no transparency, so the image is first brought to a format without an alpha channel.
  const std::string bytes = type == GraphPictureType::gif ? EncodeImageAsGif(image)
                            : type == GraphPictureType::jpg ? EncodedImage(image.convertToFormat(QImage::Format_RGB888), "jpg")
                                                            : EncodedImage(image, "png");
  if (bytes.empty()) {
    error = "The picture \"" + path + "\" could not be made.";
    return false;
  }
  return WriteFileAtomically(path, bytes, error);
}

}  // namespace quel
