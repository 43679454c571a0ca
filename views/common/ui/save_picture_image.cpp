/*
 * Converts an SVG picture to an image file by way of a temporary folder: the picture is written
 * there, converted beside its source, and the result copied to the target. Each failing step fills
 * the report and returns early, and the folder goes away with its QTemporaryDir object.
 */
#include "views/common/ui/save_picture_image.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/ui/metafile_image.h"

namespace quel {

namespace {

constexpr int kProbeFormat = 3;  // PNG

// Callers may pass no report, so each message goes through this null check.
void Tell(std::string* report, const std::string& text) {
  if (report != nullptr) *report = text;
}

}  // namespace

bool SaveMetafileAsImage(const std::string& picture, const std::string& path, int format, double scale, int width,
                         int height, std::string* report) {
  const std::string extension = PictureFormatExtension(format);
  if (extension.empty()) {
    Tell(report, "picture format " + std::to_string(format) + ": not known");
    return false;
  }
  // A folder only this user can enter, with a name no other call shares.
  QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/ImgXXXXXX"));
  if (!folder.isValid()) {
    Tell(report, "no temporary folder: " + folder.errorString().toStdString());
    return false;
  }
  const std::filesystem::path source = std::filesystem::path(folder.path().toStdString()) / "picture.svg";
  {
    // The inner block closes the file, and so flushes it, before the converter opens it by name.
    std::ofstream out(source, std::ios::binary);
    out << picture;
    if (!out) {
      Tell(report, "cannot write " + source.string());
      return false;
    }
  }
  if (scale <= 0) {
    // The picture's own size, as the converter renders it.
    std::filesystem::path probe = source;
    probe.replace_extension(PictureFormatExtension(kProbeFormat));
    QSize size;
    if (ConvertMetafileImage(source.string(), kProbeFormat, 1) && std::filesystem::exists(probe))
      size = QImageReader(QString::fromStdString(probe.string())).size();
    if (!size.isValid() || size.width() <= 0 || width <= 0 || height <= 0) {
      Tell(report, "the picture does not load");
      return false;
    }
    // The width alone sets the factor, so proportions are kept: a probe 400 wide and a wanted
    // width of 800 give 2.0.
    scale = static_cast<double>(width) / size.width();
  }
  std::string converted;
  if (!ConvertMetafileImage(source.string(), format, scale, &converted)) {
    Tell(report, converted);
    return false;
  }
  std::filesystem::path written = source;
  written.replace_extension(extension);
  std::error_code error;
  // A converter that reports success may still have left no file, so the result is looked for
  // before copying.
  if (!std::filesystem::exists(written, error)) {
    Tell(report, converted.empty() ? "the picture does not load" : converted);
    return false;
  }
  // Appending instead of replacing keeps dots in the name: "plan.v2" becomes "plan.v2.PNG", not
  // "plan.PNG".
  const std::filesystem::path target = path + "." + extension;
  std::filesystem::copy_file(written, target, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    Tell(report, "cannot write " + target.string() + ": " + error.message());
    return false;
  }
  // Success overwrites the report too, with whatever text the converter gave.
  Tell(report, converted);
  return true;
}

}  // namespace quel
