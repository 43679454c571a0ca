#pragma once
// Graph pictures put on the clipboard or saved: the picture is painted at
// its size, and a file's extension chooses its type (any case): ".png",
// ".jpg" or ".jpeg", ".gif", and SVG for ".svg" and any other.
#include <functional>
#include <string>

namespace quel {

class ChartCanvas;
class ClipboardPort;

struct GraphPictureSource {
  int width = 0;
  int height = 0;
  std::string title;
  std::function<void(ChartCanvas&)> paint;
};

// The file types a picture can be saved as.
enum class GraphPictureType { svg, png, jpg, gif };
GraphPictureType GraphPictureTypeOf(const std::string& path);

// The picture as PNG and SVG on the clipboard, replacing what it held.
void CopyGraphPicture(ClipboardPort& clipboard, const GraphPictureSource& source);
// Writes the picture whole, or leaves an earlier file as it was; false
// with `error` when that failed.
bool SaveGraphPicture(const std::string& path, const GraphPictureSource& source, std::string& error);

}  // namespace quel
