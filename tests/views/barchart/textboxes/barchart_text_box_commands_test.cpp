// Insert Text Box, the selected box's properties and restacking on a real
// Gantt view: the new box's place and undo step, OK as one step and Cancel
// as none, and the list order with its modified mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/undo/undo_list.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/textboxes/barchart_text_box_commands.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

class BarchartTextBoxCommandsTest : public ViewUndoPlanTest {
 protected:
  std::vector<CFreeTextItem>& Items() { return View().Settings().m_freeTextItems; }
  // Three boxes, front to back "a", "b", "c".
  void AddThreeBoxes() {
    for (const char* text : {"c", "b", "a"}) {
      ASSERT_TRUE(InsertTextBoxOnBarchart(View()));
      Items().front().text = text;
    }
    Plan().SetModifiedFlag(false);
  }
  std::string Order() {
    std::string order;
    for (const CFreeTextItem& item : Items()) order += item.text;
    return order;
  }
  std::string UndoName() { return UndoText().substr(0, UndoText().find('\t')); }
};

TEST_F(BarchartTextBoxCommandsTest, InsertPlacesTheDefaultBoxAtTheFrontAsOneStep) {
  View().Settings().m_firstVisibleTime = 12;
  ASSERT_TRUE(InsertTextBoxOnBarchart(View()));
  ASSERT_EQ(Items().size(), 1U);
  const CFreeTextItem& item = Items().front();
  EXPECT_EQ(item.text, "right click to edit");
  EXPECT_EQ(item.timePos, 65);
  EXPECT_EQ(item.rowPos, 10);
  EXPECT_EQ((std::vector{item.extentLeft, item.extentTop, item.extentRight, item.extentBottom}),
            (std::vector{0, 0, 100, 50}));
  EXPECT_EQ(View().SelectedFreeText(), 0);
  EXPECT_TRUE(Plan().IsModified());
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(UndoName(), "Undo add text box");
  Plan().OnUndo();
  EXPECT_TRUE(Items().empty());
  Plan().OnRedo();
  ASSERT_EQ(Items().size(), 1U);
  EXPECT_EQ(Items().front().timePos, 65);
}

TEST_F(BarchartTextBoxCommandsTest, RestackingMovesTheSelectedBoxAndMarksThePlan) {
  struct Case {
    int selected;
    bool toFront;
    const char* order;
    bool moved;
  };
  for (const Case& c : {Case{1, true, "bac", true}, Case{1, false, "acb", true}, Case{0, true, "abc", false},
                        Case{2, false, "abc", false}, Case{2, true, "cab", true}}) {
    Items().clear();
    AddThreeBoxes();
    const int steps = UndoCount();
    View().SelectFreeText(c.selected);
    const bool moved = c.toFront ? BringSelectedFreeTextToFront(View()) : SendSelectedFreeTextToBack(View());
    EXPECT_EQ(moved, c.moved) << c.order;
    EXPECT_EQ(Order(), c.order);
    // The moved box stays selected.
    EXPECT_EQ(Items()[static_cast<std::size_t>(View().SelectedFreeText())].text, std::string(1, c.order[c.toFront ? 0 : 2]));
    EXPECT_EQ(Plan().IsModified(), c.moved) << c.order;
    EXPECT_EQ(UndoCount(), steps) << c.order;
  }
}

TEST_F(BarchartTextBoxCommandsTest, PropertiesOkIsOneStepAndCancelLeavesNothing) {
  AddThreeBoxes();
  const int steps = UndoCount();
  View().SelectFreeText(1);
  int shown = 0;
  EXPECT_FALSE(EditSelectedFreeText(View(), [&shown](CFreeTextItem& item, CViewBarchart&) {
    ++shown;
    item.text = "dropped";
    return false;
  }));
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Order(), "abc");
  EXPECT_EQ(UndoCount(), steps);
  EXPECT_FALSE(Plan().IsModified());

  ASSERT_TRUE(EditSelectedFreeText(View(), [](CFreeTextItem& item, CViewBarchart&) {
    item.text = "B";
    item.marginLeft = 9;
    return true;
  }));
  EXPECT_EQ(Order(), "aBc");
  EXPECT_EQ(Items()[1].marginLeft, 9);
  EXPECT_EQ(UndoCount(), steps + 1);
  EXPECT_EQ(UndoName(), "Undo modify text box");
  EXPECT_TRUE(Plan().IsModified());
  Plan().OnUndo();
  EXPECT_EQ(Order(), "abc");
  EXPECT_EQ(Items()[1].marginLeft, 2);
}

TEST_F(BarchartTextBoxCommandsTest, CommandsNeedASelectedBox) {
  CommandTarget target;
  int shown = 0;
  RegisterBarchartTextBoxCommands(target, [this] { return &View(); }, [&shown](CFreeTextItem&, CViewBarchart&) {
    ++shown;
    return true;
  });
  const auto enabled = [&target](int id) {
    CommandState state(id);
    state.enabled = false;
    target.RunUpdate(state);
    return state.enabled;
  };
  for (const int id : {kTextBoxPropertiesCommand, kSendToBackCommand, kBringToFrontCommand})
    EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(kInsertTextBoxCommand));
  ASSERT_TRUE(target.RunCommand(kInsertTextBoxCommand));
  for (const int id : {kTextBoxPropertiesCommand, kSendToBackCommand, kBringToFrontCommand})
    EXPECT_TRUE(enabled(id)) << id;
  ASSERT_TRUE(target.RunCommand(kTextBoxPropertiesCommand));
  EXPECT_EQ(shown, 1);
  Plan().SetRiskRunning(true);
  EXPECT_FALSE(enabled(kInsertTextBoxCommand));
  Plan().SetRiskRunning(false);
}

}  // namespace
}  // namespace quel
