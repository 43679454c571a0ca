/*
 * Runs in-place editing from start to end: a cell is made current, EnterEdit raises BeforeEdit,
 * and the cell's mode and alignment then decide whether a text box, the combo or the host's own
 * window opens. Typed text goes into the cell at once, so closing has nothing left to save;
 * EndEdit closes with AfterEdit and ExitEdit without it. The recording host logs events, focus
 * changes and window calls in order, and Forget() cuts the log before the step under test. The
 * last test goes the same way through the automation control, with a client's sink listening.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "companions/quelgrid/automation/quel_grid_control.h"
#include "companions/quelgrid/model/grid_error.h"
#include "companions/quelgrid/quel_grid.h"
#include "tests/companions/quelgrid/grid_by_name.h"
#include "tests/companions/quelgrid/recording_grid_host.h"

namespace quel {
namespace {

using EventLog = std::vector<std::string>;

// One fixed row and column, six rows of four 60-pixel columns; public row 2
// holds a text cell in column 1.
class QuelGridInPlace : public ::testing::Test {
 protected:
  // Rows and columns are public indexes, which start after the fixed ones: cell (2, 1) is internal
  // (3, 2), and pixel places follow from the internal pair.
  void SetUp() override {
    grid.SetCols(4);
    grid.SetRows(6);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    // The modes used in these tests are 1 for a check box, 3 for text, 4 for a drop-down that
    // takes typing, 5 for a list that takes picks and 6 for the host's window.
    grid.SetCellMode(2, 1, 3);
    grid.SetText(2, 1, "abcdefg");
    host.Forget();
  }
  // Makes (row, col) current and starts editing it.
  void Edit(std::int16_t row, std::int16_t col) {
    // The cell must be current first, because EnterEdit works on the current cell and does nothing
    // without one.
    grid.CurrentPos(row, col);
    grid.EnterEdit();
  }
  const GridEditor& Box(GridEditorKind kind) const { return grid.Editors().Editor(kind); }
  // Must stay above the grid, which holds on to it from construction until it is destroyed.
  RecordingGridHost host;
  QuelGrid grid{host};
};

TEST_F(QuelGridInPlace, NoCurrentCellMeansNothingHappens) {
  grid.EnterEdit();
  grid.ExitEdit();
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_TRUE(host.events.empty());
}

TEST_F(QuelGridInPlace, ACheckBoxCellTakesTheFocusAndIsNotToggled) {
  grid.SetCellMode(1, 0, 1);
  grid.SetText(1, 0, "1");
  // A check box has nothing to open, so the grid itself gets the focus and no BeforeEdit is
  // raised.
  Edit(1, 0);
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_EQ(grid.Text(1, 0), "1");
  EXPECT_EQ(host.events, (EventLog{"FocusGrid"}));
}

TEST_F(QuelGridInPlace, ADisabledCellOpensNothingYetTheSelectionIsCleared) {
  grid.SetRowSelected(4, true);
  grid.SetCellEnabled(2, 1, false);
  // The disabled cell stops the edit before BeforeEdit, but the selected row 4 is cleared all the
  // same.
  Edit(2, 1);
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_TRUE(host.HostEvents().empty());
  EXPECT_EQ(grid.SelectedRowCount(), 0u);
}

TEST_F(QuelGridInPlace, EnteringAgainReopensWithoutAfterEditAndKeepsWhatWasTyped) {
  Edit(2, 1);
  grid.EditorTyped(GridEditorKind::MultiLine, "typed", 5, 0);
  host.Forget();
  // The edit is still open here. The box is loaded again from the cell, which already holds
  // "typed", so nothing is lost although no AfterEdit comes.
  grid.EnterEdit();
  EXPECT_EQ(host.HostEvents(), (EventLog{"BeforeEdit 2 1"}));
  EXPECT_EQ(grid.Text(2, 1), "typed");
  EXPECT_EQ(Box(GridEditorKind::MultiLine).Text, "typed");
  EXPECT_TRUE(grid.IsEditMode());
}

TEST_F(QuelGridInPlace, ATextCellOpensItsBoxOverTheCellWithTheCellsLook) {
  grid.SetCellBackColor(2, 1, 0x00FFEE);
  grid.SetCellFontBold(2, 1, true);
  grid.SetTextMarginLeft(2, 1, 3);
  Edit(2, 1);
  EXPECT_EQ(host.events, (EventLog{"BeforeEdit 2 1", "FocusEditor 1"}));
  ASSERT_TRUE(grid.IsEditMode());
  const GridEditor& box = Box(GridEditorKind::MultiLine);
  EXPECT_TRUE(box.Visible);
  EXPECT_TRUE(box.Enabled);
  EXPECT_EQ(box.Text, "abcdefg");
  EXPECT_TRUE(box.Style.Bold);
  EXPECT_EQ(box.Style.BackColor, 0x00FFEE);
  // Cell (internal 3, 2): left 120, top 63, 60 x 21; the box starts 4 + margin in, 2 down.
  const GridEditFrame& frame = grid.Editors().Frame();
  // With a margin of 3 the box lies at left 127 and top 65, 50 wide and 17 high. The margin counts
  // twice: it moves the left edge and is taken off the width.
  EXPECT_EQ(frame.Place.Left, 120 + 4 + 3);
  EXPECT_EQ(frame.Place.Top, 63 + 2);
  EXPECT_EQ(frame.Place.Width, 60 - 7 - 3);
  EXPECT_EQ(frame.Place.Height, 21 - 4);
  EXPECT_EQ(frame.BackColor, 0x00FFEE);
  EXPECT_EQ(box.Place.Width, frame.Place.Width);
}

TEST_F(QuelGridInPlace, TheAlignmentChoosesTheTextBox) {
  struct Case {
    std::int32_t alignment;
    GridEditorKind box;
  };
  // 32 asks for a single line and 2 for right alignment. Right alignment wins: 2 | 32 still gives
  // the right-aligned multi-line box, while 1 | 32 gives the single-line one.
  const Case cases[] = {{0, GridEditorKind::MultiLine},     {32, GridEditorKind::SingleLine},
                        {2, GridEditorKind::MultiLineRight}, {2 | 32, GridEditorKind::MultiLineRight},
                        {1, GridEditorKind::MultiLine},     {1 | 32, GridEditorKind::SingleLine}};
  for (const Case& c : cases) {
    grid.SetTextAlignment(2, 1, c.alignment);
    Edit(2, 1);
    EXPECT_EQ(grid.Editors().OpenEditor(), c.box) << c.alignment;
    // Closes the box so that the next case chooses afresh from its own alignment.
    grid.ExitEdit();
  }
  // Right-to-left reading reaches the box.
  grid.SetTextAlignment(2, 1, 32 | 131072);
  Edit(2, 1);
  EXPECT_TRUE(Box(GridEditorKind::SingleLine).Style.RightToLeft);
}

// What opens is settled after BeforeEdit returns, so a handler can cancel the edit or change the
// cell, and the new mode or alignment counts.
TEST_F(QuelGridInPlace, BeforeEditDecidesWhatOpens) {
  struct Case {
    const char* what;
    void (*handler)(QuelGrid&);
    std::optional<GridEditorKind> open;
  };
  const Case cases[] = {
      {"ExitEdit cancels", [](QuelGrid& g) { g.ExitEdit(); }, std::nullopt},
      {"a check box opens nothing", [](QuelGrid& g) { g.SetCellMode(2, 1, 1); }, std::nullopt},
      {"right alignment on a single line", [](QuelGrid& g) { g.SetTextAlignment(2, 1, 32 | 2); },
       GridEditorKind::MultiLineRight},
      {"moving the current cell cancels", [](QuelGrid& g) { g.CurrentPos(0, 0); }, std::nullopt},
  };
  for (const Case& c : cases) {
    // Undoes what the handler of the case before did to the cell.
    grid.SetCellMode(2, 1, 3);
    grid.SetTextAlignment(2, 1, 32);
    host.onBeforeEdit = [&](std::int16_t, std::int16_t) { c.handler(grid); };
    Edit(2, 1);
    EXPECT_EQ(grid.Editors().OpenEditor(), c.open) << c.what;
    EXPECT_EQ(grid.IsEditMode(), c.open.has_value()) << c.what;
    // The handler refers to this case, so it is taken off before the loop goes on.
    host.onBeforeEdit = nullptr;
    host.Forget();
    grid.EndEdit();
    // HostEvents leaves out the focus and window calls that the full log also holds, so one closed
    // edit counts as 1. A cancelled edit had nothing to close and gives 0.
    EXPECT_EQ(host.HostEvents().size(), c.open ? 1u : 0u) << c.what << ": AfterEdit only after an open edit";
  }
}

TEST_F(QuelGridInPlace, ACellTooNarrowShowsNothingAndAPendingSelectionIsReset) {
  // A text box loses 7 pixels of the cell's width, so a column of 7 leaves it none. BeforeEdit has
  // been raised by then, but no edit begins and EndEdit has nothing to report.
  grid.SetColWidth(1, 7);
  grid.SetSelStart(2);
  grid.SetSelLength(3);
  Edit(2, 1);
  EXPECT_EQ(host.HostEvents(), (EventLog{"BeforeEdit 2 1"}));
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_EQ(grid.SelStart(), 0);
  EXPECT_EQ(grid.SelLength(), 0);
  host.Forget();
  grid.EndEdit();
  EXPECT_TRUE(host.HostEvents().empty());
  // The flag stayed: the next box opens with nothing selected.
  grid.SetColWidth(1, 60);
  Edit(2, 1);
  EXPECT_EQ(Box(GridEditorKind::MultiLine).SelStart, 0);
  EXPECT_EQ(Box(GridEditorKind::MultiLine).SelLength, 0);
}

TEST_F(QuelGridInPlace, APendingSelectionSelectsInTheNextBoxThenTheBoxAnswers) {
  // Without an open box the start and length are kept for the next one. Selected text has nowhere
  // to go, so setting it is dropped and reading it gives an empty string.
  grid.SetSelStart(2);
  grid.SetSelLength(3);
  EXPECT_EQ(grid.SelStart(), 2);
  EXPECT_EQ(grid.SelLength(), 3);
  EXPECT_EQ(grid.SelText(), "");
  grid.SetSelText("lost");
  EXPECT_EQ(grid.Text(2, 1), "abcdefg");
  Edit(2, 1);
  // Start 2 and length 3 in "abcdefg" select "cde".
  EXPECT_EQ(grid.SelText(), "cde");
  // Setting the start drops the selection, so the length has to be set after it, never before.
  grid.SetSelStart(1);
  EXPECT_EQ(grid.SelLength(), 0);
  grid.SetSelLength(2);
  host.Forget();
  // Start 1 and length 2 cover "bc". The replacement goes into the cell like typing, raises
  // TextChange, and leaves the start after the "X", at 2.
  grid.SetSelText("X");
  EXPECT_EQ(grid.Text(2, 1), "aXdefg");
  EXPECT_EQ(host.HostEvents(), (EventLog{"TextChange 2 1"}));
  EXPECT_EQ(grid.SelStart(), 2);
}

TEST_F(QuelGridInPlace, TypingWritesTheCellAtOnceAndExitEditKeepsIt) {
  Edit(2, 1);
  host.Forget();
  // Three reports but two changes: the second "ab" equals what the cell holds and raises nothing.
  for (const char* text : {"a", "ab", "ab"}) grid.EditorTyped(GridEditorKind::MultiLine, text, 2, 0);
  EXPECT_EQ(grid.Text(2, 1), "ab");
  EXPECT_EQ(host.HostEvents(), (EventLog{"TextChange 2 1", "TextChange 2 1"})) << "an unchanged text is no change";
  // A box that is not shown writes nothing.
  grid.EditorTyped(GridEditorKind::SingleLine, "other", 5, 0);
  EXPECT_EQ(grid.Text(2, 1), "ab");
  grid.ExitEdit();
  EXPECT_EQ(grid.Text(2, 1), "ab");
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_EQ(host.HostEvents().size(), 2u) << "no AfterEdit";
}

TEST_F(QuelGridInPlace, EndEditClosesWithAfterEditAndLeavesNoBoxOpen) {
  grid.SetTextAlignment(2, 1, 2);
  Edit(2, 1);
  host.Forget();
  grid.EndEdit();
  // AfterEdit comes last, when the box is closed and the focus is back on the grid, so a handler
  // already finds the edit over.
  EXPECT_EQ(host.events, (EventLog{"HideCustom 0", "FocusGrid", "AfterEdit 2 1"}));
  EXPECT_EQ(grid.Editors().OpenEditor(), std::nullopt);
  EXPECT_FALSE(Box(GridEditorKind::MultiLineRight).Enabled);
  EXPECT_EQ(grid.SelText(), "");
  grid.SetSelStart(4);
  EXPECT_EQ(grid.SelStart(), 4) << "a pending value again";
  // Scrolling ends an open edit the normal way.
  grid.SetRows(200);
  Edit(2, 1);
  host.Forget();
  // Needs the 200 rows set above, as the first six would not let row 50 come to the top.
  grid.SetFirstRow(50);
  EXPECT_EQ(host.HostEvents(), (EventLog{"AfterEdit 2 1"}));
}

// The scroll goes on over the resized table (a read of the old one shows in the sanitizer run).
TEST_F(QuelGridInPlace, AHostThatAddsRowsWhenAnEditEndsByScrollingGetsThem) {
  grid.SetRows(200);
  Edit(2, 1);
  // Runs in the middle of the scroll that closes the edit, so the table grows from 200 to 5000
  // rows before the scroll is finished.
  host.onAfterEdit = [&] { grid.SetRows(5000); };
  grid.VBarAction(GridBarAction::PageForward);
  EXPECT_EQ(grid.Rows(), 5000);
  EXPECT_FALSE(grid.IsEditMode());
  EXPECT_GT(grid.FirstRow(), 0);
  // The bar reaches the rows added.
  EXPECT_GT(grid.Layout().VBar().Max, 4000);
}

TEST_F(QuelGridInPlace, AFormattedColumnOpensFormattedAndRefreshCellReloads) {
  // The format shapes what the box shows and never the stored text: opening the cell must not turn
  // "3" into "3.00".
  grid.SetColFormat(1, "0.00");
  grid.SetText(2, 1, "3");
  Edit(2, 1);
  EXPECT_EQ(Box(GridEditorKind::MultiLine).Text, "3.00");
  EXPECT_EQ(grid.Text(2, 1), "3");
  grid.SetText(2, 1, "4");
  grid.RefreshCell(2, 1);
  // RefreshCell loads the text into the hidden boxes as well, not just the open one.
  for (const GridEditorKind kind : {GridEditorKind::SingleLine, GridEditorKind::MultiLine, GridEditorKind::MultiLineRight,
                                    GridEditorKind::Combo}) {
    EXPECT_EQ(Box(kind).Text, "4.00") << static_cast<int>(kind);
  }
  EXPECT_EQ(grid.Text(2, 1), "4");
  // Typed text is stored as it comes, without the format.
  grid.EditorTyped(GridEditorKind::MultiLine, "4.5", 3, 0);
  EXPECT_EQ(grid.Text(2, 1), "4.5");
}

TEST_F(QuelGridInPlace, TheComboListTakesItemsWhereAskedAndRefusesBadIndexes) {
  grid.ComboAddItem("a");
  // Index 0 puts "b" before "a", so the list reads b, a, and the data set at 1 below belongs to
  // "a".
  grid.ComboAddItem("b", 0);
  EXPECT_EQ(grid.ComboList(0), "b");
  EXPECT_EQ(grid.ComboNewIndex(), 0);
  EXPECT_EQ(grid.ComboListCount(), 2);
  grid.SetComboItemData(1, 42);
  // Gives the number of the error thrown, or 0 if the call went through, so a missing error shows
  // as 0 against 5.
  const auto number = [](void (*call)(QuelGrid&), QuelGrid& g) {
    try {
      call(g);
    } catch (const GridError& error) {
      return static_cast<int>(error.Number());
    }
    return 0;
  };
  // With two items, 3 is beyond the place after the last one. The calls below use 2 or -1, which
  // name no item. The list must be unchanged after them.
  EXPECT_EQ(number([](QuelGrid& g) { g.ComboAddItem("c", 3); }, grid), 5);
  EXPECT_EQ(number([](QuelGrid& g) { g.ComboRemoveItem(2); }, grid), 5);
  EXPECT_EQ(number([](QuelGrid& g) { (void)g.ComboList(-1); }, grid), 5);
  EXPECT_EQ(number([](QuelGrid& g) { g.SetComboItemData(2, 1); }, grid), 5);
  EXPECT_EQ(number([](QuelGrid& g) { g.SetComboListIndex(2); }, grid), 5);
  EXPECT_EQ(grid.ComboListCount(), 2);
  EXPECT_EQ(grid.ComboList(1), "a");
  EXPECT_EQ(grid.ComboItemData(1), 42);
  // -1 means that no item is selected.
  EXPECT_EQ(grid.ComboListIndex(), -1);
  grid.SetComboListIndex(1);
  EXPECT_EQ(grid.Editors().Combo().Text, "a");
  // The selected "a" moves from 1 to 0, and the selected index follows it.
  grid.ComboRemoveItem(0);
  EXPECT_EQ(grid.ComboListIndex(), 0) << "the selected item keeps its selection";
  grid.ComboClear();
  EXPECT_EQ(grid.ComboListCount(), 0);
}

TEST_F(QuelGridInPlace, AListCellShowsOnlyAnItemsTextAndTakesOnlyPicks) {
  grid.ComboAddItem("Alpha");
  grid.ComboAddItem("Beta");
  grid.SetComboItemData(1, 42);
  grid.SetCellMode(1, 2, 5);
  struct Case {
    const char* cellText;
    const char* shown;
  };
  // The cell's text has to match an item exactly, including case: "beta" leaves the combo empty
  // although "Beta" is listed. The cell keeps its text, so "Gamma" is still there for the steps
  // below.
  for (const Case c : {Case{"Beta", "Beta"}, Case{"beta", ""}, Case{"Gamma", ""}}) {
    grid.SetText(1, 2, c.cellText);
    Edit(1, 2);
    EXPECT_EQ(grid.Editors().Combo().Text, c.shown) << c.cellText;
    EXPECT_TRUE(grid.Editors().Combo().Visible);
    grid.ExitEdit();
  }
  Edit(1, 2);
  host.Forget();
  grid.EditorTyped(GridEditorKind::Combo, "Al", 2, 0);
  EXPECT_EQ(grid.Text(1, 2), "Gamma") << "typing changes nothing";
  // A pick writes the item's text into the cell and its data, 42, into the key. The two together
  // raise one TextChange.
  grid.ComboPicked(1);
  EXPECT_EQ(grid.Text(1, 2), "Beta");
  EXPECT_EQ(grid.Key(1, 2), "42");
  EXPECT_EQ(host.HostEvents(), (EventLog{"TextChange 1 2"}));
}

TEST_F(QuelGridInPlace, DropDownCellsStartEmptyUnlessTheHostPicked) {
  grid.ComboAddItem("Alpha");
  grid.ComboAddItem("Beta");
  grid.SetComboItemData(0, 7);
  grid.SetCellMode(1, 2, 4);
  grid.SetCellMode(2, 2, 4);
  grid.SetText(1, 2, "first");
  Edit(1, 2);
  EXPECT_EQ(grid.Editors().Combo().Text, "first");
  // In this mode typing is taken even if no item matches; the key stays empty, as only a pick has
  // item data to give.
  grid.EditorTyped(GridEditorKind::Combo, "firsts", 6, 0);
  EXPECT_EQ(grid.Text(1, 2), "firsts");
  EXPECT_EQ(grid.Key(1, 2), "");
  grid.ExitEdit();
  // The next cell does not inherit the last cell's text.
  Edit(2, 2);
  // The combo is shared by the cells, so its text must be set anew on each opening, or "firsts"
  // would show here.
  EXPECT_EQ(grid.Editors().Combo().Text, "");
  grid.EditorTyped(GridEditorKind::Combo, "q", 1, 0);
  EXPECT_EQ(grid.Text(2, 2), "q");
  EXPECT_EQ(grid.ComboListCount(), 2) << "both cells offer the same list";
  grid.ExitEdit();
  // A host pick in BeforeEdit is what shows, and it is written as a pick.
  host.onBeforeEdit = [&](std::int16_t, std::int16_t) { grid.SetComboListIndex(0); };
  // The pick made in BeforeEdit wins over the cell's own "firsts" and fills the key from the
  // item's data, 7.
  Edit(1, 2);
  EXPECT_EQ(grid.Editors().Combo().Text, "Alpha");
  EXPECT_EQ(grid.Text(1, 2), "Alpha");
  EXPECT_EQ(grid.Key(1, 2), "7");
}

TEST_F(QuelGridInPlace, ACustomCellShowsTheHostsWindowWhereTheHostSays) {
  grid.SetCellMode(3, 0, 6);
  grid.SetCellBackColor(3, 0, 0x123456);
  grid.SetCustomhWnd(7);
  // The host gets the place by reference and may change it before the window is shown.
  host.onBeforeCustom = [](std::int16_t&, std::int16_t&, std::int16_t& width, std::int16_t&) { width = 200; };
  Edit(3, 0);
  EXPECT_TRUE(grid.IsEditMode());
  // A custom edit is open without any of the grid's own editors, so IsEditMode and OpenEditor
  // differ here.
  EXPECT_EQ(grid.Editors().OpenEditor(), std::nullopt);
  const GridEditFrame& frame = grid.Editors().Frame();
  // The frame keeps to the cell, one pixel less than its 60, even though the host widened its
  // window to 200.
  EXPECT_EQ(frame.Place.Width, 59);
  EXPECT_EQ(frame.BackColor, 0x123456);
  // Cell (internal 4, 1): left 60, top 84, 60 x 21.
  EXPECT_EQ(host.events, (EventLog{"BeforeEdit 3 0", "HideCustom 7", "BeforeCustom 3 0", "ShowCustom 7 60 84 200 21"}));
  // No window given: the frame and the event still come.
  grid.ExitEdit();
  // Without a window there is nothing to show, but the edit still counts as open.
  grid.SetCustomhWnd(0);
  host.onBeforeCustom = nullptr;
  host.Forget();
  Edit(3, 0);
  EXPECT_TRUE(grid.IsEditMode());
  EXPECT_EQ(host.HostEvents(), (EventLog{"BeforeEdit 3 0", "BeforeCustom 3 0"}));
}

// A client's sink that answers BeforeCustom and writes down the edit events.
class EditEventsSink final : public QuelGridEventsSink {
 public:
  HRESULT BeforeEdit(std::int16_t Row, std::int16_t Col) override { return Note("BeforeEdit", Row, Col); }
  // Writes just the width; left, top and height keep the values the grid passed in.
  HRESULT BeforeCustom(std::int16_t Row, std::int16_t Col, std::int16_t*, std::int16_t*, std::int16_t* Width,
                       std::int16_t*) override {
    *Width = 150;
    return Note("BeforeCustom", Row, Col);
  }
  HRESULT AfterEdit(std::int16_t Row, std::int16_t Col) override { return Note("AfterEdit", Row, Col); }
  HRESULT TextChange(std::int16_t Row, std::int16_t Col) override { return Note("TextChange", Row, Col); }
  EventLog seen;

 private:
  // Uses the host log's format of name, row and column, so both logs can be compared in the same
  // way.
  HRESULT Note(const char* name, std::int16_t row, std::int16_t col) {
    seen.push_back(std::string(name) + " " + std::to_string(row) + " " + std::to_string(col));
    return S_OK;
  }
};

TEST(QuelGridInPlaceAutomation, ClientsEditThroughTheControlAndHearItsEvents) {
  RecordingGridHost host;
  const Ref<QuelGridControl> control(new QuelGridControl(host));
  const Ref<EditEventsSink> sink = MakeRef<EditEventsSink>();
  std::uint32_t cookie = 0;
  // Connected before the first edit, so the sink hears the whole sequence checked at the end.
  ASSERT_EQ(control->Events()->Advise(Ref<Dispatch>(sink), cookie), S_OK);
  Dispatch& grid = *control;
  CallGridByName(grid, "Rows", InvokeKind::PropertyPut, {Variant::I4(3)});
  CallGridByName(grid, "Cols", InvokeKind::PropertyPut, {Variant::I2(3)});
  // Modes are set on the grid directly; the calls under test go through Dispatch by name.
  control->Grid().SetCellMode(1, 1, 6);
  control->Grid().SetCellMode(0, 0, 5);
  EXPECT_EQ(CallGridByName(grid, "CustomhWnd", InvokeKind::PropertyPut, {Variant::I4(9)}).hr, S_OK);
  EXPECT_EQ(CallGridByName(grid, "ComboAddItem", InvokeKind::Method, {Variant::Text("one")}).hr, S_OK);
  EXPECT_EQ(CallGridByName(grid, "ComboAddItem", InvokeKind::Method, {Variant::Text("zero"), Variant::I2(0)}).hr, S_OK);
  EXPECT_EQ(CallGridByName(grid, "ComboNewIndex", InvokeKind::PropertyGet, {}).value.IntValue(), 0);
  // The 5 in the expected result is the error number, here turned into an HRESULT. It only happens
  // to equal the bad index.
  EXPECT_EQ(CallGridByName(grid, "ComboRemoveItem", InvokeKind::Method, {Variant::I2(5)}).hr, MakeInterfaceError(5));
  EXPECT_EQ(CallGridByName(grid, "ComboItemData", InvokeKind::PropertyPut, {Variant::I2(1), Variant::I4(11)}).hr, S_OK);

  CallGridByName(grid, "CurrentPos", InvokeKind::Method, {Variant::I4(1), Variant::I2(1)});
  EXPECT_EQ(CallGridByName(grid, "EnterEdit", InvokeKind::Method, {}).hr, S_OK);
  // -1 is how automation writes True.
  EXPECT_EQ(CallGridByName(grid, "IsEditMode", InvokeKind::Method, {}).value.IntValue(), -1);
  // There are no fixed cells, so (1, 1) starts one column and one row in, at 60 and 21. The width
  // of 150 is the sink's answer.
  EXPECT_EQ(host.events.back(), "ShowCustom 9 60 21 150 21");
  CallGridByName(grid, "CurrentPos", InvokeKind::Method, {Variant::I4(0), Variant::I2(0)});
  CallGridByName(grid, "EnterEdit", InvokeKind::Method, {});
  // "zero" was put in at 0, so index 1 is "one" with the data 11.
  EXPECT_EQ(CallGridByName(grid, "ComboListIndex", InvokeKind::PropertyPut, {Variant::I2(1)}).hr, S_OK);
  EXPECT_EQ(CallGridByName(grid, "Text", InvokeKind::PropertyGet, {Variant::I2(0), Variant::I2(0)}).value.TextValue(),
            "one");
  EXPECT_EQ(CallGridByName(grid, "Key", InvokeKind::PropertyGet, {Variant::I2(0), Variant::I2(0)}).value.TextValue(),
            "11");
  CallGridByName(grid, "SelStart", InvokeKind::PropertyPut, {Variant::I2(1)});
  CallGridByName(grid, "SelLength", InvokeKind::PropertyPut, {Variant::I2(2)});
  // Start 1 and length 2 in "one".
  EXPECT_EQ(CallGridByName(grid, "SelText", InvokeKind::PropertyGet, {}).value.TextValue(), "ne");
  EXPECT_EQ(CallGridByName(grid, "ExitEdit", InvokeKind::Method, {}).hr, S_OK);
  // No AfterEdit for either cell: going from the custom cell to the list cell and closing with
  // ExitEdit both end an edit without it.
  EXPECT_EQ(sink->seen, (EventLog{"BeforeEdit 1 1", "BeforeCustom 1 1", "BeforeEdit 0 0", "TextChange 0 0"}));
}

}  // namespace
}  // namespace quel
