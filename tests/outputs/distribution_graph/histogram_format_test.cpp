// The distribution graph's format dialogs on the key-to-control model: the
// all-tabs scope's third states and what OK then keeps, the bar width
// list's two scopes, the axis start as a date on the date tabs, the
// start-at rule, and Format Layout with nothing changed.
#include <gtest/gtest.h>

#include <string>

#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/format_controls.h"
#include "outputs/common/histogram_settings.h"
#include "outputs/distribution_graph/histogram_format.h"
#include "tests/outputs/distribution_graph/histogram_window_fixture.h"

namespace quel {
namespace {

using HistTab = CHistogramTabSettings;
namespace hf = hist_format;

// Puts values into a window's tab settings, builds a format dialog over that window, edits the
// control states, then checks what Ok() stored or what text a control would hand over. The
// settings must be in place before the dialog is built, because its controls show what it read
// from them. SetScope(1) turns the dialog to all tabs; without it the dialog works on the tab the
// window was opened on. The last test runs a FormatControlModel on a bare settings record, with no
// window.
class HistogramFormatTest : public HistogramCommandsFixture {};

TEST_F(HistogramFormatTest, AMixedKeyShowsTheThirdStateAndOkKeepsEveryTabUntilTicked) {
  auto window = Open(kFixtureCostTab);
  DistributionGraphSettings& settings = window->Settings();
  // Even tabs get true and odd tabs false. The tabs have to disagree, since a value they all
  // shared would give a plain tick or no tick instead of the third state.
  for (int tab = 0; tab < kHistogramTabCount; ++tab) settings.Tab(tab).SetBool(HistTab::kShowHistogram, tab % 2 == 0, true);
  {
    CHistFormatDlg format(*window, 0);
    format.SetScope(1);
    FormatControlState& box = format.Controls().State(hf::kShowHistogram);
    EXPECT_TRUE(box.threeState);
    EXPECT_EQ(box.check, CheckState::third);
    format.Ok();
    // A box left in the third state must write nothing, so the even and odd pattern is still there
    // after OK.
    for (int tab = 0; tab < kHistogramTabCount; ++tab) EXPECT_EQ(settings.Tab(tab).GetBool(HistTab::kShowHistogram), tab % 2 == 0);
  }
  CHistFormatDlg format(*window, 0);
  format.SetScope(1);
  format.Controls().State(hf::kShowHistogram).check = CheckState::ticked;
  format.Ok();
  // Compares the stored text, not the flag, so each tab must hold exactly "true".
  for (int tab = 0; tab < kHistogramTabCount; ++tab) EXPECT_EQ(settings.Tab(tab).GetValue(HistTab::kShowHistogram), "true");
}

TEST_F(HistogramFormatTest, AnEmptyCaptionInTheAllTabsScopeKeepsEveryCaption) {
  auto window = Open(kFixtureCostTab);
  DistributionGraphSettings& settings = window->Settings();
  // Every tab gets its own caption, "Axis 0", "Axis 1" and so on, so no common text exists and the
  // edit comes up empty.
  for (int tab = 0; tab < kHistogramTabCount; ++tab) settings.Tab(tab).SetValue(HistTab::kHACaption, "Axis " + std::to_string(tab), true);
  CHistFormatDlg format(*window, 1);
  format.SetScope(1);
  EXPECT_EQ(format.Controls().State(hf::kHaCaption).text, "");
  format.Ok();
  for (int tab = 0; tab < kHistogramTabCount; ++tab) EXPECT_EQ(settings.Tab(tab).GetValue(HistTab::kHACaption), "Axis " + std::to_string(tab));
  // In this tab's scope an emptied caption is stored.
  CHistFormatDlg single(*window, 1);
  // This dialog never leaves the one-tab scope, where an empty edit is a real value. The same
  // empty text meant "keep" in the dialog above.
  single.Controls().State(hf::kHaCaption).text.clear();
  single.Ok();
  EXPECT_EQ(settings.Tab(kFixtureCostTab).GetValue(HistTab::kHACaption), "");
  // Tab 0 still has its caption, which shows that the one-tab OK reached the Cost tab only.
  EXPECT_EQ(settings.Tab(0).GetValue(HistTab::kHACaption), "Axis 0");
}

TEST_F(HistogramFormatTest, BarWidthAutomaticOrKeepCurrentValuesInTheAllTabsScope) {
  auto window = Open(kFixtureCostTab);
  DistributionGraphSettings& settings = window->Settings();
  CHistFormatDlg format(*window, 1);
  format.SetScope(1);
  ASSERT_EQ(format.BarWidthItems(), (std::vector<std::string>{"Automatic", "Keep current values"}));
  // The tabs do not share a width: "Keep current values".
  EXPECT_EQ(format.Controls().State(hf::kBarWidth).selected, 1);
  format.Ok();
  // Item 1 writes no width, so the Cost tab keeps its 100.
  EXPECT_DOUBLE_EQ(settings.Tab(kFixtureCostTab).GetDouble(HistTab::kBarWidth), 100.0);
  // The same dialog goes on after Ok(). Item 0 now writes the automatic width, stored as -1, to
  // all tabs.
  format.Controls().State(hf::kBarWidth).selected = 0;
  format.Ok();
  for (int tab = 0; tab < kHistogramTabCount; ++tab) EXPECT_DOUBLE_EQ(settings.Tab(tab).GetDouble(HistTab::kBarWidth), -1.0);
}

TEST_F(HistogramFormatTest, BarWidthOfThisTabStoresTheChosenWidth) {
  auto window = Open(kFixtureCostTab);
  CHistFormatDlg format(*window, 1);
  const std::vector<std::string>& items = format.BarWidthItems();
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0], "Automatic");
  const int selected = format.Controls().State(hf::kBarWidth).selected;
  // Stops here if nothing is selected, as the text read next is that of the selected item.
  ASSERT_GE(selected, 0);
  // The control hands over the width of the selected item with six decimals, not its position in
  // the list. Item 0 therefore reads as -1.000000 below, not as 0.
  EXPECT_EQ(format.Controls().GetControlText(hf::kBarWidth, false), "100.000000");
  format.Controls().State(hf::kBarWidth).selected = 0;
  EXPECT_EQ(format.Controls().GetControlText(hf::kBarWidth, false), "-1.000000");
}

