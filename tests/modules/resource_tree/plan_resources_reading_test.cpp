// The resource tree over a real plan: constant, distributed and escalated
// amounts in the user's number and date forms.
#include <gtest/gtest.h>

#include "core/text/user_locale.h"
#include "modules/resource_tree/plan_resources_reading.h"
#include "modules/resource_tree/resource_tree_form.h"
#include "tests/modules/resource_tree/resource_tree_plan_fixture.h"

namespace quel::restree {
namespace {

// Reads resources from a real plan and checks the labels and pictures the tree gives them. The
// fixture makes B from two units of A and a distributed amount of C, so B should appear under both
// and not under the root. One test goes through the form, another calls ReadPlanResources and
// BuildResourceTree itself in order to pass its own locale. The remaining ones check the date text
// alone and a plan whose tree outgrows the node limit.
class PlanResourcesReadingTest : public ResourceTreePlanTest {
 protected:
  void SetUp() override {
    ResourceTreePlanTest::SetUp();
    AddResource("A", "Labour");
    const Ref<Dispatch> b = AddResource("B", "Crew");
    AddResource("C", "Steel");
    PutValue(*AddPart(*b, "A"), "Amount", {Variant::R8(2)});
    // Kept so that the test can compare the label with the function text the distribution itself
    // reports.
    distribution_ = GetObjectValue(*AddPart(*b, "C"), "RiskAmount", {Variant::I4(-1)});
  }
  void TearDown() override {
    // Released before the base fixture is torn down, as it belongs to the plan.
    distribution_ = Ref<Dispatch>();
    ResourceTreePlanTest::TearDown();
  }
  Ref<Dispatch> distribution_;
};

TEST_F(PlanResourcesReadingTest, ConstantAndDistributedAmountsReadAsTheTreeShowsThem) {
  ResourceTreeForm form(*app_, *plan_);
  const ResourceTreeModel& tree = form.Model();
  const ResourceTreeNode* a = BasicNode(tree, "A - Labour");
  const ResourceTreeNode* c = BasicNode(tree, "C - Steel");
  ASSERT_TRUE(a && c);
  EXPECT_EQ(BasicNode(tree, "B - Crew"), nullptr) << "made of others: never under the root";
  ASSERT_EQ(a->children.size(), 1u);
  EXPECT_EQ(a->children[0].text, "B - Crew(2)");
  EXPECT_EQ(a->children[0].picture, NodePicture::Plain);
  ASSERT_EQ(c->children.size(), 1u);
  const ResourceTreeNode& distributed = c->children[0];
  const std::string function = GetText(*distribution_, "RiskFunction");
  EXPECT_FALSE(function.empty());
  // If the label had no " : [", find would give npos and substr would throw, which also fails the
  // test.
  EXPECT_EQ(distributed.text.substr(distributed.text.find(" : [")), " : [" + function + "]");
  EXPECT_EQ(distributed.picture, NodePicture::Distribution);
  EXPECT_TRUE(prompt_.Shown().empty());
}

TEST_F(PlanResourcesReadingTest, AnEscalatedAmountListsEachDateWithItsValueInTheUsersForms) {
  // The indices 1 and 2 below stand for these dates: 1.5 goes with 1 January 2026 and 3 with 1
  // February.
  TwoEscalationDates();
  const Ref<Dispatch> d = AddResource("D", "Fuel");
  const Ref<Dispatch> part = AddPart(*d, "A");
  PutValue(*part, "EscalationData", {Variant::I4(1), Variant::R8(1.5)});
  PutValue(*part, "EscalationData", {Variant::I4(2), Variant::R8(3)});
  // The decimal symbol is set here and the date order on the object below; the suffix has to show
  // both, as 1,5 and with the month first.
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  UserLocale locale;
  locale.dateOrder = UserLocale::DateOrder::MonthDayYear;
  const std::vector<PlanResource> read = ReadPlanResources(*plan_, locale);
  ASSERT_FALSE(read.empty());
  // D was added last, so it is the last one read.
  const PlanResource& fuel = read.back();
  EXPECT_EQ(fuel.name, "D");
  ASSERT_EQ(fuel.parts.size(), 1u);
  EXPECT_EQ(fuel.parts[0].amountType, kEscalatedAmount);
  EXPECT_EQ(fuel.parts[0].suffix, " : [01/01/2026=1,5;02/01/2026=3]");
  const auto tree = BuildResourceTree(read);
  const ResourceTreeNode* a = BasicNode(tree, "A - Labour");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->children.back().picture, NodePicture::Escalated);
}

TEST(EscalationDateTextTest, TheDateInTheLocalesOrder) {
  UserLocale locale;
  // 46054 is 1 February 2026 counted in days from 30 December 1899. The fraction .75 is the time,
  // 18:00, and is left out of the text.
  EXPECT_EQ(EscalationDateText(46054.75, locale), "01/02/2026");
  locale.dateOrder = UserLocale::DateOrder::YearMonthDay;
  EXPECT_EQ(EscalationDateText(46054, locale), "2026/02/01");
}

}  // namespace
}  // namespace quel::restree

namespace quel::restree {
namespace {

TEST_F(ResourceTreePlanTest, ATreeBeyondTheLimitIsCutAndSaidSoOnce) {
  // Layers of two resources, each made of both of the layer below.
  for (const char* side : {"A", "B"}) AddResource(std::string("L0") + side, "");
  // Each layer has twice the nodes of the one below: 2, 4, 8 and so on up to 16,384 for the
  // fourteenth. With the root that makes 32,767, well over the limit of 10,000.
  for (int layer = 1; layer < 14; ++layer)
    for (const char* side : {"A", "B"}) {
      const Ref<Dispatch> resource = AddResource("L" + std::to_string(layer) + side, "");
      for (const char* part : {"A", "B"}) AddPart(*resource, "L" + std::to_string(layer - 1) + part);
    }
  ResourceTreeForm form(*app_, *plan_);
  EXPECT_TRUE(form.Model().truncated);
  EXPECT_EQ(form.Model().nodeCount, kMaxResourceTreeNodes);
  // Many branches are cut, yet the user is told once.
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text,
            "The resource tree is too large to show in full: only its first 10,000 entries are shown.");
  EXPECT_EQ(prompt_.Shown()[0].caption, "Resource Tree");
}

}  // namespace
}  // namespace quel::restree
