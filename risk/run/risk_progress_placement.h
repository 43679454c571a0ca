#pragma once
namespace quel {

// Where the progress window of a risk calculation opens, and its remembered
// rectangle in the profile (section "WindowPositions\RiskCancelDlg", keys
// WndPosLeft, WndPosTop, WndPosRight, WndPosBottom; -1 when never stored).
// Screen pixels; right and bottom exclusive.
class Profile;

struct RiskWindowRect {
  int left = -1;
  int top = -1;
  int right = -1;
  int bottom = -1;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsUnset() const { return left == -1 && top == -1 && right == -1 && bottom == -1; }
  friend bool operator==(const RiskWindowRect&, const RiskWindowRect&) = default;
};

// A window of the given size centred on the area.
RiskWindowRect CentreRiskWindow(const RiskWindowRect& area, int width, int height);

// The rectangle the window takes: centred on the parent area when nothing
// was stored; at the stored left and top (with its own size) when the
// stored rectangle lies strictly inside the main window; centred on the
// parent area otherwise. The result is what the window remembers.
RiskWindowRect PlaceRiskCancelWindow(const RiskWindowRect& stored, const RiskWindowRect& mainWindow,
                                     const RiskWindowRect& parentArea, int width, int height);

RiskWindowRect ReadRiskCancelPosition(const Profile& profile);
// False when the profile cannot be written.
bool WriteRiskCancelPosition(Profile& profile, const RiskWindowRect& rect);

}  // namespace quel