TEST_F(HistogramFormatTest, OnADateTabTheStartIsShownAndStoredAsADate) {
  auto window = Open(0);
  // The date conversion depends on the result type, so the rest has no meaning unless tab 0 shows
  // finish dates.
  ASSERT_EQ(window->GetResultType(), kResultFinish);
  // The setting holds a plain day number. Day 104 appears in the edit as T104s, and T107s typed
  // there reads back as 107.
  window->Settings().Tab(0).SetValue(HistTab::kHAStart, "104", true);
  CHistFormatDlg format(*window, 1);
  EXPECT_EQ(format.Controls().State(hf::kStartAt).text, "T104s");
  format.Controls().State(hf::kStartAt).text = "T107s";
  EXPECT_EQ(format.Controls().GetControlText(hf::kStartAt, false), "107");
  // Not a date of the plan: 0, and the axis starts at the data.
  format.Controls().State(hf::kStartAt).text = "next week";
  EXPECT_EQ(format.Controls().GetControlText(hf::kStartAt, false), "0");
  // On the Cost tab the number is shown as stored.
  auto cost = Open(kFixtureCostTab);
  cost->Settings().Tab(kFixtureCostTab).SetValue(HistTab::kHAStart, "104", true);
  CHistFormatDlg costFormat(*cost, 1);
  EXPECT_EQ(costFormat.Controls().State(hf::kStartAt).text, "104");
}

