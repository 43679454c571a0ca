// PlanUserFields through late-bound calls on the sample plan of the
// headless host: every kind's first and last slot and the slots just
// outside, for gets and puts; flags and dates as clients read them; the
// descriptions in their own slots; and the Plan Information dialog's engine
// reading what automation wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "document/plan_services/plan_information.h"
#include "platform/automation/result_codes.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {
namespace {

// Drives the plan's UserFields object by member name and checks each result against the document
// underneath. The fixture fetches the object from the sample plan, and its helpers turn a slot, or
// a kind and a slot, into the argument list of a get or put. A table with one row per kind lets
// the same loops run over text, numbers, dates and flags. Automation counts slots from 1 while the
// document counts from 0, so slot 30 is looked up as index 29.
class PlanUserFieldsObjectTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    fields_ = Object(*plan_, "UserFields");
    // Starts each test from an unmodified plan, so a set flag later comes from the test's own
    // puts.
    Document().SetModifiedFlag(false);
  }
  void TearDown() override {
    // The object is let go before the base fixture takes down what it set up.
    fields_ = Ref<Dispatch>();
    SamplePlanAutomationTest::TearDown();
  }
  InvokeResult ReadSlot(const std::string& member, int item) { return Get(*fields_, member, {Variant::I4(item)}); }
  // The slot number goes first and the new value last, the order of arguments in an indexed
  // property put.
  InvokeResult WriteSlot(const std::string& member, int item, Variant value) {
    return PutWith(*fields_, member, {Variant::I4(item), std::move(value)});
  }
  // The kind is the zero-based row of UserSlotKinds, 0 for Text up to 5 for Flags, while the item
  // counts from 1.
  InvokeResult ReadDescription(int kind, int item) {
    return Get(*fields_, "FieldDescription", {Variant::I4(kind), Variant::I4(item)});
  }
  InvokeResult WriteDescription(int kind, int item, const std::string& text) {
    return PutWith(*fields_, "FieldDescription", {Variant::I4(kind), Variant::I4(item), Variant::Text(text)});
  }

  Ref<Dispatch> fields_;
};

struct UserSlotKind {
  const char* member;
  // Also the highest valid slot number, since slots count from 1.
  int slots;
  // A value the kind accepts; its variant type also picks the comparison in the round trip test.
  Variant value;
};

const std::vector<UserSlotKind>& UserSlotKinds() {
  static const std::vector<UserSlotKind> kinds = {
      {"Text", 30, Variant::Text("Rev B")},
      {"Integers", 15, Variant::I4(-42)},
      {"Decimals", 15, Variant::R8(2.75)},
      {"StartDates", 15, Variant::Date(OleDateTime(2024, 3, 5, 0, 0, 0).GetValue())},
      {"FinishDates", 15, Variant::Date(OleDateTime(2024, 3, 8, 0, 0, 0).GetValue())},
      {"Flags", 30, Variant::Bool(true)},
  };
  return kinds;
}

TEST_F(PlanUserFieldsObjectTest, EverySlotOfEachKindHoldsItsValue) {
  for (const UserSlotKind& kind : UserSlotKinds()) {
    // Both ends of the range, for example 1 and 30 for Text or 1 and 15 for Integers.
    for (const int item : {1, kind.slots}) {
      ASSERT_EQ(WriteSlot(kind.member, item, kind.value).hr, S_OK) << kind.member << " " << item;
      const Variant got = ReadSlot(kind.member, item).value;
      // The sample's type chooses the accessor; dates and decimals are compared as doubles.
      if (kind.value.Type() == VT_BSTR)
        EXPECT_EQ(got.TextValue(), kind.value.TextValue()) << kind.member;
      else if (kind.value.Type() == VT_BOOL || kind.value.Type() == VT_I4)
        EXPECT_EQ(got.IntValue(), kind.value.IntValue()) << kind.member;
      else
        EXPECT_DOUBLE_EQ(got.RealValue(), kind.value.RealValue()) << kind.member;
    }
  }
  EXPECT_TRUE(Document().IsModified());
  // Slot 30 of Text and slot 15 of Integers, the last ones the loop wrote, are indexes 29 and 14
  // here.
  EXPECT_EQ(Document().GetPlanUserText(29), "Rev B");
  EXPECT_EQ(Document().GetPlanUserInt(14), -42);
  EXPECT_EQ(Document().GetPlanUserFlag(0), 1);
}

TEST_F(PlanUserFieldsObjectTest, SlotsOutsideTheKindFailForGetAndPut) {
  for (const UserSlotKind& kind : UserSlotKinds()) {
    // For Integers these are 0, 16 and -1.
    for (const int item : {0, kind.slots + 1, -1}) {
      EXPECT_EQ(ReadSlot(kind.member, item).hr, MakeInterfaceError(5001)) << kind.member << " " << item;
      // The value itself suits the kind, so the slot number is the one reason left for a refusal.
      const InvokeResult put = WriteSlot(kind.member, item, kind.value);
      EXPECT_EQ(put.hr, MakeInterfaceError(5001)) << kind.member << " " << item;
      ASSERT_TRUE(put.error.has_value());
      EXPECT_EQ(put.error->description, "Error - Value is out of range.");
    }
  }
  EXPECT_FALSE(Document().IsModified()) << "a refused put changes nothing";
  // A valid slot with text that is no number or date fails on the type, not with the range error.
  EXPECT_EQ(WriteSlot("Integers", 1, Variant::Text("many")).hr, DISP_E_TYPEMISMATCH);
  EXPECT_EQ(WriteSlot("StartDates", 1, Variant::Text("soon")).hr, DISP_E_TYPEMISMATCH);
}

