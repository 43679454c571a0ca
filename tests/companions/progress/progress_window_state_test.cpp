// What the progress window reads and writes, and the bar's geometry.
#include <gtest/gtest.h>

#include <unistd.h>

#include "companions/common/application_settings.h"
#include "companions/common/progress_window_client.h"
#include "companions/progress/animated_bar.h"
#include "companions/progress/progress_window_state.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Checks the progress window's logic without a window. Client and window share nothing but one
// section of the application settings: the client's start and stop calls write it, Tick and
// OwnerCheck read it, and Close puts its values back. The bar is plain arithmetic, moved on by
// Step. Values are read here with "<missing>" as the default, so a key that was never written
// differs from one reset to empty text.
std::string ProgressStoreValue(ApplicationSettings& store, const char* key) {
  return store.GetSetting(kProgressApplication, kProgressSection, key, "<missing>");
}

TEST(ProgressWindowState, FollowsLabelAndRunningAndResetsTheStoreOnClose) {
  ScopedConfigHome home;
  ApplicationSettings store;
  ProgressWindowState state(store);
  EXPECT_FALSE(state.Tick());  // never written: closes at the first tick
  EXPECT_EQ(state.Label(), "No label");
  // The program itself is not there: the values stay written.
  StartProgressWindow(store, "Loading", 77, ::getpid(), home.path());
  EXPECT_TRUE(state.Tick());
  EXPECT_EQ(state.Label(), "Loading");
  EXPECT_EQ(state.ClientWindow(), 77);
  // The owner is this test's own process, which is alive.
  EXPECT_TRUE(state.OwnerCheck());
  store.SaveSetting(kProgressApplication, kProgressSection, "html", "<p>page</p>");
  EXPECT_EQ(state.PageHtml(), "<p>page</p>");
  StopProgressWindow(store);
  // Stopping makes the tick answer false; resetting the values is left to Close.
  EXPECT_FALSE(state.Tick());
  state.Close();
  EXPECT_EQ(ProgressStoreValue(store, "Label"), "");
  EXPECT_EQ(ProgressStoreValue(store, "Running"), "0");
  EXPECT_EQ(ProgressStoreValue(store, "ParentHwnd"), "-1");
  EXPECT_EQ(ProgressStoreValue(store, "WndHandle"), "-1");
  EXPECT_EQ(ProgressStoreValue(store, "html"), "");
}

TEST(ProgressWindowState, ValuesThatAreNoNumbersReadAsTheirDefaults) {
  ScopedConfigHome home;
  ApplicationSettings store;
  ProgressWindowState state(store);
  store.SaveSettings(kProgressApplication, kProgressSection,
                     {{"Running", "yes"}, {"WndHandle", "12abc"}, {"ParentHwnd", "-1"}});
  EXPECT_FALSE(state.Tick());
  // "12abc" is refused as a whole and not read as 12.
  EXPECT_EQ(state.ClientWindow(), -1);
  // With -1 there is no owner, and the check fails.
  EXPECT_FALSE(state.OwnerCheck());
  store.SaveSetting(kProgressApplication, kProgressSection, "ParentHwnd", "0x10");
  EXPECT_FALSE(state.OwnerCheck());
  EXPECT_EQ(ProgressValueAsInteger("42", 0), 42);
  EXPECT_EQ(ProgressValueAsInteger("", 7), 7);
  // A leading space is enough to make the text no number.
  EXPECT_EQ(ProgressValueAsInteger(" 4", 7), 7);
}

TEST(ProgressWindowState, OwnerCheckIntervalIsShortenedOnlyByAPositiveNumber) {
  {
    ScopedEnvironmentVariable shortened("QUEL_PROGRESS_OWNER_CHECK_MS", "250");
    EXPECT_EQ(ProgressOwnerCheckInterval(), std::chrono::milliseconds(250));
  }
  for (const char* text : {"0", "-5", "soon"}) {
    ScopedEnvironmentVariable ignored("QUEL_PROGRESS_OWNER_CHECK_MS", text);
    // Zero, negative and unreadable values leave the interval at 30 seconds.
    EXPECT_EQ(ProgressOwnerCheckInterval(), std::chrono::milliseconds(30000)) << text;
  }
}

TEST(ProgressAnimatedBar, StepsSixteenPixelsAndStartsAgainAfterThePass) {
  AnimatedBar bar;
  EXPECT_EQ(bar.Origin(), -31);
  EXPECT_EQ(bar.BlockLeft(0), -31);
  // Each block lies 16 pixels left of the one before: 3 * 16 = 48.
  EXPECT_EQ(bar.BlockLeft(3), -31 - 48);
  // The division drops the remainder: for block 6, 600 / 7 is 85, which leaves 15.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bar.BlockOpacity(i), 100 - i * 100 / 7) << i;
  EXPECT_EQ(bar.BlockOpacity(6), 15);
  bar.Step();
  EXPECT_EQ(bar.Origin(), -15);
  // Moves while origin + 16 − 112 stays at or below 250: 337 still moves,
  // 353 goes back.
  int steps = 1;
  while (bar.Passes() == 0) {
    const int before = bar.Origin();
    bar.Step();
    ++steps;
    if (bar.Passes() == 1) {
      EXPECT_GT(before + 16 - 112, 250);
      EXPECT_EQ(bar.Origin(), -31);
    } else {
      EXPECT_EQ(bar.Origin(), before + 16);
    }
  }
  // 24 steps take the origin from -31 to 353; the 25th ends the pass.
  EXPECT_EQ(steps, 25);
  EXPECT_EQ(bar.ActionsRun(), 0);
}

TEST(ProgressAnimatedBar, EveryThirdPassRunsTheAction) {
  AnimatedBar bar;
  int actionSteps = 0;
  for (int i = 0; i < 25 * 6; ++i) {
    if (bar.Step()) ++actionSteps;
    // After 74 steps two passes are complete; the next step ends the third, runs the action and
    // sets the count back to 0.
    if (i == 25 * 3 - 2) {
      EXPECT_EQ(bar.Passes(), 2);
    }
  }
  EXPECT_EQ(actionSteps, 2);
  EXPECT_EQ(bar.ActionsRun(), 2);
  EXPECT_EQ(bar.Passes(), 0);
}

}  // namespace
}  // namespace quel
