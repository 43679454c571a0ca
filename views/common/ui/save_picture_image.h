#pragma once
// A window's picture saved as an image file, as the graph windows'
// automation objects ask for it.
#include <string>

namespace quel {

// Writes `picture` (the window's SVG picture) in format `format` (0-14, as
// the picture formats count them) to `path` with a dot and the format's
// upper-case letters appended, whatever extension `path` has. The size is
// the picture's times `scale` when that is above 0, else `width` x
// `height`. The picture passes through a temporary file of this user's own
// that is removed again. False, with `report` saying why, when the format
// is outside 0-14, the picture does not load or nothing could be written.
bool SaveMetafileAsImage(const std::string& picture, const std::string& path, int format, double scale, int width,
                         int height, std::string* report = nullptr);

}  // namespace quel
