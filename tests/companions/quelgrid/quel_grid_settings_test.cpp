/*
 * Checks how column layouts are kept in numbered slots, written to and read from a text, and put
 * back on the grid. SaveColumnSetting copies the current columns into a slot, and SetColumnSetting
 * applies a slot and makes it current. The property text carries slots 0 to 9, and Rebuild shapes
 * the columns from it, while slot 10 lives in memory. The remaining tests cover finding and
 * restoring the column order, and the same calls made by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "companions/quelgrid/model/column_settings.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "platform/automation/result_codes.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

std::string RepeatSettingsToken(const char* token, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += token;
  return text;
}

// One column in slot 0, then nine zero counts for slots 1 to 9. A string is written as its length
// and then its characters, so "Name" is "4;Name;" and an empty string is "0;;". The 3 is the mode
// and the 80 the width. The first part has 38 characters and the nine counts 18, which makes the
// 56 checked below.
const std::string kOneNameColumnText = "1;4;Name;0;;3;0;0;;0;0;0;0;0;80;0;0;0;" + RepeatSettingsToken("0;", 9);

// Runs the call and hands back the number of the GridError it throws. A call that throws nothing
// gives the zero value, which differs from the numbers the tests expect, so a missing error fails
// the comparison. The call is a plain function pointer, so a lambda passed here can't capture and
// gets the grid as its argument.
GridErrorNumber SettingsErrorOf(void (*call)(QuelGrid&), QuelGrid& grid) {
  try {
    call(grid);
  } catch (const GridError& error) {
    return error.Number();
  }
  return GridErrorNumber{};
}

TEST(QuelGridColumnSettingsText, ReadsAndWritesTheDocumentedExample) {
  ASSERT_EQ(kOneNameColumnText.size(), 56u);
  ColumnSettingSlots slots;
  ReadColumnSettings(kOneNameColumnText, slots);
  ASSERT_EQ(slots[0].Count, 1);
  const ColumnSettingEntry& entry = slots[0].Entries[0];
  EXPECT_EQ(entry.HeaderText, "Name");
  EXPECT_EQ(entry.Mode, 3);
  EXPECT_EQ(entry.Width, 80);
  EXPECT_EQ(entry.WidthPercent, 0);
  for (std::size_t k = 1; k < slots.size(); ++k) EXPECT_EQ(slots[k].Count, 0) << k;
  EXPECT_EQ(WriteColumnSettings(slots), kOneNameColumnText);
  // With no slot filled the text is empty, not a row of ten zero counts.
  EXPECT_EQ(WriteColumnSettings(ColumnSettingSlots{}), "");
}

TEST(QuelGridColumnSettingsText, TextsHoldingTheSeparatorSurviveARoundTrip) {
  ColumnSettingSlots slots;
  slots[3].Count = 2;
  slots[3].Entries.resize(2);
  // The length in front tells the reader where a string ends, so "A;B" goes out as "3;A;B;" and
  // its inner separator is not taken for the end of the field.
  slots[3].Entries[0].HeaderText = "A;B";
  slots[3].Entries[1].Format = "0.00;(0.00)";
  slots[3].Entries[1].TextAlignment = -5;
  slots[3].Entries[1].Hidden = true;
  slots[10].Count = 1;  // kept in memory only
  slots[10].Entries.resize(1);
  ColumnSettingSlots read;
  ReadColumnSettings(WriteColumnSettings(slots), read);
  ASSERT_EQ(read[3].Count, 2);
  EXPECT_EQ(read[3].Entries[0], slots[3].Entries[0]);
  EXPECT_EQ(read[3].Entries[1], slots[3].Entries[1]);
  EXPECT_EQ(read[10].Count, 0);
}

TEST(QuelGridColumnSettingsText, BadTextLosesOnlyWhatIsBroken) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t slot;
    std::int16_t count;
    std::int32_t mode;
  };
  const std::string entry = "4;Name;0;;3;0;0;;0;0;0;0;0;80;0;0;0;";
  // Reading goes on after a bad field but not after a bad string length. In the first case "x"
  // uses up slot 0, so the next group lands in slot 1. In the fourth the count 1 is already stored
  // when the length 50 runs past the end. In the last, ten zero counts pass slots 0 to 9, the next
  // group fills slot 10 and the twelfth has no slot left.
  const Case cases[] = {
      {"a count that is no number skips its slot", "x;1;" + entry, 1, 1, 3},
      {"a field beyond its range keeps its value", "1;4;Name;0;;99999999999;0;0;;0;0;0;0;0;80;0;0;0;", 0, 1, 7},
      {"a field that is no number keeps its value", "1;4;Name;0;;three;0;0;;0;0;0;0;0;80;0;0;0;", 0, 1, 7},
      {"a string running past the end stops reading", "1;50;Name", 0, 1, 7},
      {"a text ending without its separator", "1;4;Name;0;;3", 0, 1, 3},
      {"twelve groups stop after the last slot", RepeatSettingsToken("0;", 10) + "1;" + entry + "1;" + entry, 10, 1, 3},
  };
  for (const Case& c : cases) {
    ColumnSettingSlots slots;
    slots[c.slot].Entries.resize(1);
    // The mode starts at 7, a value no text holds, so a 7 afterwards shows the field was left
    // alone and a 3 shows it was read.
    slots[c.slot].Entries[0].Mode = 7;
    ReadColumnSettings(c.text, slots);
    EXPECT_EQ(slots[c.slot].Count, c.count) << c.what;
    EXPECT_EQ(slots[c.slot].Entries[0].Mode, c.mode) << c.what;
  }
}

// Four columns under one fixed row, headers "h0".."h3".
class QuelGridColumnSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.SetFixedRows(1);
    grid.SetRows(3);
    grid.SetCols(4);
    // With one fixed row, the header row has index -1.
    for (std::int16_t c = 0; c < 4; ++c) grid.SetText(-1, c, "h" + std::to_string(c));
    host.Forget();
  }
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridColumnSettings, SwitchingBackRestoresTheSavedLayoutButNotColours) {
  grid.SetColWidth(0, 90);
  grid.SetColWidthPercent(1, 40);
  grid.SetColFormat(2, "0.0");
  grid.SetColMode(3, 3);
  grid.SetColStyle(0, 1);
  grid.SetColTextAlign(1, 2);
  grid.SetTextMarginLeft(0, 0, 4);
  grid.SaveColumnSetting(2);
  // From here on the saved properties are overwritten, and two columns are added, so that each
  // check below can pass only if the slot was applied.
  grid.SetCols(6);
  grid.SetColWidth(0, 10);
  grid.SetColWidthPercent(1, 0);
  grid.SetColFormat(2, "");
  grid.SetColMode(3, 0);
  grid.SetColStyle(0, 0);
  grid.SetColTextAlign(1, 0);
  grid.SetText(-1, 0, "changed");
  // The back colour is not part of a slot, so this value set after saving must outlast the switch.
  grid.SetColBackColor(0, 0xFF);
  host.Forget();
  grid.SetColumnSetting(2);
  EXPECT_EQ(grid.ColumnSetting(), 2);
  EXPECT_EQ(grid.Cols(), 4);
  EXPECT_EQ(grid.ColWidth(0), 90);
  EXPECT_EQ(grid.ColWidthPercent(1), 40);
  EXPECT_TRUE(grid.HasPercentColumns());
  EXPECT_EQ(grid.ColFormat(2), "0.0");
  EXPECT_EQ(grid.ColMode(3), 3);
  // The column's mode and style have to reach its cells too, not just the column's own record.
  EXPECT_EQ(grid.CellMode(1, 3), 3);
  EXPECT_EQ(grid.ColStyle(0), 1);
  EXPECT_EQ(grid.CellStyle(2, 0), 1);
  EXPECT_EQ(grid.ColTextAlign(1), 2);
  EXPECT_EQ(grid.Text(-1, 0), "h0");
  EXPECT_EQ(grid.CellBackColor(1, 0), 0xFF);
  // Switching slots does not report a changed property to the host.
  EXPECT_TRUE(host.changed.empty());
}

TEST_F(QuelGridColumnSettings, EmptySlotsAndTheMemoryOnlySlotChangeNoColumn) {
  // Slot 5 was never saved: it becomes the current one, but the four columns stay.
  grid.SetColumnSetting(5);
  EXPECT_EQ(grid.ColumnSetting(), 5);
  EXPECT_EQ(grid.Cols(), 4);
  grid.SetCols(2);
  grid.SaveColumnSetting(10);
  grid.SetCols(4);
  // Slot 10 holds two columns, yet choosing it does nothing, just like -1: the current slot stays
  // 5 and the column count 4.
  grid.SetColumnSetting(10);
  grid.SetColumnSetting(-1);
  EXPECT_EQ(grid.ColumnSetting(), 5);
  EXPECT_EQ(grid.Cols(), 4);
  // The way to use slot 10 is to copy it to a selectable slot. That this gives two columns also
  // shows the save above did store them.
  grid.CopyColumnSetting(10, 4);
  grid.SetColumnSetting(4);
  EXPECT_EQ(grid.Cols(), 2);
}

TEST_F(QuelGridColumnSettings, AColumnHiddenWhenSavedComesBackHiddenWithItsWidth) {
  grid.SetColWidth(1, 44);
  grid.HideCol(1);
  grid.SaveColumnSetting(0);
  // A hidden column shows width 0, but the slot keeps the width it had before hiding, or showing
  // it later could not bring back 44.
  EXPECT_EQ(grid.ColumnSettingSlotAt(0).Entries[1].Width, 44);
  grid.ShowCol(1);
  // Puts a different width in place, so the 44 found later must come from the slot.
  grid.SetColWidth(1, 5);
  grid.SetColumnSetting(0);
  EXPECT_TRUE(grid.ColHide(1));
  grid.ShowCol(1);
  EXPECT_EQ(grid.ColWidth(1), 44);

  // The same setting read from the text when the grid is built.
  grid.SetPropColumns(grid.ColumnSettingsText());
  EXPECT_EQ(host.changed.back(), "propColumns");
  // The columns are built again from the text, which has to carry both the hidden state and the
  // width underneath.
  grid.Rebuild();
  EXPECT_TRUE(grid.ColHide(1));
  EXPECT_EQ(grid.Text(-1, 2), "h2");
  grid.ShowCol(1);
  EXPECT_EQ(grid.ColWidth(1), 44);
}

TEST(QuelGridColumnSettingsBuild, TheTextShapesTheColumnsItDescribes) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetFixedRows(1);
  // Five columns, while the text describes three: columns 3 and 4 get the default width of 60 and
  // an empty header.
  grid.SetCols(5);
  ColumnSettingSlots slots;
  slots[0].Count = 3;
  slots[0].Entries.resize(3);
  for (int k = 0; k < 3; ++k) {
    slots[0].Entries[static_cast<std::size_t>(k)].HeaderText = "T" + std::to_string(k);
    slots[0].Entries[static_cast<std::size_t>(k)].Width = static_cast<std::int16_t>(30 + k);
  }
  slots[0].Entries[2].Mode = 3;
  slots[0].Entries[2].FixedSize = true;
  grid.SetPropColumns(WriteColumnSettings(slots));
  grid.Rebuild();
  EXPECT_EQ(grid.Text(-1, 0), "T0");
  EXPECT_EQ(grid.ColWidth(2), 32);
  EXPECT_EQ(grid.CellMode(0, 2), 3);
  // FixedSize in the entry turns into a column the user can't resize.
  EXPECT_FALSE(grid.ColResize(2));
  EXPECT_EQ(grid.ColWidth(3), 60);
  EXPECT_EQ(grid.Text(-1, 3), "");
  // Column 2 is removed and added again. Its width 32 and header "T2" come back from the stored
  // text, not from the removed column.
  grid.SetCols(2);
  grid.SetCols(3);  // a column added again takes its entry
  EXPECT_EQ(grid.ColWidth(2), 32);
  EXPECT_EQ(grid.Text(-1, 2), "T2");
}

TEST_F(QuelGridColumnSettings, WithoutStoredTextAddedColumnsKeepTheDefaults) {
  grid.SetColWidth(3, 12);
  grid.SaveColumnSetting(0);
  grid.SetCols(3);
  grid.SetCols(4);
  // A saved slot alone does not shape added columns. The new column has the default 60 until the
  // slot is applied below and gives 12.
  EXPECT_EQ(grid.ColWidth(3), 60);
  grid.SetColumnSetting(0);
  EXPECT_EQ(grid.ColWidth(3), 12);
}

TEST_F(QuelGridColumnSettings, SlotIndexesOutsideTheSlotsFailBeforeAnyChange) {
  grid.SaveColumnSetting(1);
  // Valid slots run from 0 to 10, so 11 and -1 are the nearest ones outside.
  EXPECT_EQ(SettingsErrorOf([](QuelGrid& g) { g.SaveColumnSetting(11); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(SettingsErrorOf([](QuelGrid& g) { g.SaveColumnSetting(-1); }, grid), GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(SettingsErrorOf([](QuelGrid& g) { g.CopyColumnSetting(1, 11); }, grid),
            GridErrorNumber::kSubscriptOutOfRange);
  EXPECT_EQ(SettingsErrorOf([](QuelGrid& g) { g.CopyColumnSetting(12, 1); }, grid),
            GridErrorNumber::kSubscriptOutOfRange);
  // The last copy had slot 1 as its target, so its four columns show that the bad source index was
  // refused before anything was written.
  EXPECT_EQ(grid.ColumnSettingSlotAt(1).Count, 4);
}

TEST_F(QuelGridColumnSettings, OrderFindsNamesAndNumbersAndReOrderPutsColumnsBack) {
  grid.SetColName(1, "Total");
  grid.SetColName(3, "Total");
  // Two columns share the name and the first one wins. Names are compared with case, unlike cell
  // texts in a search.
  EXPECT_EQ(grid.ColOrder(std::string("Total")), 1);
  EXPECT_EQ(grid.ColOrder(std::string("total")), kGridNone);
  // A text that matches no name is read as a number. 99999 doesn't fit 16 bits and overflows,
  // while 9 fits but is no column of this grid.
  EXPECT_EQ(SettingsErrorOf([](QuelGrid& g) { g.ColOrder(std::string("99999")); }, grid), GridErrorNumber::kOverflow);
  EXPECT_EQ(SettingsErrorOf([](QuelGrid& g) { g.ColOrder(std::string("9")); }, grid),
            GridErrorNumber::kSubscriptOutOfRange);

  grid.MoveCol(0, 2);
  // The column that began at 0 now stands at position 2, so asking for position 2 answers 0.
  EXPECT_EQ(grid.ColOrder(std::string("2")), 0);
  EXPECT_EQ(grid.ColOrder(std::string(" 2.5 ")), 0);  // halves round to even: position 2
  grid.ReOrderCols();
  EXPECT_EQ(grid.Text(-1, 0), "h0");
  EXPECT_EQ(grid.Text(-1, 2), "h2");

  // The inserted column has no original place: ReOrderCols puts it behind the four others, and its
  // order reads 0.
  grid.InsertCols(1);
  host.Forget();
  grid.ReOrderCols();
  for (std::int16_t c = 0; c < 4; ++c) EXPECT_EQ(grid.Text(-1, c), "h" + std::to_string(c)) << c;
  EXPECT_EQ(grid.Text(-1, 4), "");
  EXPECT_EQ(grid.ColOrder(std::int16_t{4}), 0);
  EXPECT_GE(host.gridRepaints, 1);
  // Painting must be on again after the columns were moved.
  EXPECT_TRUE(grid.LivePainting());
}

TEST(QuelGridColumnSettingsAutomation, SettingsAndOrderAnswerByName) {
  RecordingGridHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  control->Grid().SetCols(3);
  control->Grid().SetColName(2, "Cost");
  // Passes the arguments by position and returns the whole result, so a test can look at the
  // result code as well as the value.
  const auto call = [&](const char* name, InvokeKind kind, std::vector<Variant> args) {
    CallArguments arguments;
    arguments.positional = std::move(args);
    return control->InvokeByName(name, kind, arguments);
  };
  EXPECT_EQ(call("propColumns", InvokeKind::PropertyPut, {Variant::Text(kOneNameColumnText)}).hr, S_OK);
  EXPECT_EQ(call("propColumns", InvokeKind::PropertyGet, {}).value.TextValue(), kOneNameColumnText);
  EXPECT_EQ(call("ColOrder", InvokeKind::Method, {Variant::Text("Cost")}).value.IntValue(), 2);
  // By name, a bad slot index comes back as a result code and not as an exception.
  EXPECT_EQ(call("SaveColumnSetting", InvokeKind::Method, {Variant::I2(11)}).hr, MakeInterfaceError(9));
  EXPECT_EQ(call("SaveColumnSetting", InvokeKind::Method, {Variant::I2(3)}).hr, S_OK);
  EXPECT_EQ(call("CopyColumnSetting", InvokeKind::Method, {Variant::I2(3), Variant::I2(6)}).hr, S_OK);
  EXPECT_EQ(call("ColumnSetting", InvokeKind::PropertyPut, {Variant::I2(6)}).hr, S_OK);
  EXPECT_EQ(call("ColumnSetting", InvokeKind::PropertyGet, {}).value.IntValue(), 6);
  EXPECT_EQ(call("ReOrderCols", InvokeKind::Method, {}).hr, S_OK);
}

}  // namespace
}  // namespace quel
