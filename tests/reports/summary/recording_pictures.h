#pragma once
// A picture port for report tests: it records each request with what the
// drawing drew and the plan's sensitivity settings at the time, and writes
// a small GIF at the requested name so that the report's pictures exist.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/app/picture_port.h"
#include "platform/drawing/gif_encoder.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "platform/files/atomic_file.h"

namespace quel {

struct RecordedPicture {
  ScaledPictureRequest request;
  std::size_t commands = 0;  // drawing commands the painter issued
  // The height of the smallest text drawn, in pixels of the written
  // picture; 0 when nothing was written as text.
  double smallestTextPixels = 0.0;
  std::string note;          // what `observe` said at the time
};

class RecordingPicturePort final : public PicturePort {
 public:
  const TextMeasurer& Measurer() const override { return measurer_; }
  bool SaveScaledPicture(const ScaledPictureRequest& request) override {
    RecordedPicture recorded;
    recorded.request = request;
    RecordingCanvas canvas(measurer_);
    if (request.paint) request.paint(canvas);
    recorded.commands = canvas.Commands().size();
    for (const CanvasCommand& command : canvas.Commands()) {
      if (command.kind != CanvasCommandKind::text || command.text.empty()) continue;
      const LOGFONT& font = canvas.FontOf(command);
      const double pixels = std::abs(font.lfHeight) * request.paintScale * request.scale;
      if (recorded.smallestTextPixels == 0.0 || pixels < recorded.smallestTextPixels) recorded.smallestTextPixels = pixels;
    }
    if (observe) recorded.note = observe();
    pictures.push_back(recorded);
    std::string error;
    return WriteFileAtomically(request.file, EncodeGif(2, 2, std::vector<std::uint32_t>(4, 0xFFFFFF)), error);
  }

  std::function<std::string()> observe;
  std::vector<RecordedPicture> pictures;

 private:
  FixedTextMeasurer measurer_;
};

}  // namespace quel
