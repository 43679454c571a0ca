// SubResources and SubResource through late-bound calls on the sample plan:
// the members' rules, amounts and their kinds (constant, escalated,
// distribution), removal, the objects of members and parents that are gone,
// and the parent's cost per unit rolled up from its members.
#include <gtest/gtest.h>

#include <string>

#include "model/records/resource_record.h"
#include "model/resources/sub_resource_profiles.h"
#include "tests/automation/resources/resource_plan_fixture.h"

namespace quel {
namespace {

class SubResourceObjectTest : public ResourcePlanAutomationTest {
 protected:
  void SetUp() override {
    ResourcePlanAutomationTest::SetUp();
    steel_ = Add("steel");
    Add("labour");
    subResources_ = Object(*steel_, "SubResources");
  }
  void TearDown() override {
    steel_ = subResources_ = Ref<Dispatch>();
    ResourcePlanAutomationTest::TearDown();
  }
  Ref<Dispatch> AddMember(const std::string& name) {
    const InvokeResult added = Call(*subResources_, "Add", {Variant::Text(name)});
    EXPECT_EQ(added.hr, S_OK) << name;
    return Ref<Dispatch>(added.value.ObjectValue());
  }
  void SetEscalationDates(int count) {
    ASSERT_EQ(Put(*resources_, "EscalationDateCount", Variant::I4(count)).hr, S_OK);
    for (int d = 1; d <= count; ++d)
      ASSERT_EQ(PutWith(*resources_, "EscalationDate", {Variant::I4(d), Variant::Date(DateOf(100 * d))}).hr, S_OK);
  }
  InvokeResult PutEscalation(Dispatch& member, int period, double value) {
    return PutWith(member, "EscalationData", {Variant::I4(period), Variant::R8(value)});
  }
  const CSubResourceEntry& Entry(int position = 0) {
    return Record("STEEL").SubResources[static_cast<std::size_t>(position)];
  }

