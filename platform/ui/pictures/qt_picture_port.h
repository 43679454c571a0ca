#pragma once
// The program's raster pictures of engine drawings: painted on the Qt
// canvas at the drawing's size, smoothly scaled, and written whole as GIF
// by the program's own encoder, as JPG, BMP, ICO, PNM or TIF by Qt's (false
// where Qt has no writer), and as PNG for any other extension.
#include "core/app/picture_port.h"
#include "platform/ui/qt_text_measurer.h"

namespace quel {

class QtPicturePort final : public PicturePort {
 public:
  const TextMeasurer& Measurer() const override { return measurer_; }
  bool SaveScaledPicture(const ScaledPictureRequest& request) override;

 private:
  QtTextMeasurer measurer_;
};

}  // namespace quel
