// The progress and cancel contract of risk calculations: button codes
// through the pump, the paused wait, the Go/Pause caption, and placement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "platform/profile/profile.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/run/risk_progress_placement.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

using Event = ScriptedRiskProgressHost::Event;

// The Cancel queued behind each press is the probe: if a pump read on after a press, that Cancel
// would be used up and the last check of the row would come back empty.
TEST(RiskProgressTest, EachButtonGivesItsBitAndStaysUntilResumed) {
  struct Case {
    Event event;
    int code;
  };
  for (const Case& c : {Case{Event::Cancel, kRiskButtonCancel}, Case{Event::GoPause, kRiskButtonGoPause},
                        Case{Event::Step, kRiskButtonStep}, Case{Event::Complete, kRiskButtonComplete}}) {
    ScriptedRiskProgressHost host;
    host.Then(c.event).Then(Event::Cancel);
    CRiskCancel progress(host, true);
    EXPECT_EQ(progress.Pump(), c.code);
    // The press stopped the pump: the Cancel behind it is still waiting.
    EXPECT_EQ(host.EventsLeft(), 1u);
    EXPECT_EQ(progress.Pump(), c.code) << "a code stays until the calculation resumes pumping";
    EXPECT_EQ(host.EventsLeft(), 1u);
    // The argument masks the returned code and does not choose which events are taken. With Step
    // held, asking for Cancel gives 0, yet Step stays held and the queued Cancel stays unread.
    EXPECT_EQ(progress.Pump(kRiskButtonCancel), c.code & kRiskButtonCancel);
    progress.ResumePumping();
    EXPECT_EQ(progress.GetButtonCode(), kRiskButtonNone);
    EXPECT_EQ(progress.Pump(kRiskButtonCancel), kRiskButtonCancel);
  }
}

// One pump uses up one idle entry, so Idle(2) gives two empty pumps and the third finds Step.
TEST(RiskProgressTest, PumpReturnsNothingUntilAPressArrives) {
  ScriptedRiskProgressHost host;
  host.Idle(2).Then(Event::Step);
  CRiskCancel progress(host, true);
  EXPECT_EQ(progress.Pump(), kRiskButtonNone);
  EXPECT_EQ(progress.Pump(), kRiskButtonNone);
  EXPECT_EQ(progress.Pump(), kRiskButtonStep);
  progress.ResumePumping();
  EXPECT_EQ(progress.Pump(), kRiskButtonNone) << "an empty script means no events";
}

// Presses made straight on the host need no pump to be recorded; the pump just hands back the held
// code. Codes combine as bits, so a second Cancel neither clears the first nor adds up to another
// button.
TEST(RiskProgressTest, CancelPressedTwiceStaysCancel) {
  ScriptedRiskProgressHost host;
  CRiskCancel progress(host, false);
  host.Press(kRiskButtonCancel);
  host.Press(kRiskButtonCancel);
  EXPECT_EQ(progress.Pump(kRiskButtonCancel), kRiskButtonCancel);
  EXPECT_EQ(progress.GetButtonCode(), kRiskButtonCancel);
}

TEST(RiskProgressTest, GoTogglesItsCaptionAndExplainsOnlyOnce) {
  ScriptedRiskProgressHost host;
  CRiskCancel progress(host, true);
  EXPECT_EQ(progress.GetGoCaption(), "&Go");
  host.Press(kRiskButtonGoPause);
  EXPECT_EQ(progress.GetGoCaption(), "&Pause");
  // The counter moves on the first Go only; the later switch from Pause back to Go and on again
  // leaves it at 1.
  EXPECT_EQ(host.goOrCompleteShown, 1);
  host.Press(kRiskButtonGoPause);
  EXPECT_EQ(progress.GetGoCaption(), "&Go");
  host.Press(kRiskButtonGoPause);
  EXPECT_EQ(progress.GetGoCaption(), "&Pause");
  EXPECT_EQ(host.goOrCompleteShown, 1);
  // Three presses give four captions because the opening one is sent to the window as well. The
  // button code stays a plain GoPause bit throughout: the caption toggles, the bit does not.
  EXPECT_EQ((std::vector<std::string>{"&Go", "&Pause", "&Go", "&Pause"}), host.goCaptions);
  EXPECT_EQ(progress.GetButtonCode(), kRiskButtonGoPause);
}

TEST(RiskProgressTest, CompleteAndDisableTurnTheStepButtonsOff) {
  ScriptedRiskProgressHost host;
  CRiskCancel progress(host, true);
  EXPECT_TRUE(host.stepButtons);
  EXPECT_TRUE(progress.AreStepButtonsEnabled());
  host.Press(kRiskButtonComplete);
  EXPECT_FALSE(progress.AreStepButtonsEnabled());
  EXPECT_FALSE(host.stepButtonsEnabled);

  ScriptedRiskProgressHost other;
  CRiskCancel second(other, true);
  // Disabling from the run's side greys the buttons but records no press, unlike Complete, so a
  // loop reading the code sees nothing to act on.
  second.DisableStepButtons();
  EXPECT_FALSE(other.stepButtonsEnabled);
  EXPECT_EQ(second.GetButtonCode(), kRiskButtonNone);
}

