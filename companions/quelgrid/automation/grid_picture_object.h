#pragma once
// A picture as the grid's automation face hands it out and takes it: a
// bitmap with the read-only Type (1 bitmap, 0 none), Width and Height
// (HIMETRIC, as picture objects measure, at 96 pixels per inch) of picture
// objects.
#include "platform/automation/dispatch.h"
#include "platform/drawing/dib.h"

namespace quel {

class GridPictureObject final : public Dispatch {
 public:
  explicit GridPictureObject(CDIB bitmap) : bitmap_(std::move(bitmap)) {}
  const CDIB& Bitmap() const { return bitmap_; }
  const InterfaceInfo& Interface() const override;
  InvokeResult Invoke(DispId id, InvokeKind kind, CallArguments& args) override;

 private:
  CDIB bitmap_;
};

// The bitmap of a picture object of this kind that holds one; none for any
// other object, which the grid therefore leaves undrawn.
const CDIB* GridPictureBitmap(const Dispatch* picture);

}  // namespace quel
