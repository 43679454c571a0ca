// Placement of the risk progress window and its profile values.
#include "risk/run/risk_progress_placement.h"

#include "platform/profile/profile.h"

namespace quel {

namespace {

// Chooses where the progress window opens and keeps its rectangle as four integers in this profile
// section. Reading gives -1 for each value not stored; when all four are -1, PlaceRiskCancelWindow
// takes the position as unset and centres the window. Reading and writing must use the same key
// names, or a stored position is not found again.
constexpr const char* kSection = "WindowPositions\\RiskCancelDlg";

}  // namespace

RiskWindowRect CentreRiskWindow(const RiskWindowRect& area, int width, int height) {
  RiskWindowRect rect;
  // For an area from 100 to 500 and a width of 200, left is 100 + (400 - 200) / 2 = 200 and right
  // is 400. A window wider than the area sticks out on both sides: width 500 gives left 50.
  rect.left = area.left + (area.Width() - width) / 2;
  rect.top = area.top + (area.Height() - height) / 2;
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  return rect;
}

RiskWindowRect PlaceRiskCancelWindow(const RiskWindowRect& stored, const RiskWindowRect& mainWindow,
                                     const RiskWindowRect& parentArea, int width, int height) {
  if (stored.IsUnset()) return CentreRiskWindow(parentArea, width, height);
  // A stored rectangle that only touches an edge of the main window counts as outside.
  const bool inside = stored.left > mainWindow.left && stored.top > mainWindow.top &&
                      stored.right < mainWindow.right && stored.bottom < mainWindow.bottom;
  if (!inside) return CentreRiskWindow(parentArea, width, height);
  return RiskWindowRect{stored.left, stored.top, stored.left + width, stored.top + height};
}

RiskWindowRect ReadRiskCancelPosition(const Profile& profile) {
  RiskWindowRect rect;
  rect.left = profile.GetProfileInt(kSection, "WndPosLeft", -1);
  rect.top = profile.GetProfileInt(kSection, "WndPosTop", -1);
  rect.right = profile.GetProfileInt(kSection, "WndPosRight", -1);
  rect.bottom = profile.GetProfileInt(kSection, "WndPosBottom", -1);
  return rect;
}

bool WriteRiskCancelPosition(Profile& profile, const RiskWindowRect& rect) {
  bool ok = profile.WriteProfileInt(kSection, "WndPosLeft", rect.left);
  // The write stands before "&& ok" so that it still runs after an earlier one failed.
  ok = profile.WriteProfileInt(kSection, "WndPosTop", rect.top) && ok;
  ok = profile.WriteProfileInt(kSection, "WndPosRight", rect.right) && ok;
  return profile.WriteProfileInt(kSection, "WndPosBottom", rect.bottom) && ok;
}

}  // namespace quel