TEST(RiskProgressTest, PausedWaitKeepsPumpingUntilGo) {
  ScriptedRiskProgressHost host;
  // Three quiet pumps must not end the wait; the fourth entry does, and the Cancel after it is
  // left for the next pump.
  host.Idle(3).Then(Event::GoPause).Then(Event::Cancel);
  CRiskCancel progress(host, true);
  EXPECT_EQ(progress.WaitWhilePaused(true), kRiskButtonGoPause);
  EXPECT_GE(host.waits, 1);
  EXPECT_EQ(host.EventsLeft(), 1u) << "the wait ends on the press, not later";

  // Not paused: one pump, whatever it finds.
  progress.ResumePumping();
  ScriptedRiskProgressHost idle;
  idle.Idle(5);
  CRiskCancel running(idle, true);
  EXPECT_EQ(running.WaitWhilePaused(false), kRiskButtonNone);
  EXPECT_EQ(idle.waits, 0);
}

// With nobody to press a button a paused run would wait forever, so the wait answers Complete and
// turns the step buttons off, as a real press would. A plain pump on the same host still reports
// nothing.
TEST(RiskProgressTest, PausedWaitWithoutAUserCompletesInsteadOfHanging) {
  HeadlessRiskProgressHost headless;
  CRiskCancel progress(headless, true);
  EXPECT_EQ(progress.Pump(), kRiskButtonNone);
  EXPECT_EQ(progress.WaitWhilePaused(true), kRiskButtonComplete);
  EXPECT_FALSE(progress.AreStepButtonsEnabled());

  ScriptedRiskProgressHost ended;  // a script that runs out while paused
  ended.Idle(2);
  CRiskCancel scripted(ended, true);
  EXPECT_EQ(scripted.WaitWhilePaused(true), kRiskButtonComplete);
}

// The step-through loop of a run, as the run drives the window: the run
// starts paused; each Step lets one iteration run, Go runs freely (and
// pauses again), Complete runs the rest, Cancel stops.
struct LoopResult {
  int iterations = 0;
  bool cancelled = false;
};
// A Cancel found in the wait ends the run before the iteration is counted; one found by the pump
// after the work ends it with that iteration included. Complete leaves only that second pump.
LoopResult RunSteppedLoop(CRiskCancel& progress, int requested) {
  LoopResult result;
  bool stepThrough = true;
  bool paused = true;
  for (int i = 0; i < requested; ++i) {
    if (stepThrough) {
      const int code = progress.WaitWhilePaused(paused);
      if (code == kRiskButtonCancel) {
        result.cancelled = true;
        break;
      }
      if (code == kRiskButtonGoPause) paused = !paused;
      if (code == kRiskButtonComplete) stepThrough = false;
      // A held code would answer the next wait at once, so without this reset a single Step would
      // run every remaining iteration.
      progress.ResumePumping();
    }
    ++result.iterations;
    // Masking with Cancel lets a Step or Go pressed during the iteration stay held, and the next
    // wait picks it up.
    if (progress.Pump(kRiskButtonCancel) != 0) {
      result.cancelled = true;
      break;
    }
  }
  return result;
}

TEST(RiskProgressTest, SteppedRunFollowsTheButtons) {
  {
    ScriptedRiskProgressHost host;  // two steps, then cancel while paused
    // The pump after iteration 1 takes Idle(1). The pump after iteration 2 takes one of the four
    // idles, the third wait passes the other three and meets Cancel, so the count stays 2.
    host.Then(Event::Step).Idle(1).Then(Event::Step).Idle(4).Then(Event::Cancel);
    CRiskCancel progress(host, true);
    const LoopResult r = RunSteppedLoop(progress, 100);
    EXPECT_EQ(r.iterations, 2);
    EXPECT_TRUE(r.cancelled);
  }
  {
    ScriptedRiskProgressHost host;  // one step, then complete: the rest runs
    // Complete arrives in the second wait; iterations 2 to 50 then run against an empty script,
    // which counts as no events.
    host.Then(Event::Step).Idle(1).Then(Event::Complete);
    CRiskCancel progress(host, true);
    const LoopResult r = RunSteppedLoop(progress, 50);
    EXPECT_EQ(r.iterations, 50);
    EXPECT_FALSE(r.cancelled);
  }
  {
    // Go: runs freely, two quiet pumps per iteration, until cancelled.
    ScriptedRiskProgressHost host;
    // The pump after iteration 1 takes the first idle, and iterations 2 to 5 take two each, 9 in
    // all. The sixth wait finds Cancel, so 5 iterations are done.
    host.Then(Event::GoPause).Idle(9).Then(Event::Cancel);
    CRiskCancel progress(host, true);
    const LoopResult r = RunSteppedLoop(progress, 100);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.iterations, 5);
  }
}