  Ref<Dispatch> steel_;
  Ref<Dispatch> subResources_;
};

TEST_F(SubResourceObjectTest, ANewMemberIsConstantOneAndKeyedByItsName) {
  const Ref<Dispatch> labour = AddMember("labour");
  EXPECT_EQ(Get(*labour, "AmountType").value, Variant::I4(0));
  EXPECT_EQ(Get(*labour, "Amount").value, Variant::R8(1));
  EXPECT_EQ(Get(*subResources_, "Count").value, Variant::I4(1));
  EXPECT_EQ(Get(*subResources_, "Item", {Variant::Text("LABOUR")}).value.ObjectValue(), labour.Get());
  EXPECT_EQ(Get(*subResources_, "Item", {Variant::Text("labour")}).hr, MakeInterfaceError(5000));
  EXPECT_EQ(Get(*Object(*labour, "Resource"), "Name").value, Variant::Text("LABOUR"));
  EXPECT_EQ(Entry().Resource, IndexOf("LABOUR"));
  EXPECT_TRUE(Document().IsModified());
  EXPECT_EQ(Get(*Object(*steel_, "SubResources"), "Count").value, Variant::I4(1)) << "a new list sees it";
}

TEST_F(SubResourceObjectTest, MembersMustBeResourcesOutsideALoopAndListedOnce) {
  Add("crew");
  AddMember("LABOUR");
  ASSERT_EQ(Call(*Object(*Object(*resources_, "Item", {Variant::Text("CREW")}), "SubResources"), "Add",
                 {Variant::Text("steel")})
                .hr,
            S_OK);
  const struct {
    const char* name;
    int number;
    const char* text;
  } refused[] = {
      {"steel", 5765, "Error - Resource loop detected."},
      {"crew", 5765, "Error - Resource loop detected."},
      {"labour", 5767, "Error - This sub resource has already been assigned."},
      {"nobody", 5762, "Error - The resource name is not valid."},
  };
  for (const auto& c : refused) {
    const InvokeResult added = Call(*subResources_, "Add", {Variant::Text(c.name)});
    EXPECT_EQ(added.hr, MakeInterfaceError(c.number)) << c.name;
    ASSERT_TRUE(added.error) << c.name;
    EXPECT_EQ(added.error->description, c.text) << c.name;
  }
  EXPECT_EQ(Record("STEEL").SubResourceCount(), 1) << "nothing added by a refusal";
  EXPECT_EQ(Get(*subResources_, "Count").value, Variant::I4(1));
}

TEST_F(SubResourceObjectTest, A251stMemberIsRefusedBeforeItsNameIsLookedAt) {
  const int labour = IndexOf("LABOUR");
  for (int i = 0; i < 250; ++i) Document().AddSubResource(IndexOf("STEEL"), labour, 1.0, kSubResourceConstant);
  const InvokeResult full = Call(*subResources_, "Add", {Variant::Text("nobody")});
  EXPECT_EQ(full.hr, MakeInterfaceError(5764));
  ASSERT_TRUE(full.error);
  EXPECT_EQ(full.error->description, "Error - You cannot add any more sub resources.");
}

TEST_F(SubResourceObjectTest, AmountTypeTakesOnlyConstantAndSaysWhereTheOthersAreSet) {
  const Ref<Dispatch> labour = AddMember("labour");
  const InvokeResult escalated = Put(*labour, "AmountType", Variant::I4(1));
  EXPECT_EQ(escalated.hr, MakeInterfaceError(5830));
  ASSERT_TRUE(escalated.error);
  EXPECT_EQ(escalated.error->description,
            "Error - This value can only be used to set the subresource amount to constant.\n"
            "To set to Escalated - use the EscalationData method.\n"
            "To set to Distribution - use the RiskAmount method.");
  EXPECT_EQ(Put(*labour, "AmountType", Variant::I4(2)).hr, MakeInterfaceError(5830));
  EXPECT_EQ(Put(*labour, "AmountType", Variant::I4(3)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*labour, "AmountType", Variant::Text("constant")).hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(Entry().Code, kSubResourceConstant);
}

TEST_F(SubResourceObjectTest, EscalationDataMakesTheAmountEscalatedAndConstantGivesTheAmountBack) {
  const Ref<Dispatch> labour = AddMember("labour");
  ASSERT_EQ(Put(*labour, "Amount", Variant::R8(2)).hr, S_OK);
  const InvokeResult none = PutEscalation(*labour, 1, 5);
  EXPECT_EQ(none.hr, MakeInterfaceError(5829)) << "no escalation count was ever set";
  ASSERT_TRUE(none.error);
  EXPECT_EQ(none.error->description, "Error - There are no escalation dates.");
  const InvokeResult constant = Get(*labour, "EscalationData", {Variant::I4(1)});
  EXPECT_EQ(constant.hr, MakeInterfaceError(5001)) << "no period 1 yet";

  SetEscalationDates(2);
  const InvokeResult notEscalated = Get(*labour, "EscalationData", {Variant::I4(1)});
  EXPECT_EQ(notEscalated.hr, MakeInterfaceError(5828));
  ASSERT_TRUE(notEscalated.error);
  EXPECT_EQ(notEscalated.error->description, "Error - Sub SubResource does not contain escalation data.");

  Document().SetModifiedFlag(false);
  ASSERT_EQ(PutEscalation(*labour, 2, 5).hr, S_OK);
  EXPECT_TRUE(Document().IsModified()) << "a closing plan keeps the value";
  EXPECT_EQ(Get(*labour, "AmountType").value, Variant::I4(1));
  EXPECT_EQ(Get(*labour, "EscalationData", {Variant::I4(1)}).value, Variant::R8(2)) << "the constant amount";
  EXPECT_EQ(Get(*labour, "EscalationData", {Variant::I4(2)}).value, Variant::R8(5));
  EXPECT_EQ(Get(*labour, "EscalationData", {Variant::I4(3)}).value, Variant::R8(2));
  for (const int period : {0, 4}) {
    EXPECT_EQ(PutEscalation(*labour, period, 1).hr, MakeInterfaceError(5001)) << period;
    EXPECT_EQ(Get(*labour, "EscalationData", {Variant::I4(period)}).hr, MakeInterfaceError(5001)) << period;
  }
  ASSERT_EQ(PutEscalation(*labour, 1, 7).hr, S_OK);
  EXPECT_EQ(Get(*labour, "Amount").value, Variant::R8(7)) << "an escalated amount reads its first period";

  ASSERT_EQ(Put(*labour, "AmountType", Variant::I4(0)).hr, S_OK);
  EXPECT_EQ(Get(*labour, "AmountType").value, Variant::I4(0));
  EXPECT_EQ(Get(*labour, "Amount").value, Variant::R8(2)) << "the constant amount it had before";
  EXPECT_EQ(Document().GetProfiles().GetRowCount(), 0);
}

TEST_F(SubResourceObjectTest, ACountOfNoDatesIsOnePeriodAndANewCountMakesAmountsConstant) {
  const Ref<Dispatch> labour = AddMember("labour");
  ASSERT_EQ(Put(*resources_, "EscalationDateCount", Variant::I4(0)).hr, S_OK);
  EXPECT_EQ(PutEscalation(*labour, 1, 3).hr, S_OK);
  EXPECT_EQ(PutEscalation(*labour, 2, 3).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Get(*labour, "AmountType").value, Variant::I4(1));

  SetEscalationDates(1);
  EXPECT_EQ(Get(*labour, "AmountType").value, Variant::I4(0)) << "a new count turns it back";
  EXPECT_EQ(Get(*labour, "Amount").value, Variant::R8(1));
  EXPECT_EQ(Document().GetProfiles().GetRowCount(), 0);
}

TEST_F(SubResourceObjectTest, RiskAmountMakesAndDeletesTheQuantityRisk) {
  const Ref<Dispatch> labour = AddMember("labour");
  SetEscalationDates(1);
  ASSERT_EQ(PutEscalation(*labour, 2, 4).hr, S_OK);
  const int risks = RiskCount();

  const InvokeResult plain = Call(*labour, "RiskAmount");
  EXPECT_EQ(plain.hr, S_OK);
  EXPECT_EQ(plain.value.ObjectValue(), nullptr) << "no risk yet: Nothing";
  // The risk is made and its object handed out.
  EXPECT_NE(Call(*labour, "RiskAmount", {Variant::I4(-1)}).value.ObjectValue(), nullptr);
  EXPECT_EQ(RiskCount(), risks + 1);
  EXPECT_EQ(Get(*labour, "AmountType").value, Variant::I4(2));
  EXPECT_EQ(Document().GetProfiles().GetRowCount(), 0) << "the escalation went first";
  const int code = Entry().Code;
  EXPECT_EQ(Call(*labour, "RiskAmount", {Variant::I4(-1)}).hr, S_OK);
  EXPECT_EQ(Entry().Code, code) << "a second call keeps the same risk";

  Document().SetRiskRunning(true);
  EXPECT_EQ(Call(*labour, "RiskAmount", {Variant::I4(1)}).hr, MakeInterfaceError(5005));
  EXPECT_NE(Call(*labour, "RiskAmount").value.ObjectValue(), nullptr) << "looking is allowed";
  Document().SetRiskRunning(false);

  const InvokeResult deleted = Call(*labour, "RiskAmount", {Variant::I4(1)});
  EXPECT_EQ(deleted.hr, S_OK);
  EXPECT_EQ(deleted.value.ObjectValue(), nullptr);
  EXPECT_EQ(RiskCount(), risks);
  EXPECT_EQ(Get(*labour, "AmountType").value, Variant::I4(0));
}

TEST_F(SubResourceObjectTest, RemoveTakesTheMemberWithItsRiskAndMarksThePlan) {
  const Ref<Dispatch> labour = AddMember("labour");
  EXPECT_EQ(Call(*labour, "RiskAmount", {Variant::I4(-1)}).hr, S_OK);
  const int risks = RiskCount();
  const Ref<Dispatch> older = Object(*steel_, "SubResources");
  const Ref<Dispatch> same = Object(*older, "Item", {Variant::Text("LABOUR")});

  Document().SetModifiedFlag(false);
  ASSERT_EQ(Call(*subResources_, "Remove", {Variant::Text("LABOUR")}).hr, S_OK);
  EXPECT_TRUE(Document().IsModified()) << "a closing plan must not keep the member";
  EXPECT_EQ(Get(*subResources_, "Count").value, Variant::I4(0));
  EXPECT_EQ(Get(*older, "Count").value, Variant::I4(1)) << "an older list is a snapshot";
  EXPECT_EQ(Record("STEEL").SubResourceCount(), 0);
  EXPECT_EQ(RiskCount(), risks - 1);

  const InvokeResult gone = Get(*same, "Amount");
  EXPECT_EQ(gone.hr, MakeInterfaceError(5800));
  ASSERT_TRUE(gone.error);
  EXPECT_EQ(gone.error->description, "Error - This resource is no longer valid.");
  EXPECT_EQ(Call(*older, "Remove", {Variant::Text("LABOUR")}).hr, MakeInterfaceError(5766));
  EXPECT_EQ(Call(*subResources_, "Remove", {Variant::Text("LABOUR")}).hr, MakeInterfaceError(5000));
}

TEST_F(SubResourceObjectTest, ObjectsOfARemovedParentOrRenamedMemberAreNoLongerValid) {
  const Ref<Dispatch> labour = AddMember("labour");
  ASSERT_EQ(Put(*Object(*resources_, "Item", {Variant::Text("LABOUR")}), "Name", Variant::Text("crew")).hr, S_OK);
  EXPECT_EQ(Get(*labour, "Amount").hr, MakeInterfaceError(5800)) << "the member has a new name";
  EXPECT_EQ(Get(*Object(*steel_, "SubResources"), "Item", {Variant::Text("CREW")}).hr, S_OK);

  ASSERT_EQ(Call(*resources_, "Remove", {Variant::Text("STEEL")}).hr, S_OK);
  const InvokeResult parentGone = Get(*subResources_, "Count");
  EXPECT_EQ(parentGone.hr, MakeInterfaceError(5840));
  ASSERT_TRUE(parentGone.error);
  EXPECT_EQ(parentGone.error->description, "Error - This resource is no longer valid.");
}

TEST_F(SubResourceObjectTest, TheParentsCostPerUnitIsRolledUpFromItsMembers) {
  Record("LABOUR").Cost = 220;
  const Ref<Dispatch> labour = AddMember("labour");
  EXPECT_EQ(Get(*steel_, "Cost").value, Variant::R8(220));
  ASSERT_EQ(Put(*labour, "Amount", Variant::R8(2)).hr, S_OK);
  EXPECT_EQ(Get(*steel_, "Cost").value, Variant::R8(440));
  EXPECT_EQ(Record("STEEL").UnitCost, 440);
}

TEST_F(SubResourceObjectTest, DuringARiskAnalysisAddAndRemoveAreRefused) {
  const Ref<Dispatch> labour = AddMember("labour");
  Document().SetRiskRunning(true);
  Add("crane");
  EXPECT_EQ(Call(*subResources_, "Add", {Variant::Text("crane")}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*subResources_, "Remove", {Variant::Text("LABOUR")}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Put(*labour, "Amount", Variant::R8(3)).hr, S_OK);
  Document().SetRiskRunning(false);
}

}  // namespace
}  // namespace quel