TEST_F(HistogramFormatTest, TickingStartAtFillsAnEmptyEditWithTheMinimum) {
  auto window = Open(kFixtureCostTab);
  window->Settings().Tab(kFixtureCostTab).SetValue(HistTab::kHAStart, "", true);
  window->Settings().Tab(kFixtureCostTab).SetBool(HistTab::kHAAutoStart, false, true);
  CHistFormatDlg format(*window, 1);
  EXPECT_FALSE(format.Controls().State(hf::kStartAt).enabled);
  format.Controls().State(hf::kStartAtSwitch).check = CheckState::ticked;
  // Setting the state does not run the click handler, so the test calls it as a click would.
  format.OnStartAtClicked();
  EXPECT_TRUE(format.Controls().State(hf::kStartAt).enabled);
  // 1000 is the lowest cost in the results, written the way the results format their values.
  EXPECT_EQ(format.Controls().State(hf::kStartAt).text, window->Results().FormatValue(1000));
  // A typed start stays.
  format.Controls().State(hf::kStartAt).text = "1050";
  // A second call with the box still ticked finds text in the edit and leaves it, because only an
  // empty edit is filled.
  format.OnStartAtClicked();
  EXPECT_EQ(format.Controls().State(hf::kStartAt).text, "1050");
}

TEST_F(HistogramFormatTest, FormatLayoutOkWithNothingChangedMarksNothing) {
  auto window = Open(kFixtureCostTab);
  // Clears the flag first, so that a change seen later can only come from the dialog's OK.
  window->Settings().ClearChanged();
  CHistFormatLayoutDlg layout(*window);
  EXPECT_EQ(layout.Controls().State(2066).check,
            window->GetSettings().GetBool(CHistogramSettings::kShowStats) ? CheckState::ticked : CheckState::unticked);
  layout.Ok();
  EXPECT_FALSE(window->Settings().IsChanged());
  // The final check relies on the box having started ticked, as unticking an unticked box would
  // leave the settings unchanged.
  layout.Controls().State(2066).check = CheckState::unticked;
  layout.Ok();
  EXPECT_FALSE(window->GetSettings().GetBool(CHistogramSettings::kShowStats));
  EXPECT_TRUE(window->Settings().IsChanged());
}

TEST(FormatControlModelTexts, EachKindReadsBackByItsState) {
  CSettings record;
  record.SetValue(0, "true", true);
  record.SetValue(1, "#102030", true);
  record.SetValue(2, "12", true);
  record.SetValue(3, "2", true);
  // Each entry ties a settings key to a control number and a kind: key 0 to control 10, up to key
  // 3 to control 13.
  FormatControlModel model({{0, 10, FormatControlKind::check},
                            {1, 11, FormatControlKind::colour},
                            {2, 12, FormatControlKind::edit},
                            {3, 13, FormatControlKind::list}},
                           {&record}, 0);
  // Copies the record into the control states, which is where GetControlText reads from.
  model.LoadControls();
  EXPECT_EQ(model.GetControlText(10, false), "true");
  EXPECT_EQ(model.GetControlText(11, false), "#102030");
  EXPECT_EQ(model.GetControlText(12, false), "12");
  EXPECT_EQ(model.GetControlText(13, false), "2");
  model.State(10).check = CheckState::third;
  model.State(12).text.clear();
  // -1 means that no item is selected. Such a list reads as Indeterminate even when the second
  // argument is false, whereas the emptied edit does so only when it is true and otherwise gives
  // its empty text.
  model.State(13).selected = -1;
  EXPECT_EQ(model.GetControlText(10, true), "Indeterminate");
  EXPECT_EQ(model.GetControlText(12, true), "Indeterminate");
  EXPECT_EQ(model.GetControlText(12, false), "");
  EXPECT_EQ(model.GetControlText(13, false), "Indeterminate");
}

}  // namespace
}  // namespace quel