TEST(RiskProgressTest, WithoutAWindowThePumpOnlyReportsTheCode) {
  ScriptedRiskProgressHost host;
  host.Then(Event::Cancel);
  CRiskCancel progress(host, false);
  // Once the window is gone the pump must not touch the host's events: the queued Cancel stays
  // unread and the code stays empty.
  progress.DestroyWindow();
  EXPECT_TRUE(host.closed);
  EXPECT_FALSE(progress.HasWindow());
  EXPECT_EQ(progress.Pump(), kRiskButtonNone);
  EXPECT_EQ(host.EventsLeft(), 1u);
  progress.SetText("after");  // no window to tell; the object keeps it
  EXPECT_EQ(progress.GetText(), "after");
  EXPECT_TRUE(host.texts.empty());
}

TEST(RiskProgressTest, TextRangeAndPositionReachTheWindow) {
  ScriptedRiskProgressHost host;
  {
    // The inner scope ends the object's life before the last check, which shows that destruction
    // closes the window.
    CRiskCancel progress(host, false);
    EXPECT_TRUE(host.open);
    EXPECT_FALSE(host.stepButtons);
    progress.SetText("Ready");
    progress.SetRange32(0, 1000);
    progress.SetPos(250);
    // Positions are clamped to the range before they reach the window: 5000 becomes 1000 and -3
    // becomes 0.
    progress.SetPos(5000);
    progress.SetPos(-3);
    progress.ShowProgressBar(false);
    EXPECT_EQ(host.texts, std::vector<std::string>{"Ready"});
    EXPECT_EQ(host.rangeUpper, 1000);
    EXPECT_EQ(host.positions, (std::vector<int>{250, 1000, 0}));
    EXPECT_FALSE(host.barShown);
  }
  EXPECT_TRUE(host.closed) << "the window goes with the object";
}

// The button code belongs to the object and is not shared, so cancelling one run leaves another
// one going.
TEST(RiskProgressTest, TwoRunsKeepTheirOwnState) {
  ScriptedRiskProgressHost first;
  ScriptedRiskProgressHost second;
  CRiskCancel a(first, false);
  CRiskCancel b(second, false);
  first.Press(kRiskButtonCancel);
  EXPECT_EQ(a.Pump(kRiskButtonCancel), kRiskButtonCancel);
  EXPECT_EQ(b.Pump(kRiskButtonCancel), kRiskButtonNone);
}

TEST(RiskProgressPlacementTest, StoredInsideMainWindowElseCentred) {
  const RiskWindowRect main{0, 0, 1000, 800};
  const RiskWindowRect parent{100, 100, 900, 700};
  struct Case {
    RiskWindowRect stored;
    RiskWindowRect expected;
  };
  // The parent's centre is (500, 400), which is also the main window's; a 300 by 100 window around
  // it spans 350 to 650 and 350 to 450. Only the corner of a stored rectangle is used, the size
  // comes from the arguments, and touching an edge counts as outside.
  const RiskWindowRect centred{350, 350, 650, 450};
  for (const Case& c : {
           Case{RiskWindowRect{}, centred},                          // never stored
           Case{RiskWindowRect{10, 20, 310, 120}, {10, 20, 310, 120}},  // strictly inside
           Case{RiskWindowRect{10, 20, 200, 60}, {10, 20, 310, 120}},   // own size kept
           Case{RiskWindowRect{0, 20, 300, 120}, centred},              // on the left edge
           Case{RiskWindowRect{800, 700, 1100, 800}, centred},          // partly outside
       }) {
    EXPECT_EQ(PlaceRiskCancelWindow(c.stored, main, parent, 300, 100), c.expected)
        << c.stored.left << "," << c.stored.top;
  }
}

TEST(RiskProgressPlacementTest, PositionRoundTripsThroughTheProfile) {
  TempDir dir;
  Profile profile(dir.path() / "test.ini");
  EXPECT_TRUE(ReadRiskCancelPosition(profile).IsUnset());
  const RiskWindowRect rect{12, 34, 312, 134};
  ASSERT_TRUE(WriteRiskCancelPosition(profile, rect));
  // Reading the key by name pins the stored format, which a round trip alone would not: a renamed
  // key would still read back through the same pair of functions, but here it would give -1.
  EXPECT_EQ(profile.GetProfileInt("WindowPositions\\RiskCancelDlg", "WndPosBottom", -1), 134);
  EXPECT_EQ(ReadRiskCancelPosition(profile), rect);
}

}  // namespace

}  // namespace quel
