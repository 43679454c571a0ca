/*
 * Chooses an encoder by file extension, comparing the same normalised name in both public
 * functions. Their lists of names must stay in step: a name added to HasOwnPictureWriter alone
 * would be announced as supported and then encode to an empty string.
 */
#include "platform/pictures/picture_writers.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/drawing/gif_encoder.h"

namespace quel {
namespace {

// Drops one leading dot and lowers the case, so ".JP2" becomes "jp2". The lambda takes unsigned
// char because tolower is undefined for negative values.
std::string Normalised(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  std::string name(extension);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

bool HasOwnPictureWriter(std::string_view extension) {
  const std::string name = Normalised(extension);
  // These two names depend on the build, unlike the ones below.
  if (name == "jp2" || name == "jpc") return JpegTwoThousandAvailable();
  return name == "gif" || name == "tga" || name == "pcx" || name == "ras" || name == "wbmp" || name == "pgx" ||
         name == "wmf";
}

std::string EncodeOwnPicture(std::string_view extension, int width, int height, const PicturePixels& pixels) {
  const std::string name = Normalised(extension);
  if (name == "gif") return EncodeGif(width, height, pixels);
  if (name == "tga") return EncodeTga(width, height, pixels);
  if (name == "pcx") return EncodePcx(width, height, pixels);
  if (name == "ras") return EncodeRas(width, height, pixels);
  if (name == "wbmp") return EncodeWbmp(width, height, pixels);
  if (name == "pgx") return EncodePgx(width, height, pixels);
  if (name == "wmf") return EncodeWmf(width, height, pixels);
  if (name == "jp2" || name == "jpc") return EncodeJpegTwoThousand(width, height, pixels, name == "jpc");
  return {};
}

}  // namespace quel
