/*
 * Checks theme handles, which fall back to classic drawing, and progress windows, whose text and
 * bar are recorded for inspection.
 */
#include <gtest/gtest.h>

#include "platform/widgets/progress_window.h"
#include "platform/widgets/theme_handle.h"

namespace quel {
namespace {

// The number is only an identity to compare and is never dereferenced here. Going through intptr_t
// widens it to pointer size before the cast.
HTHEME FakeHandle(int n) { return reinterpret_cast<HTHEME>(static_cast<std::intptr_t>(n)); }

TEST(ThemeHandleTest, OpeningNeverGivesAHandleSoCallersDrawClassically) {
  CThemeHandle theme(nullptr, "BUTTON");
  EXPECT_TRUE(theme.IsNull());
  EXPECT_FALSE(theme.OpenThemeData(nullptr, "COMBOBOX"));
  EXPECT_TRUE(theme.IsNull());
  EXPECT_EQ(theme.DrawThemeBackground(1, 4), kThemeCallFailed);
  EXPECT_EQ(theme.GetThemeSysColor(5), MakeRgb(255, 255, 255));
  EXPECT_FALSE(CThemeHandle::IsThemeActive());
}

TEST(ThemeHandleTest, AttachClosesTheHeldHandleAndDetachLeavesItOpen) {
  // The counter is static and shared by all handles in the process, so only differences from this
  // starting value mean anything.
  const int before = CThemeHandle::ClosedHandleCount();
  {
    CThemeHandle theme(FakeHandle(1));
    theme.Attach(FakeHandle(2));
    EXPECT_EQ(CThemeHandle::ClosedHandleCount(), before + 1);
    // Detach gives up ownership, so the end of this block must not raise the count again. The
    // handle held in the next block is still owned and is closed by its destructor.
    EXPECT_EQ(theme.Detach(), FakeHandle(2));
    EXPECT_TRUE(theme.IsNull());
  }
  EXPECT_EQ(CThemeHandle::ClosedHandleCount(), before + 1);
  { CThemeHandle held(FakeHandle(3)); }
  EXPECT_EQ(CThemeHandle::ClosedHandleCount(), before + 2);
}

TEST(ProgressWindowTest, AnEmptyArgumentShowsTheFormatUnchangedAndLeavesTheBar) {
  RecordingProgressWindow window;
  ASSERT_EQ(window.SetProgress(25, "Start", ""), 1);
  // With an empty argument the "%s" stays in the text, and kProgressLeaveBar keeps the 25 set
  // before.
  EXPECT_EQ(window.SetProgress(kProgressLeaveBar, "Reading %s", ""), 1);
  EXPECT_EQ(window.Text(), "Reading %s");
  EXPECT_EQ(window.Position(), 25);
  EXPECT_EQ(window.SetProgress(40, "Reading %s", "plan.xer"), 1);
  EXPECT_EQ(window.Text(), "Reading plan.xer");
  EXPECT_EQ(window.Position(), 40);
}

TEST(ProgressWindowTest, AClosedWindowRefusesAndThePumpNeverCancels) {
  RecordingProgressWindow window;
  EXPECT_FALSE(window.PumpProgressMessages());
  window.Close();
  EXPECT_EQ(window.SetProgress(50, "x", ""), kProgressRefused);
  // A refused call changes nothing: no text is recorded and the bar stays at 0.
  EXPECT_TRUE(window.Texts().empty());
  EXPECT_EQ(window.Position(), 0);
}

TEST(ProgressWindowTest, TwoWindowsKeepTheirOwnState) {
  RecordingProgressWindow first, second;
  first.SetTitle("Import Progress");
  first.SetProgress(10, "a", "");
  second.Close();
  EXPECT_FALSE(first.IsClosed());
  EXPECT_EQ(first.SetProgress(20, "b", ""), 1);
  EXPECT_EQ(second.Title(), "");
}

}  // namespace
}  // namespace quel
