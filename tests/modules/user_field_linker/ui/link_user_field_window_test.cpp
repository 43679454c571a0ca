// "Link Categories and User Fields" offscreen: the window over its form on
// a plan with its Gantt chart, typed into and clicked as the user does.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "modules/user_field_linker/ui/frm_link_user_field.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::userfields {
namespace {

// Open starts the form on a task row and moves it into a real window, after which the tests reach
// it through the window only. Typing, clicks and choices go from the widgets to the form and show
// in the lists at once, while the user fields are read back from the plan after closing. The
// window deletes itself on close, so the tests hold it in a QPointer and expect that to become
// null.
class LinkUserFieldWindowTest : public LinkWindowTest {
 protected:
  void SetUp() override {
    TestApp();
    LinkWindowTest::SetUp();
  }
  frmLinkUserField* Open(std::int32_t row) {
    Start(row);
    EXPECT_TRUE(started_);
    auto* window = new frmLinkUserField(std::move(form_));
    window->show();
    return window;
  }
};

TEST_F(LinkUserFieldWindowTest, TheListsFieldsAndCategoryFollowTheUserAndCloseSavesThem) {
  QPointer<frmLinkUserField> window = Open(3);
  EXPECT_EQ(window->windowTitle(), "Link Categories and User Fields");
  EXPECT_EQ(window->Tabs()->tabText(0), "&Selected Task Links");
  EXPECT_EQ(window->TaskBox()->text(), "A300 - Task A300");
  EXPECT_EQ(window->List(0)->topLevelItemCount(), 3);
  EXPECT_EQ(window->List(1)->topLevelItemCount(), 3);
  EXPECT_TRUE(window->List(0)->isColumnHidden(5));
  EXPECT_EQ(window->FieldLabel(1)->text(), "Description");
  EXPECT_EQ(window->Category()->count(), 256);
  // The id is taken now because the window and its form are gone when the saved data is checked.
  const std::string first = window->Form().List(0).LinkId(0);
  QTest::keyClicks(window->Field(2), "crane");
  // Field 2 is shown in column 7, and the row follows the typing without waiting for the box to be
  // left.
  EXPECT_EQ(window->List(0)->topLevelItem(0)->text(7), "crane");
  QTreeWidget* list = window->List(0);
  const QRect second = list->visualItemRect(list->topLevelItem(1));
  // Item views take mouse events on their viewport, and visualItemRect gives its place in those
  // coordinates.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(window->Field(2)->text(), "");
  window->Category()->setCurrentIndex(7);
  // Setting the index in code does not emit activated, which Qt sends only for a user's choice, so
  // the test emits it.
  emit window->Category()->activated(7);
  EXPECT_EQ(GetLong(*FindLinkById(*plan_, window->Form().List(0).LinkId(1)), "LinkCategory"), 7);
  EXPECT_EQ(window->List(0)->topLevelItem(1)->text(4), "7");
  window->grab();
  QTest::mouseClick(window->CloseButton(), Qt::LeftButton);
  // The deletion is not immediate; the wait lets the event loop carry it out.
  QTest::qWait(20);
  EXPECT_TRUE(window.isNull());
  LinkData saved;
  saved.Open(*app_, *plan_);
  EXPECT_EQ(saved.LinkUserField(first, 2), "crane");
}

TEST_F(LinkUserFieldWindowTest, TheAllLinksTabAndTheNextButtonRefillWhatIsShown) {
  QPointer<frmLinkUserField> window = Open(1);
  window->Tabs()->setCurrentIndex(1);
  EXPECT_EQ(window->Form().CurrentTab(), 1);
  window->Tabs()->setCurrentIndex(0);
  QTest::mouseClick(window->NextButton(), Qt::LeftButton);
  EXPECT_EQ(window->TaskBox()->text(), "A200 - Task A200");
  EXPECT_EQ(window->List(0)->topLevelItemCount(), 1);
  window->close();
  QTest::qWait(20);
  EXPECT_TRUE(window.isNull());
  // Nothing was edited, yet closing still writes the plan's link data.
  EXPECT_FALSE(Stored().empty());
}

}  // namespace
}  // namespace quel::userfields
