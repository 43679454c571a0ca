#pragma once
// The display monitors of the desktop, so that a companion window opens on
// the screen where the user works: the monitor record, the collection and
// the centring of a window on the monitor of another window. Pure
// arithmetic over a screen list that the user interface fills (from the
// screens it knows) together with a way to find a window's rectangle.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quel {

struct MonitorRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;  // exclusive
  std::int32_t bottom = 0;  // exclusive
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  bool Contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct ScreenInfo {
  MonitorRect area;
  MonitorRect workArea;
};

// What the platform tells about its screens. Handles are the position in
// `screens` plus one (0 is "no monitor"); the first screen is the primary.
struct MonitorPlatform {
  std::vector<ScreenInfo> screens;
  // A window's rectangle on the desktop; none when the handle names no
  // window this platform can place.
  std::function<std::optional<MonitorRect>(std::int64_t window)> windowRect;

  // The monitor query flags.
  static constexpr int kDefaultToNull = 0;
  static constexpr int kDefaultToPrimary = 1;
  static constexpr int kDefaultToNearest = 2;

  int MonitorCount() const { return static_cast<int>(screens.size()); }
  std::int64_t MonitorFromRect(const MonitorRect& rect, int flags) const;
  std::int64_t MonitorFromWindow(std::int64_t window, int flags) const;
  const ScreenInfo* Info(std::int64_t monitor) const;
  // The primary screen's size; 0 × 0 without screens.
  std::int32_t PrimaryWidth() const;
  std::int32_t PrimaryHeight() const;
  // The virtual desktop's bounding box of all screens.
  MonitorRect Desktop() const;
};

class clsMonitor {
 public:
  std::int64_t Handle() const { return handle_; }
  void Handle(std::int64_t value) { handle_ = value; }
  std::int32_t Height() const { return height_; }
  void Height(std::int32_t value) { height_ = value; }
  std::int32_t Width() const { return width_; }
  void Width(std::int32_t value) { width_ = value; }
  std::int32_t Left() const { return left_; }
  void Left(std::int32_t value) { left_ = value; }
  std::int32_t Right() const { return right_; }
  void Right(std::int32_t value) { right_ = value; }
  std::int32_t Top() const { return top_; }
  void Top(std::int32_t value) { top_ = value; }
  std::int32_t Bottom() const { return bottom_; }
  void Bottom(std::int32_t value) { bottom_ = value; }
  std::int32_t WorkLeft() const { return workLeft_; }
  void WorkLeft(std::int32_t value) { workLeft_ = value; }
  std::int32_t WorkRight() const { return workRight_; }
  void WorkRight(std::int32_t value) { workRight_ = value; }
  std::int32_t WorkTop() const { return workTop_; }
  void WorkTop(std::int32_t value) { workTop_ = value; }
  std::int32_t WorkBottom() const { return workBottom_; }
  void WorkBottom(std::int32_t value) { workBottom_ = value; }

 private:
  std::int64_t handle_ = 0;
  std::int32_t left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  std::int32_t workLeft_ = 0, workRight_ = 0, workTop_ = 0, workBottom_ = 0;
  std::int32_t width_ = 0, height_ = 0;
};

struct WindowPosition {
  std::int32_t left = 0;
  std::int32_t top = 0;
};

class clsMonitors {
 public:
  explicit clsMonitors(MonitorPlatform platform);

  // Keyed by the handle as decimal text, in the order found.
  const std::vector<std::pair<std::string, clsMonitor>>& Monitors() const { return monitors_; }
  std::int32_t DesktopLeft() const;
  std::int32_t DesktopTop() const;
  std::int32_t DesktopWidth() const;
  std::int32_t DesktopHeight() const;
  std::int64_t GetMonitorFromWindow(std::int64_t window, int flags) const;
  std::int64_t GetMonitorFromXYPoint(std::int32_t x, std::int32_t y, int flags) const;
  // Where a window of that size goes to sit in the middle of the monitor
  // nearest to `window` (0: the primary screen as a whole); none when the
  // monitor cannot be queried, so the window stays where it is.
  std::optional<WindowPosition> CenterFormOnMonitor(std::int32_t width, std::int32_t height,
                                                    std::int64_t window = 0) const;
  void Refresh();
  // No monitor picker exists and nothing asks for one.
  int ShowMonitorDialog(const std::string& prompt, const std::string& caption) const;

 private:
  MonitorPlatform platform_;
  std::vector<std::pair<std::string, clsMonitor>> monitors_;
};

// The monitor nearest to a window.
std::int64_t NearestMonitorOfWindow(const MonitorPlatform& platform, std::int64_t window);

// A difference halved toward zero: 5 gives 2, -5 gives -2.
std::int32_t HalfTowardZero(std::int32_t difference);

}  // namespace quel
