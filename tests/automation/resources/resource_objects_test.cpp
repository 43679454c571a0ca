// Resources and Resource through late-bound calls on the sample plan of the
// headless host: names and keys, supply, loading and unit, GetSupply, the
// escalation dates, removal with what refers to a resource, and the refusals
// during a risk analysis.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "model/dates/plan_dates.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/automation/resources/resource_plan_fixture.h"

namespace quel {
namespace {

// Adds no state to the base. Resources made with Add are listed by resources_, because they go
// through that collection, and Record reads the same resource from the plan by its upper case
// name.
class ResourceObjectTest : public ResourcePlanAutomationTest {};

TEST_F(ResourceObjectTest, NamesAreStoredInUpperCaseAndKeysCompareExactly) {
  const Ref<Dispatch> abc = Add("abc");
  EXPECT_EQ(Get(*abc, "Name").value, Variant::Text("ABC"));
  EXPECT_EQ(Get(*resources_, "Item", {Variant::Text("abc")}).hr, MakeInterfaceError(5000));
  // The pointers are compared: Item hands out the very object that Add returned, not a second one
  // for the same resource.
  EXPECT_EQ(Get(*resources_, "Item", {Variant::Text("ABC")}).value.ObjectValue(), abc.Get());

  // Gives the first two refused names something to collide with.
  Add("steel");
  // Both spellings of steel are refused because the name is checked for repeats regardless of
  // case, although Item is strict about it. A bracket or a comma gives 5761, and the text lists
  // the characters that are not allowed.
  const struct {
    const char* name;
    int number;
    const char* text;
  } refused[] = {
      {"steel", 5762, "Error - A resource with this name already exists."},
      {"STEEL", 5762, "Error - A resource with this name already exists."},
      {"a(b", 5761, "Error - Resource name cannot contain any of the following characters [](){},"},
      {"x,y", 5761, "Error - Resource name cannot contain any of the following characters [](){},"},
  };
  // Counted after both resources are in, so that any change in the loop comes from a name that
  // should have been refused.
  const int count = ResourceCount();
  for (const auto& c : refused) {
    const InvokeResult added = Call(*resources_, "Add", {Variant::Text(c.name)});
    EXPECT_EQ(added.hr, MakeInterfaceError(c.number)) << c.name;
    // Has to be an ASSERT, since the next line reads through the error object.
    ASSERT_TRUE(added.error) << c.name;
    EXPECT_EQ(added.error->description, c.text) << c.name;
  }
  EXPECT_EQ(ResourceCount(), count) << "nothing added by a refusal";

  // The check for repeats does not leave out the resource being renamed, so setting a name to
  // itself is refused, even in another case.
  const InvokeResult own = Put(*abc, "Name", Variant::Text("abc"));
  EXPECT_EQ(own.hr, MakeInterfaceError(5762)) << "its own name is in use";
  EXPECT_EQ(Put(*abc, "Name", Variant::Text("a{b")).hr, MakeInterfaceError(5761));
  EXPECT_EQ(Get(*abc, "Name").value, Variant::Text("ABC"));
}

TEST_F(ResourceObjectTest, AnObjectRenamedElsewhereIsNoLongerValidWhileTheRenamingOneFollows) {
  const Ref<Dispatch> first = Add("crane");
  // A second object for the same resource, taken from a fresh collection so that it is not the one
  // resources_ holds.
  const Ref<Dispatch> second = Object(*Object(*plan_, "Resources"), "Item", {Variant::Text("CRANE")});
  ASSERT_EQ(Put(*second, "Name", Variant::Text("tower crane")).hr, S_OK);
  EXPECT_EQ(Get(*second, "Name").value, Variant::Text("TOWER CRANE"));
  const InvokeResult stale = Get(*first, "Name");
  // The rename was made through the other object, so this one no longer finds its resource and
  // answers 6780.
  EXPECT_EQ(stale.hr, MakeInterfaceError(6780));
  ASSERT_TRUE(stale.error);
  EXPECT_EQ(stale.error->description, "Error - This resource is no longer valid.");
  EXPECT_TRUE(Document().IsModified()) << "a rename marks the plan";
}

TEST_F(ResourceObjectTest, ACollectionListsOnlyWhatItAddedItselfSinceItWasMade) {
  // Must be made before the pump is added. That Add goes through resources_, so this collection
  // does not learn of it.
  const Ref<Dispatch> older = Object(*plan_, "Resources");
  const std::int64_t before = Get(*older, "Count").value.IntValue();
  EXPECT_EQ(before, ResourceCount());
  Add("pump");
  EXPECT_EQ(Get(*older, "Count").value.IntValue(), before);
  EXPECT_EQ(Get(*Object(*plan_, "Resources"), "Count").value.IntValue(), before + 1);
  // One past the end of the older list. The plan does have a resource there by now, but the list
  // answers from its own entries.
  EXPECT_EQ(Get(*older, "Item", {Variant::I4(static_cast<std::int32_t>(before + 1))}).hr, MakeInterfaceError(5000));
}

TEST_F(ResourceObjectTest, SupplyTypeTakesInfiniteOrConstantAndLeavingAProfileDropsIt) {
  const Ref<Dispatch> steel = Add("steel");
  // The value 2 stands for a profile and can be read, as shown below, but a script cannot set it.
  // The value 3 is refused in the same way, and the type stays 0, infinite.
  EXPECT_EQ(Put(*steel, "SupplyType", Variant::I4(2)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Put(*steel, "SupplyType", Variant::I4(3)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Get(*steel, "SupplyType").value, Variant::I4(0));

  // A supply profile as the Resources dialog makes it.
  CResource& record = Record("STEEL");
  record.SupplyType = kSupplyProfiled;
  CBrenmoDoc::AddResourceSupplyPoint(record, 3.0, 10);
  EXPECT_EQ(Get(*steel, "SupplyType").value, Variant::I4(2));
  // Changing to a constant supply is allowed from a profile too, and it empties the supply points.
  // They do not come back with a later change of type.
  ASSERT_EQ(Put(*steel, "SupplyType", Variant::I4(1)).hr, S_OK);
  EXPECT_EQ(Record("STEEL").SupplyType, kSupplyConstant);
  EXPECT_TRUE(Record("STEEL").Supplies.empty());
  ASSERT_EQ(Put(*steel, "SupplyAmount", Variant::R8(40)).hr, S_OK);
  EXPECT_EQ(Get(*steel, "SupplyAmount").value, Variant::R8(40));
}

TEST_F(ResourceObjectTest, DefaultLoadingTakesMinusOneToThree) {
  const Ref<Dispatch> steel = Add("steel");
  EXPECT_EQ(Get(*steel, "DefaultLoading").value, Variant::I4(kLoadingNormal)) << "a new resource's";
  // Here -1 is a valid loading, unlike on an assignment. The 3 comes last so that the check after
  // the refused values can expect it.
  for (const int loading : {-1, 0, 3}) {
    EXPECT_EQ(Put(*steel, "DefaultLoading", Variant::I4(loading)).hr, S_OK) << loading;
    EXPECT_EQ(Get(*steel, "DefaultLoading").value, Variant::I4(loading));
  }
  for (const int loading : {-2, 4}) EXPECT_EQ(Put(*steel, "DefaultLoading", Variant::I4(loading)).hr, MakeInterfaceError(5001));
  EXPECT_EQ(Record("STEEL").DefaultLoading, 3);
  EXPECT_EQ(Put(*steel, "DefaultLoading", Variant::Text("front")).hr, DISP_E_TYPEMISMATCH);
}

TEST_F(ResourceObjectTest, UnitOfMeasureIsTrimmedAndSplitAtTheFirstPlusSign) {
  const Ref<Dispatch> steel = Add("steel");
  // The text is trimmed as a whole and then cut at the first plus sign: " hours + man " becomes
  // "hours + man", then "hours " and " man". The inner spaces stay in the record. Reading puts the
  // part after the plus first, then a space and the unit, and trims the ends, which gives "man
  // hours". Further plus signs stay in the second part, as in "b+c".
  const struct {
    const char* text;
    const char* unit;
    const char* prefix;
    const char* read;
  } cases[] = {
      {" hours + man ", "hours ", " man", "man hours"},
      {"a+b+c", "a", "b+c", "b+c a"},
      {"tonnes", "tonnes", "", "tonnes"},
      {"+lot", "", "lot", "lot"},
      {"   ", "", "", ""},
  };
  // The cases run on one resource in turn, so "tonnes" after "a+b+c" also shows that a text
  // without a plus sign clears the earlier prefix.
  for (const auto& c : cases) {
    ASSERT_EQ(Put(*steel, "UnitOfMeasure", Variant::Text(c.text)).hr, S_OK) << c.text;
    EXPECT_EQ(Record("STEEL").UnitOfMeasure, c.unit) << c.text;
    EXPECT_EQ(Record("STEEL").PrefixDescriptor, c.prefix) << c.text;
    EXPECT_EQ(Get(*steel, "UnitOfMeasure").value, Variant::Text(c.read)) << c.text;
  }
  EXPECT_EQ(Get(*steel, "Name").value, Variant::Text("STEEL")) << "the object stays bound";
}

TEST_F(ResourceObjectTest, GetSupplySumsTheSubUnitsBetweenTheDatesEitherWayRound) {
  const Ref<Dispatch> steel = Add("steel");
  const double early = DateOf(100);
  // Both ends count, so 100 to 104 covers five sub-units, not four.
  const double later = DateOf(104);
  // Infinite supply: one sub-unit gives the largest double, more overflow.
  EXPECT_EQ(Call(*steel, "GetSupply", {Variant::Date(early), Variant::Date(early)}).value,
            Variant::R8(std::numeric_limits<double>::max()));
  EXPECT_EQ(Call(*steel, "GetSupply", {Variant::Date(early), Variant::Date(later)}).value,
            Variant::R8(std::numeric_limits<double>::infinity()));

  ASSERT_EQ(Put(*steel, "SupplyType", Variant::I4(1)).hr, S_OK);
  ASSERT_EQ(Put(*steel, "SupplyAmount", Variant::R8(2)).hr, S_OK);
  EXPECT_EQ(Call(*steel, "GetSupply", {Variant::Date(early), Variant::Date(early)}).value, Variant::R8(2));
  // Five sub-units of 2 each. Equal dates above give a single sub-unit's 2, and the swapped dates
  // below give the same 10.
  EXPECT_EQ(Call(*steel, "GetSupply", {Variant::Date(early), Variant::Date(later)}).value, Variant::R8(10));
  EXPECT_EQ(Call(*steel, "GetSupply", {Variant::Date(later), Variant::Date(early)}).value, Variant::R8(10));

  // One date off the axis is enough for a supply of 0, although the other lies on it. A script
  // cannot tell this from a real supply of zero by the result code.
  const InvokeResult off = Call(*steel, "GetSupply", {Variant::Date(OleDateTime(2400, 1, 1).GetValue()),
                                                      Variant::Date(early)});
  EXPECT_EQ(off.hr, S_OK) << "a date off the axis is no error";
  EXPECT_EQ(off.value, Variant::R8(0));
}

TEST_F(ResourceObjectTest, GetSupplyOfAProfileOverManyYearsIsSummedPerStretch) {
  const Ref<Dispatch> steel = Add("steel");
  CResource& record = Record("STEEL");
  record.SupplyType = kSupplyProfiled;
  // Some tens of thousands of sub-units, inside the calendar range.
  const int last = 20000;
  CBrenmoDoc::AddResourceSupplyPoint(record, 4.0, 10);
  CBrenmoDoc::AddResourceSupplyPoint(record, 1.0, 20);
  // Sub-units 0 to 9 take the first point's value, then 4 until 19, then 1.
  double expected = 0.0;
  // The expected total is built one sub-unit at a time from the record, as a plain reference for
  // the call. It starts at 1, matching the first date passed below.
  for (int t = 1; t <= last; ++t) expected += CBrenmoDoc::GetResourceSupply(record, t);
  const InvokeResult whole = Call(*steel, "GetSupply", {Variant::Date(DateOf(1)), Variant::Date(DateOf(last))});
  ASSERT_EQ(whole.hr, S_OK);
  EXPECT_DOUBLE_EQ(whole.value.RealValue(), expected);
  // Both value changes lie inside the range: 5 to 9 and 10 to 19 at 4, then 20 to 24 at 1, which
  // is 20 + 40 + 5 = 65.
  EXPECT_DOUBLE_EQ(Call(*steel, "GetSupply", {Variant::Date(DateOf(5)), Variant::Date(DateOf(24))}).value.RealValue(),
                   5 * 4.0 + 10 * 4.0 + 5 * 1.0);
}

TEST_F(ResourceObjectTest, EscalationDatesMakePeriodsAndAnUnsetDateIsTheAxissFirstDay) {
  EXPECT_EQ(Get(*resources_, "EscalationDateCount").value, Variant::I4(0));
  EXPECT_EQ(Put(*resources_, "EscalationDateCount", Variant::I4(-1)).hr, MakeInterfaceError(5001));
  // The refusal comes before any period is made, so the plan still has none.
  EXPECT_EQ(Document().GetProfiles().GetPeriodCount(), 0) << "a negative count builds nothing";
  ASSERT_EQ(Put(*resources_, "EscalationDateCount", Variant::I4(2)).hr, S_OK);
  // Two dates divide the time into three periods: before the first, between them and after the
  // second.
  EXPECT_EQ(Document().GetProfiles().GetPeriodCount(), 3);
  EXPECT_EQ(Get(*resources_, "EscalationDateCount").value, Variant::I4(2));
  // Time 0 is the first sub-unit of the axis's first day.
  const PlanDateSettings& axis = Document().GetDates().Settings();
  const double firstDay = OleDateTime(axis.timeAxisStartYear, axis.timeAxisStartMonth, 1, 0, 0, 0).GetValue();
  // A full day's sub-units after time 0 is the start of the second day, so its date less one must
  // be the first day. This ties the date worked out from the settings to the plan's own
  // conversion.
  ASSERT_EQ(firstDay, std::floor(DateOf(Document().GetSubUnitsPerDay())) - 1.0);
  EXPECT_EQ(Get(*resources_, "EscalationDate", {Variant::I4(1)}).value.RealValue(), firstDay);

  // The half day is there to be cut off: the date reads back as the whole day below.
  const double d1 = std::floor(DateOf(200)) + 0.5;
  const double d2 = std::floor(DateOf(400));
  ASSERT_EQ(PutWith(*resources_, "EscalationDate", {Variant::I4(1), Variant::Date(d1)}).hr, S_OK);
  ASSERT_EQ(PutWith(*resources_, "EscalationDate", {Variant::I4(2), Variant::Date(d2)}).hr, S_OK);
  EXPECT_EQ(Get(*resources_, "EscalationDate", {Variant::I4(1)}).value.RealValue(), std::floor(d1))
      << "a whole day";
  EXPECT_EQ(Get(*resources_, "EscalationDate", {Variant::I4(2)}).value.RealValue(), d2);
  // Items run from 1 to the count of 2, so 0 and 3 lie just outside at either end. Reading and
  // writing refuse them alike.
  for (const int item : {0, 3}) {
    EXPECT_EQ(Get(*resources_, "EscalationDate", {Variant::I4(item)}).hr, MakeInterfaceError(5001)) << item;
    EXPECT_EQ(PutWith(*resources_, "EscalationDate", {Variant::I4(item), Variant::Date(d2)}).hr,
              MakeInterfaceError(5001))
        << item;
  }
  // A date off the axis is accepted, not refused, but it is not kept: the earlier d2 is gone and
  // the item reads like an unset one.
  ASSERT_EQ(PutWith(*resources_, "EscalationDate", {Variant::I4(2), Variant::Date(OleDateTime(2400, 1, 1).GetValue())}).hr,
            S_OK);
  EXPECT_EQ(Get(*resources_, "EscalationDate", {Variant::I4(2)}).value.RealValue(), firstDay)
      << "off the axis: the axis's first day";
  EXPECT_EQ(PutWith(*resources_, "EscalationDate", {Variant::I4(1), Variant::Text("soon")}).hr, DISP_E_TYPEMISMATCH);
  EXPECT_TRUE(Document().IsModified());
}

TEST_F(ResourceObjectTest, RemovingAResourceTakesItsAssignmentsAndRefusesSystemResources) {
  const Ref<Dispatch> steel = Add("steel");
  // Added after STEEL so that it lies behind it and has to move down when STEEL is removed.
  Add("labour");
  int steelIndex = -1;
  ASSERT_TRUE(Document().FindResourceIndexById("STEEL", steelIndex));
  // The assignment is made directly in the plan's records on the first task, so the test depends
  // on no assignment object. The insertion is confirmed before the removal, or the null check
  // afterwards would prove nothing.
  CAssignment assignment;
  Document().NewAssignmentFromDefaults(assignment, steelIndex);
  assignment.Amount = 3;
  ASSERT_TRUE(Document().InsertAssignment(0, assignment, kAssignmentGroupResources));
  ASSERT_NE(Document().FindTaskAssignment(0, steelIndex), nullptr);

  const int count = ResourceCount();
  const std::int64_t listed = Get(*resources_, "Count").value.IntValue();
  ASSERT_EQ(Call(*resources_, "Remove", {Variant::Text("STEEL")}).hr, S_OK);
  EXPECT_EQ(ResourceCount(), count - 1);
  // The collection that carried out the Remove drops its own entry as well, so its count falls
  // together with the plan's.
  EXPECT_EQ(Get(*resources_, "Count").value.IntValue(), listed - 1);
  int gone = -1;
  EXPECT_FALSE(Document().FindResourceIndexById("STEEL", gone));
  const CTask& task = *Document().GetTask(0);
  EXPECT_EQ(Document().FindTaskAssignmentById(task, "STEEL"), nullptr);
  EXPECT_EQ(Get(*steel, "Name").hr, MakeInterfaceError(6780));
  EXPECT_EQ(Get(*Object(*resources_, "Item", {Variant::Text("LABOUR")}), "Name").value, Variant::Text("LABOUR"))
      << "a later resource's object follows it down";
  // The key has left the list, so this is a missing item with 5000. The object held from before
  // answers 6780 instead.
  EXPECT_EQ(Call(*resources_, "Remove", {Variant::Text("STEEL")}).hr, MakeInterfaceError(5000));

  // Set in the record directly to turn an ordinary resource into one that Remove must refuse.
  Record("LABOUR").IsSystemResource = true;
  const InvokeResult system = Call(*resources_, "Remove", {Variant::Text("LABOUR")});
  EXPECT_EQ(system.hr, MakeInterfaceError(5768));
  ASSERT_TRUE(system.error);
  EXPECT_EQ(system.error->description, "Error - This resource is a system resource and cannot be deleted.");
  // Still one less than at the start: the refused Remove took nothing.
  EXPECT_EQ(ResourceCount(), count - 1);
}

TEST_F(ResourceObjectTest, DuringARiskAnalysisLevelAndRemoveAreRefusedButAddIsNot) {
  const Ref<Dispatch> steel = Add("steel");
  // The flag stands in for a running analysis. Of the four calls below, Level and Remove are
  // refused with 5005, while Add and SupplyAmount go through.
  Document().SetRiskRunning(true);
  EXPECT_EQ(Put(*steel, "Level", Variant::Bool(true)).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*resources_, "Remove", {Variant::Text("STEEL")}).hr, MakeInterfaceError(5005));
  EXPECT_EQ(Call(*resources_, "Add", {Variant::Text("crane")}).hr, S_OK);
  EXPECT_EQ(Put(*steel, "SupplyAmount", Variant::R8(3)).hr, S_OK);
  Document().SetRiskRunning(false);
  // The same Put as the refused one. That it now succeeds shows that the flag alone was the
  // reason.
  ASSERT_EQ(Put(*steel, "Level", Variant::Bool(true)).hr, S_OK);
  EXPECT_EQ(Get(*steel, "Level").value, Variant::Bool(true));
}

TEST_F(ResourceObjectTest, ACalendarIsSetByItsObjectOrNameAndNothingRemovesIt) {
  const Ref<Dispatch> steel = Add("steel");
  EXPECT_EQ(Record("STEEL").Calendar, 0) << "a new resource has the plan's first calendar";
  const Ref<Dispatch> calendars = Object(*plan_, "Calendars");
  const Ref<Dispatch> site = Object(*calendars, "Add", {Variant::Text("Site")});
  int siteIndex = -1;
  ASSERT_TRUE(Document().GetCalendars().LookupCalendar("Site", siteIndex));

  ASSERT_EQ(PutRef(*steel, "Calendar", Variant::Object(site)).hr, S_OK);
  EXPECT_EQ(Record("STEEL").Calendar, siteIndex);
  EXPECT_EQ(Record("STEEL").WorkCalendar, siteIndex) << "the working calendar is rebuilt";
  EXPECT_EQ(Get(*Object(*steel, "Calendar"), "Name").value, Variant::Text("Site"));

  // A null object is a valid value and takes the calendar away, which the record holds as -1.
  // Reading it back then succeeds with a null object and is no error.
  ASSERT_EQ(PutRef(*steel, "Calendar", Variant::Object(Ref<Dispatch>())).hr, S_OK);
  EXPECT_EQ(Record("STEEL").Calendar, -1);
  const InvokeResult none = Get(*steel, "Calendar");
  ASSERT_EQ(none.hr, S_OK);
  EXPECT_EQ(none.value.ObjectValue(), nullptr);

  // The site object is kept on purpose: it now stands for a calendar that is gone. Setting it must
  // fail with 7060 and leave the resource at -1.
  ASSERT_EQ(Call(*calendars, "Remove", {Variant::Text("Site")}).hr, S_OK);
  const InvokeResult stale = PutRef(*steel, "Calendar", Variant::Object(site));
  EXPECT_EQ(stale.hr, MakeInterfaceError(7060));
  ASSERT_TRUE(stale.error);
  EXPECT_EQ(stale.error->description, "Error - This calendar is no longer valid.");
  EXPECT_EQ(Record("STEEL").Calendar, -1);
}

TEST_F(ResourceObjectTest, ACalendarOfAnotherPlanIsTakenByItsName) {
  const Ref<Dispatch> steel = Add("steel");
  // A copy under another name lets a second plan be open beside the first one.
  std::filesystem::copy_file(folder_ / "Building Plan.plan", folder_ / "Other.plan");
  const Ref<Dispatch> other =
      Object(*Object(*app_, "Plans"), "OpenPlan", {Variant::Text((folder_ / "Other.plan").string())});
  // Site exists in the other plan at first, and this plan does not have it. The refusal below
  // therefore concerns the name, and the resource keeps calendar 0.
  const Ref<Dispatch> theirs = Object(*Object(*other, "Calendars"), "Add", {Variant::Text("Site")});
  const InvokeResult missing = PutRef(*steel, "Calendar", Variant::Object(theirs));
  EXPECT_EQ(missing.hr, MakeInterfaceError(5763)) << "this plan has no calendar of that name";
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->description, "Error - Unknown calendar name.");
  EXPECT_EQ(Record("STEEL").Calendar, 0);

  // Once this plan has its own Site, the same foreign object is accepted. The resource gets the
  // index in its own plan, looked up by name.
  Object(*Object(*plan_, "Calendars"), "Add", {Variant::Text("Site")});
  ASSERT_EQ(PutRef(*steel, "Calendar", Variant::Object(theirs)).hr, S_OK);
  int ours = -1;
  ASSERT_TRUE(Document().GetCalendars().LookupCalendar("Site", ours));
  EXPECT_EQ(Record("STEEL").Calendar, ours);
  Call(*other, "Close", {Variant::Bool(false)});
}

TEST_F(ResourceObjectTest, SubResourcesOfAResourceThatIsGoneAreRefused) {
  const Ref<Dispatch> steel = Add("steel");
  ASSERT_EQ(Call(*resources_, "Remove", {Variant::Text("STEEL")}).hr, S_OK);
  // The resource object itself refuses, with the same 6780 as its other properties, so a script
  // never gets a list for a resource that is gone.
  EXPECT_EQ(Get(*steel, "SubResources").hr, MakeInterfaceError(6780));
}

}  // namespace
}  // namespace quel
