/*
 * Wraps a bitmap as a picture object with three read-only properties, and gives the bitmap back to
 * the grid when it meets such an object again.
 */
#include "companions/quelgrid/automation/grid_picture_object.h"

#include <utility>

namespace quel {
namespace {

// The properties' dispatch ids.
constexpr DispId kTypeId = 3;
// Invoke switches on the same ids that Interface publishes.
constexpr DispId kWidthId = 4;
constexpr DispId kHeightId = 5;

// HIMETRIC units (hundredths of a millimetre) per inch; the screen has 96 pixels to it.
constexpr int kHimetricPerInch = 2540;

// Adding 48, half of 96, rounds to the nearest unit: 10 pixels give 25448 / 96 = 265, and 96
// pixels give 2540. The product is an int, so up to 845465 pixels fit.
std::int32_t PixelsToHimetric(int pixels) { return static_cast<std::int32_t>((pixels * kHimetricPerInch + 48) / 96); }

}  // namespace

const InterfaceInfo& GridPictureObject::Interface() const {
  static const InterfaceInfo info = [] {
    InterfaceInfo made{"Picture", "{5FD03E29-D88B-4ED7-9E8E-106CDAC037F2}", false, {}, "", 0, 0, nullptr};
    const std::pair<DispId, const char*> properties[] = {{kTypeId, "Type"}, {kWidthId, "Width"}, {kHeightId, "Height"}};
    for (const auto& [id, name] : properties) {
      MemberInfo member;
      member.id = id;
      member.name = name;
      member.kind = InvokeKind::PropertyGet;
      member.resultType = id == kTypeId ? VT_I2 : VT_I4;
      made.members.push_back(member);
    }
    return made;
  }();
  return info;
}

InvokeResult GridPictureObject::Invoke(DispId id, InvokeKind kind, CallArguments&) {
  InvokeResult result;
  if (kind != InvokeKind::PropertyGet) {
    result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }
  switch (id) {
    case kTypeId: result.value = Variant::I2(bitmap_.IsNull() ? 0 : 1); break;
    case kWidthId: result.value = Variant::I4(bitmap_.IsNull() ? 0 : PixelsToHimetric(bitmap_.GetWidth())); break;
    case kHeightId: result.value = Variant::I4(bitmap_.IsNull() ? 0 : PixelsToHimetric(bitmap_.GetHeight())); break;
    default: result.hr = DISP_E_MEMBERNOTFOUND;
  }
  return result;
}

// A null picture fails the cast and gives null too. The pointer leads into the picture object, so
// it is valid only while that object lives.
const CDIB* GridPictureBitmap(const Dispatch* picture) {
  const auto* own = dynamic_cast<const GridPictureObject*>(picture);
  return own != nullptr && !own->Bitmap().IsNull() ? &own->Bitmap() : nullptr;
}

}  // namespace quel
