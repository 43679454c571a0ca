#pragma once
// Bitmaps between the engine's packed form and Qt images.
#include <QImage>

#include "platform/drawing/dib.h"

namespace quel {

// The image of a packed bitmap; a null image when there is none or Qt
// cannot read it.
QImage DibToImage(const PackedDib& dib);
// The packed bitmap of an image (empty for a null image).
PackedDib ImageToDib(const QImage& image);

}  // namespace quel
