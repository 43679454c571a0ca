// The list of text boxes and pictures on a real Gantt view: the lines it
// shows, deleting and editing inside the session, Cancel putting every box
// back and OK as one undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/views/barchart/commands/view_undo_test_plan.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/textboxes/free_text_list.h"
#include "views/styles/free_text_item.h"

namespace quel {
namespace {

class FreeTextListTest : public ViewUndoPlanTest {
 protected:
  std::vector<CFreeTextItem>& Items() { return View().Settings().m_freeTextItems; }
  // Front to back: text "a", a picture, text "b", a picture.
  void AddBoxes() {
    for (const char* text : {"a", "", "b", ""}) {
      CFreeTextItem item;
      item.text = text;
      item.isText = *text != '\0' ? 1 : 0;
      Items().push_back(item);
    }
    Plan().SetModifiedFlag(false);
  }
  std::string UndoName() { return UndoText().substr(0, UndoText().find('\t')); }
};

TEST_F(FreeTextListTest, LinesShowTextsAndNumberThePictures) {
  AddBoxes();
  EXPECT_EQ(FreeTextListLines(Items()), (std::vector<std::string>{"a", "picture 1", "b", "picture 2"}));
  EXPECT_TRUE(FreeTextListLines({}).empty());
}

TEST_F(FreeTextListTest, CancelAfterDeletingAndEditingBringsEverythingBack) {
  AddBoxes();
  const std::vector<CFreeTextItem> before = Items();
  {
    FreeTextListSession session(View());
    EXPECT_EQ(session.Delete(1), 1);
    EXPECT_EQ(session.Delete(2), 1);
    EXPECT_TRUE(session.Edit(0, [](CFreeTextItem& item, CViewBarchart&) {
      item.text = "changed";
      return true;
    }));
    EXPECT_EQ(session.Lines(), (std::vector<std::string>{"changed", "b"}));
    session.Finish(false);
  }
  EXPECT_EQ(Items(), before);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_FALSE(Plan().IsModified());
  // Leaving without finishing is Cancel too.
  {
    FreeTextListSession session(View());
    session.Delete(0);
  }
  EXPECT_EQ(Items(), before);
}

TEST_F(FreeTextListTest, OkIsOneStepThatUndoesEveryChange) {
  AddBoxes();
  const std::vector<CFreeTextItem> before = Items();
  FreeTextListSession session(View());
  session.Delete(3);
  EXPECT_EQ(session.Delete(2), 1);
  // A cancelled sheet changes nothing.
  EXPECT_FALSE(session.Edit(0, [](CFreeTextItem& item, CViewBarchart&) {
    item.text = "lost";
    return false;
  }));
  EXPECT_EQ(session.Delete(7), -1);
  session.Finish(true);
  EXPECT_EQ(Items().size(), 2U);
  EXPECT_EQ(Items()[0].text, "a");
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(UndoName(), "Undo edit pictures and text boxes");
  EXPECT_TRUE(Plan().IsModified());
  Plan().OnUndo();
  EXPECT_EQ(Items(), before);
}

}  // namespace
}  // namespace quel
