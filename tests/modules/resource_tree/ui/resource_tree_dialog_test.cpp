// "Resource Tree" under the offscreen platform, over a real plan: the root
// with the basic resources, the users under their parts with their
// pictures, and Close. (A tree without resources: the model's tests.)
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "modules/resource_tree/resource_tree_form.h"
#include "modules/resource_tree/ui/frm_resource_tree.h"
#include "tests/modules/resource_tree/resource_tree_plan_fixture.h"
#include "tests/platform/ui/qt_test_app.h"

namespace quel::restree {
namespace {

class ResourceTreeDialogTest : public ResourceTreePlanTest {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget exists, so this comes ahead of the
    // plan and the dialog.
    TestApp();
    ResourceTreePlanTest::SetUp();
  }
};

TEST_F(ResourceTreeDialogTest, TheRootHoldsTheBasicResourcesOfANewPlanAndTheirUsers) {
  AddResource("A", "Labour");
  const Ref<Dispatch> b = AddResource("B", "Crew");
  AddResource("C", "Steel");
  PutValue(*AddPart(*b, "A"), "Amount", {Variant::R8(2)});
  GetObjectValue(*AddPart(*b, "C"), "RiskAmount", {Variant::I4(-1)});
  ResourceTreeForm form(*app_, *plan_);
  frmResourceTree dialog(form);
  EXPECT_EQ(dialog.windowTitle(), "Resource Tree");
  ASSERT_EQ(dialog.Tree()->topLevelItemCount(), 1);
  const QTreeWidgetItem* root = dialog.Tree()->topLevelItem(0);
  EXPECT_EQ(root->text(0), "Resources");
  // Compared with the model and not with 3, because a new plan brings its own system resources
  // under the root.
  EXPECT_EQ(root->childCount(), static_cast<int>(form.Model().root.children.size()));
  EXPECT_TRUE(root->isExpanded());
}

TEST_F(ResourceTreeDialogTest, TheUsersHangUnderTheirPartsWithTheAmountsPictureAndCloseEndsTheDialog) {
  AddResource("A", "Labour");
  const Ref<Dispatch> b = AddResource("B", "Crew");
  AddResource("C", "Steel");
  PutValue(*AddPart(*b, "A"), "Amount", {Variant::R8(2)});
  // The returned object is dropped. After this call the user row under C shows a " : [" part and
  // the value 2, while the row under A, with a plain amount, shows 1.
  GetObjectValue(*AddPart(*b, "C"), "RiskAmount", {Variant::I4(-1)});
  ResourceTreeForm form(*app_, *plan_);
  frmResourceTree dialog(form);
  // Shown first, since a dialog that was never visible would pass the last check whatever Close
  // does.
  dialog.show();
  // The resources lie below the root item, so the search must be recursive; without that flag just
  // the top level is compared.
  const QList<QTreeWidgetItem*> a = dialog.Tree()->findItems("A - Labour", Qt::MatchExactly | Qt::MatchRecursive);
  const QList<QTreeWidgetItem*> c = dialog.Tree()->findItems("C - Steel", Qt::MatchExactly | Qt::MatchRecursive);
  // Asserted, because the lines below index the lists and would read past an empty one.
  ASSERT_EQ(a.size(), 1);
  ASSERT_EQ(c.size(), 1);
  EXPECT_EQ(a[0]->parent(), dialog.Tree()->topLevelItem(0));
  ASSERT_EQ(a[0]->childCount(), 1);
  EXPECT_EQ(a[0]->child(0)->text(0), "B - Crew(2)");
  // The user role carries the number that goes with the row's picture.
  EXPECT_EQ(a[0]->child(0)->data(0, Qt::UserRole).toInt(), 1);
  ASSERT_EQ(c[0]->childCount(), 1);
  EXPECT_TRUE(c[0]->child(0)->text(0).contains(" : ["));
  EXPECT_EQ(c[0]->child(0)->data(0, Qt::UserRole).toInt(), 2);
  EXPECT_FALSE(c[0]->child(0)->icon(0).isNull());
  dialog.CloseButton()->click();
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
}  // namespace quel::restree
