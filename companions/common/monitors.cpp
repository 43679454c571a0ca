#include "companions/common/monitors.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quel {

namespace {

// The sample grid of a refresh: one point in the middle of each 640 × 480 cell.
constexpr std::int32_t kScanStepX = 640;
constexpr std::int32_t kScanStepY = 480;

std::int64_t OverlapArea(const MonitorRect& a, const MonitorRect& b) {
  const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// How far a rectangle lies from a screen (0 when they touch or overlap).
std::int64_t GapBetween(const MonitorRect& a, const MonitorRect& b) {
  const std::int64_t dx = std::max<std::int64_t>({0, b.left - a.right, a.left - b.right});
  const std::int64_t dy = std::max<std::int64_t>({0, b.top - a.bottom, a.top - b.bottom});
  return dx * dx + dy * dy;
}

void FillMonitorInfo(const ScreenInfo& info, std::int64_t handle, clsMonitor& record) {
  record.Handle(handle);
  record.Left(info.area.left);
  record.Right(info.area.right);
  record.Top(info.area.top);
  record.Bottom(info.area.bottom);
  record.WorkLeft(info.workArea.left);
  record.WorkRight(info.workArea.right);
  record.WorkTop(info.workArea.top);
  record.WorkBottom(info.workArea.bottom);
  record.Height(info.area.Height());
  record.Width(info.area.Width());
}

}  // namespace

std::int64_t MonitorPlatform::MonitorFromRect(const MonitorRect& rect, int flags) const {
  std::int64_t best = 0;
  std::int64_t bestArea = 0;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const std::int64_t area = OverlapArea(rect, screens[i].area);
    if (area > bestArea) {
      bestArea = area;
      best = static_cast<std::int64_t>(i) + 1;
    }
  }
  if (best != 0 || screens.empty()) return best;
  if (flags == kDefaultToPrimary) return 1;
  if (flags != kDefaultToNearest) return 0;
  std::int64_t nearestGap = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < screens.size(); ++i) {
    const std::int64_t gap = GapBetween(rect, screens[i].area);
    if (gap < nearestGap) {
      nearestGap = gap;
      best = static_cast<std::int64_t>(i) + 1;
    }
  }
  return best;
}

std::int64_t MonitorPlatform::MonitorFromWindow(std::int64_t window, int flags) const {
  const std::optional<MonitorRect> rect = windowRect ? windowRect(window) : std::nullopt;
  if (!rect) return flags == kDefaultToNull || screens.empty() ? 0 : 1;
  return MonitorFromRect(*rect, flags);
}

const ScreenInfo* MonitorPlatform::Info(std::int64_t monitor) const {
  if (monitor < 1 || monitor > static_cast<std::int64_t>(screens.size())) return nullptr;
  return &screens[static_cast<std::size_t>(monitor - 1)];
}

std::int32_t MonitorPlatform::PrimaryWidth() const { return screens.empty() ? 0 : screens.front().area.Width(); }
std::int32_t MonitorPlatform::PrimaryHeight() const { return screens.empty() ? 0 : screens.front().area.Height(); }

MonitorRect MonitorPlatform::Desktop() const {
  if (screens.empty()) return {};
  MonitorRect box = screens.front().area;
  for (const ScreenInfo& screen : screens) {
    box.left = std::min(box.left, screen.area.left);
    box.top = std::min(box.top, screen.area.top);
    box.right = std::max(box.right, screen.area.right);
    box.bottom = std::max(box.bottom, screen.area.bottom);
  }
  return box;
}

std::int64_t NearestMonitorOfWindow(const MonitorPlatform& platform, std::int64_t window) {
  return platform.MonitorFromWindow(window, MonitorPlatform::kDefaultToNearest);
}

std::int32_t HalfTowardZero(std::int32_t difference) { return difference / 2; }

clsMonitors::clsMonitors(MonitorPlatform platform) : platform_(std::move(platform)) { Refresh(); }

std::int32_t clsMonitors::DesktopLeft() const { return platform_.MonitorCount() != 0 ? platform_.Desktop().left : 0; }
std::int32_t clsMonitors::DesktopTop() const { return platform_.MonitorCount() != 0 ? platform_.Desktop().top : 0; }
std::int32_t clsMonitors::DesktopWidth() const {
  return platform_.MonitorCount() != 0 ? platform_.Desktop().Width() : platform_.PrimaryWidth();
}
std::int32_t clsMonitors::DesktopHeight() const {
  return platform_.MonitorCount() != 0 ? platform_.Desktop().Height() : platform_.PrimaryHeight();
}

std::int64_t clsMonitors::GetMonitorFromWindow(std::int64_t window, int flags) const {
  return platform_.MonitorFromWindow(window, flags);
}

std::int64_t clsMonitors::GetMonitorFromXYPoint(std::int32_t x, std::int32_t y, int flags) const {
  return platform_.MonitorFromRect({x, y, x + 1, y + 1}, flags);
}

void clsMonitors::Refresh() {
  monitors_.clear();
  if (platform_.MonitorCount() == 0) {
    clsMonitor single;
    single.Right(platform_.PrimaryWidth());
    single.Bottom(platform_.PrimaryHeight());
    single.WorkRight(single.Right());
    single.WorkBottom(single.Bottom());
    single.Width(single.Right());
    single.Height(single.Bottom());
    monitors_.emplace_back("0", single);
    return;
  }
  // The bounds are the desktop's width and height, not its right and
  // bottom edges: the left and top are never above 0, so this still covers it.
  for (std::int32_t y = DesktopTop(); y <= DesktopHeight(); y += kScanStepY) {
    for (std::int32_t x = DesktopLeft(); x <= DesktopWidth(); x += kScanStepX) {
      const std::int64_t handle = GetMonitorFromXYPoint(x + kScanStepX / 2, y + kScanStepY / 2, 0);
      if (handle == 0) continue;
      const std::string key = std::to_string(handle);
      const bool known = std::any_of(monitors_.begin(), monitors_.end(),
                                     [&key](const auto& entry) { return entry.first == key; });
      if (known) continue;
      const ScreenInfo* info = platform_.Info(handle);
      if (info == nullptr) continue;
      clsMonitor record;
      FillMonitorInfo(*info, handle, record);
      monitors_.emplace_back(key, record);
    }
  }
}

std::optional<WindowPosition> clsMonitors::CenterFormOnMonitor(std::int32_t width, std::int32_t height,
                                                               std::int64_t window) const {
  const auto onPrimary = [&]() -> std::optional<WindowPosition> {
    return WindowPosition{HalfTowardZero(platform_.PrimaryWidth() - width),
                          HalfTowardZero(platform_.PrimaryHeight() - height)};
  };
  if (window == 0 || platform_.MonitorCount() == 0) return onPrimary();
  const std::int64_t monitor = NearestMonitorOfWindow(platform_, window);
  if (monitor == 0) return onPrimary();
  const ScreenInfo* info = platform_.Info(monitor);
  if (info == nullptr) return std::nullopt;
  // The offset comes from the monitor's corner, the sizes from its work area.
  return WindowPosition{info->area.left + HalfTowardZero(info->workArea.Width() - width),
                        info->area.top + HalfTowardZero(info->workArea.Height() - height)};
}

int clsMonitors::ShowMonitorDialog(const std::string& /*prompt*/, const std::string& /*caption*/) const { return 0; }

}  // namespace quel
