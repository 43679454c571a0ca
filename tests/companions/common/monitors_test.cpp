// The monitor collection: finding monitors on a screen list and centring a
// window on the monitor of another window.
#include <gtest/gtest.h>

#include "companions/common/monitors.h"

namespace quel {
namespace {

// A primary 1920 × 1080 screen with a second one right of it whose work
// area is 40 pixels short (a task bar), and a window on each.
MonitorPlatform TwoScreensSideBySide() {
  MonitorPlatform platform;
  platform.screens = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}}};
  platform.windowRect = [](std::int64_t window) -> std::optional<MonitorRect> {
    if (window == 11) return MonitorRect{100, 100, 500, 400};
    if (window == 22) return MonitorRect{2000, 200, 2600, 700};
    return std::nullopt;
  };
  return platform;
}

TEST(MonitorCollection, CentresOnTheWorkAreaOffsetFromTheMonitorCorner) {
  const clsMonitors monitors(TwoScreensSideBySide());
  const auto place = monitors.CenterFormOnMonitor(264, 57, 22);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->left, 2748);
  EXPECT_EQ(place->top, 491);
  const auto primary = monitors.CenterFormOnMonitor(264, 57, 11);
  ASSERT_TRUE(primary);
  EXPECT_EQ(primary->left, 828);
  EXPECT_EQ(primary->top, 491);
}

TEST(MonitorCollection, HandleZeroOrAnUnknownWindowCentresOnThePrimaryScreen) {
  const clsMonitors monitors(TwoScreensSideBySide());
  // Handle 0: the primary screen as a whole, not its work area.
  const auto whole = monitors.CenterFormOnMonitor(264, 57, 0);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->left, 828);
  EXPECT_EQ(whole->top, 511);
  const auto unknown = monitors.CenterFormOnMonitor(264, 57, 99);
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->left, 828);
}

TEST(MonitorCollection, HalvesDifferencesTowardZero) {
  EXPECT_EQ(HalfTowardZero(5), 2);
  EXPECT_EQ(HalfTowardZero(-5), -2);
  MonitorPlatform small;
  small.screens = {{{0, 0, 100, 100}, {0, 0, 100, 100}}};
  const clsMonitors monitors(small);
  const auto wider = monitors.CenterFormOnMonitor(105, 95, 0);
  ASSERT_TRUE(wider);
  EXPECT_EQ(wider->left, -2);
  EXPECT_EQ(wider->top, 2);
}

TEST(MonitorCollection, FindsEachMonitorOnceAlsoLeftOfAndAboveThePrimary) {
  MonitorPlatform platform;
  platform.screens = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}, {{-1280, -1024, 0, 0}, {-1280, -1024, 0, -40}}};
  const clsMonitors monitors(platform);
  EXPECT_EQ(monitors.DesktopLeft(), -1280);
  EXPECT_EQ(monitors.DesktopTop(), -1024);
  EXPECT_EQ(monitors.DesktopWidth(), 3200);
  EXPECT_EQ(monitors.DesktopHeight(), 2104);
  ASSERT_EQ(monitors.Monitors().size(), 2u);
  // Found in scan order: the upper-left one first.
  EXPECT_EQ(monitors.Monitors()[0].first, "2");
  const clsMonitor& upper = monitors.Monitors()[0].second;
  EXPECT_EQ(upper.Left(), -1280);
  EXPECT_EQ(upper.Width(), 1280);
  EXPECT_EQ(upper.Height(), 1024);
  EXPECT_EQ(upper.WorkBottom(), -40);
  EXPECT_EQ(monitors.Monitors()[1].first, "1");
}

TEST(MonitorCollection, OneScreenAndNoScreens) {
  MonitorPlatform one;
  one.screens = {{{0, 0, 1024, 768}, {0, 0, 1024, 738}}};
  const clsMonitors single(one);
  ASSERT_EQ(single.Monitors().size(), 1u);
  EXPECT_EQ(single.Monitors()[0].first, "1");
  EXPECT_EQ(single.DesktopWidth(), 1024);
  EXPECT_EQ(single.DesktopHeight(), 768);
  EXPECT_EQ(single.GetMonitorFromXYPoint(5000, 5000, MonitorPlatform::kDefaultToNull), 0);
  EXPECT_EQ(single.GetMonitorFromXYPoint(5000, 5000, MonitorPlatform::kDefaultToNearest), 1);

  const clsMonitors none(MonitorPlatform{});
  ASSERT_EQ(none.Monitors().size(), 1u);
  EXPECT_EQ(none.Monitors()[0].first, "0");
  EXPECT_EQ(none.ShowMonitorDialog("Pick one", "Monitors"), 0);
}

}  // namespace
}  // namespace quel
