// The user field linker's two link lists over a plan's real links: the
// rows of a selected task and of the plan, the fields under their titles,
// and sorting by a column title.
#include <gtest/gtest.h>

#include "modules/user_field_linker/link_lists.h"
#include "tests/modules/user_field_linker/link_plan_fixture.h"

namespace quel::userfields {
namespace {

// Gives both lists a plan with four links. The base set-up has to run first because it provides
// the plan. The link from A100 to A200 gets category 10 and the others stay at 0, which the
// sorting test builds on.
class LinkListsTest : public LinkPlanTest {
 protected:
  void SetUp() override {
    LinkPlanTest::SetUp();
    AddLinkedTasks();
    PutValue(*Link("A100", "A200", 2), "LinkCategory", {Variant::I4(10)});
    data_.Open(*app_, *plan_);
  }
  // The cells of one column from top to bottom in the list's present order, so a comparison checks
  // the order of the rows too.
  static std::vector<std::string> Column(const LinkList& list, std::size_t column) {
    std::vector<std::string> cells;
    for (const auto& row : list.Rows()) cells.push_back(row[column]);
    return cells;
  }
  LinkData data_;
  LinkList list_;
};

TEST_F(LinkListsTest, ASelectedTaskListsItsPredecessorsThenItsSuccessors) {
  // Six fixed columns come first, numbered 0 to 5, then the five titled fields. Field n therefore
  // stands in column 5 + n: field 4 is column 9, under the fourth title, "Text 3".
  data_.SetLinkUserField("A300[ff]A400", 4, "crane");
  PopulateLinksList(list_, Task("A300").Get(), data_);
  ASSERT_EQ(list_.Columns().size(), 11u);
  EXPECT_EQ(list_.Columns()[0].title, "Direction");
  EXPECT_EQ(list_.Columns()[5].title, "LinkId");
  // Width 0 hides the column, but its cells still carry the id by which a row is found again.
  EXPECT_EQ(list_.Columns()[5].width, 0);
  EXPECT_EQ(list_.Columns()[9].title, "Text 3");
  EXPECT_EQ(Column(list_, 0), (std::vector<std::string>{"Preceding", "Preceding", "Succeeding"}));
  EXPECT_EQ(list_.Rows()[0],
            (std::vector<std::string>{"Preceding", "A100 - Task A100", "fs", "No", "0", "A100[fs]A300", "", "", "", "", ""}));
  EXPECT_EQ(list_.Rows()[2][1], "A400 - Task A400");
  EXPECT_EQ(list_.Rows()[2][9], "crane");
  // Without a selected task the list is emptied completely, columns included.
  PopulateLinksList(list_, nullptr, data_);
  EXPECT_TRUE(list_.Columns().empty());
  EXPECT_TRUE(list_.Rows().empty());
}

TEST_F(LinkListsTest, EveryLinkOfThePlanIsListedOnceFromItsPredecessor) {
  PopulateAllLinksList(list_, *plan_, data_);
  EXPECT_EQ(list_.Columns()[0].title, "Preceding");
  EXPECT_EQ(list_.Columns()[1].title, "Succeeding");
  // A link is listed under the task it starts from, so it does not appear again at its other end.
  // A100's two links come first, in the order its own list gives them.
  EXPECT_EQ(Column(list_, 5),
            (std::vector<std::string>{"A100[fs]A300", "A100[fs]A200", "A200[ss]A300", "A300[ff]A400"}));
  EXPECT_EQ(list_.RowOf("A200[ss]A300"), 2);
  // An id that is not listed gives -1.
  EXPECT_EQ(list_.RowOf("A9[ss]A300"), -1);
}

TEST_F(LinkListsTest, TitleClicksSortAsTextAndTurnTheDirectionEveryTime) {
  PopulateAllLinksList(list_, *plan_, data_);
  list_.SortBy(LinkList::kCategoryColumn);
  // The starting direction is read and not assumed, and the later checks are worked out from it.
  const bool first = list_.Ascending();
  EXPECT_EQ(Column(list_, 4).front(), first ? "0" : "10");
  list_.SortBy(LinkList::kCategoryColumn);
  EXPECT_NE(list_.Ascending(), first);
  EXPECT_EQ(Column(list_, 4).front(), first ? "10" : "0");
  // Choosing another column turns the direction as well; it does not start again at ascending.
  // After three clicks it is back at the first one.
  list_.SortBy(2);
  EXPECT_EQ(list_.Ascending(), first);
  // The sort stays through a fill: "10" sorts before "2" as text.
  PutValue(*FindLinkById(*plan_, "A300[ff]A400"), "LinkCategory", {Variant::I4(2)});
  // The fourth click turns it once more, and the fill that follows must keep both column and
  // direction. The categories are now 0, 0, 10 and 2.
  list_.SortBy(LinkList::kCategoryColumn);
  PopulateAllLinksList(list_, *plan_, data_);
  const std::vector<std::string> categories = Column(list_, 4);
  if (list_.Ascending())
    EXPECT_EQ(categories, (std::vector<std::string>{"0", "0", "10", "2"}));
  else
    EXPECT_EQ(categories, (std::vector<std::string>{"2", "10", "0", "0"}));
}

}  // namespace
}  // namespace quel::userfields