TEST_F(PlanUserFieldsObjectTest, FlagsReadTrueForAnyNonZeroValue) {
  // 5 is stored as 1 and read back as -1, which is VARIANT_TRUE.
  ASSERT_EQ(WriteSlot("Flags", 1, Variant::I4(5)).hr, S_OK);
  EXPECT_EQ(ReadSlot("Flags", 1).value.IntValue(), -1);
  EXPECT_EQ(Document().GetPlanUserFlag(0), 1) << "the plan keeps 1";
  ASSERT_EQ(WriteSlot("Flags", 1, Variant::I4(0)).hr, S_OK);
  EXPECT_EQ(ReadSlot("Flags", 1).value.IntValue(), 0);
}

TEST_F(PlanUserFieldsObjectTest, DatesKeepTheirDayOnly) {
  // 14:30 adds about 0.604 to the day number, and floor takes that fraction off again.
  const double afternoon = OleDateTime(2024, 3, 5, 14, 30, 0).GetValue();
  ASSERT_EQ(WriteSlot("StartDates", 2, Variant::Date(afternoon)).hr, S_OK);
  EXPECT_DOUBLE_EQ(ReadSlot("StartDates", 2).value.RealValue(), std::floor(afternoon));
  ASSERT_EQ(WriteSlot("FinishDates", 2, Variant::Date(afternoon)).hr, S_OK);
  EXPECT_DOUBLE_EQ(ReadSlot("FinishDates", 2).value.RealValue(), std::floor(afternoon));
  // Before the plan's time axis there is no day to keep: no date, no error.
  ASSERT_EQ(WriteSlot("StartDates", 2, Variant::Date(OleDateTime(1800, 1, 1).GetValue())).hr, S_OK);
  // The slot held 5 March until now, so zero shows that the early date cleared it.
  EXPECT_EQ(ReadSlot("StartDates", 2).value.RealValue(), 0.0);
  ASSERT_EQ(WriteSlot("FinishDates", 2, Variant::Date(0.0)).hr, S_OK);
  EXPECT_EQ(ReadSlot("FinishDates", 2).value.RealValue(), 0.0);
  EXPECT_EQ(ReadSlot("StartDates", 15).value.RealValue(), 0.0) << "never set";
}

TEST_F(PlanUserFieldsObjectTest, DescriptionsHaveASlotEachAndTheDialogShowsThem) {
  ASSERT_EQ(WriteDescription(5, 30, "Approved").hr, S_OK);
  // Start and finish dates are separate kinds, so the text written for kind 4 must not replace
  // this one.
  ASSERT_EQ(WriteDescription(3, 1, "Contract start").hr, S_OK);
  ASSERT_EQ(WriteDescription(4, 1, "Contract end").hr, S_OK);
  ASSERT_EQ(WriteDescription(0, 5, "").hr, S_OK);
  EXPECT_EQ(ReadDescription(5, 30).value.TextValue(), "Approved");
  EXPECT_EQ(ReadDescription(3, 1).value.TextValue(), "Contract start");
  EXPECT_EQ(ReadDescription(4, 1).value.TextValue(), "Contract end");
  EXPECT_EQ(ReadDescription(0, 5).value.TextValue(), "");
  // One past the last Flags slot, a kind above and one below the range, one past the last Integers
  // slot, and slot 0.
  for (const auto& [kind, item] : std::vector<std::pair<int, int>>{{5, 31}, {6, 1}, {-1, 1}, {1, 16}, {0, 0}}) {
    EXPECT_EQ(ReadDescription(kind, item).hr, MakeInterfaceError(5001)) << kind << " " << item;
    EXPECT_EQ(WriteDescription(kind, item, "x").hr, MakeInterfaceError(5001)) << kind << " " << item;
  }
  ASSERT_EQ(WriteSlot("Text", 1, Variant::Text("Rev B")).hr, S_OK);
  const PlanInformationEdit shown = LoadPlanInformation(Document());
  bool sawText = false;
  bool sawFlag = false;
  for (const PlanUserFieldRow& row : shown.userFields) {
    // The dialog's rows use zero-based indexes; a row that is missing leaves its flag false and
    // fails the test as well.
    if (row.kind == 0 && row.index == 0) sawText = row.value == "Rev B";
    if (row.kind == 5 && row.index == 29) sawFlag = row.comment == "Approved";
  }
  EXPECT_TRUE(sawText);
  EXPECT_TRUE(sawFlag);
}

TEST_F(PlanUserFieldsObjectTest, ObjectOfAClosedPlanFails) {
  // fields_ is still held here, so the object outlives its plan and has to notice that itself.
  ASSERT_EQ(Call(*plan_, "Close", {Variant::Bool(false)}).hr, S_OK);
  const InvokeResult got = ReadSlot("Text", 1);
  EXPECT_EQ(got.hr, MakeInterfaceError(6880));
  ASSERT_TRUE(got.error.has_value());
  EXPECT_EQ(got.error->description, "Error - This object doesn't belong to a valid plan.");
}

}  // namespace
}  // namespace quel
