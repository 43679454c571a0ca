#pragma once
// Where engine code has a drawing saved as a raster picture file: the
// program paints it through its own canvas, scales it and encodes it;
// headless there is no port and nothing is written, and tests record the
// requests.
#include <filesystem>
#include <functional>

namespace quel {

class ChartCanvas;
class TextMeasurer;

struct ScaledPictureRequest {
  std::filesystem::path file;  // the whole name, extension included
  int width = 0;               // the drawing's size before scaling
  int height = 0;
  double scale = 1.0;
  // Pixels per unit of the paint: the paint draws width / paintScale by
  // height / paintScale units, its texts and lines that much larger, so
  // that a picture drawn fine and written smaller keeps readable texts.
  double paintScale = 1.0;
  std::function<void(ChartCanvas&)> paint;
};

class PicturePort {
 public:
  virtual ~PicturePort() = default;
  // Text measured as the painting canvas will draw it.
  virtual const TextMeasurer& Measurer() const = 0;
  // Writes the picture (GIF for ".gif"); false when it could not be written.
  virtual bool SaveScaledPicture(const ScaledPictureRequest& request) = 0;
};

}  // namespace quel
