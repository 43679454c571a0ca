// The names of the link user fields and categories in a plan's link data:
// what OK, Cancel and "Use as default for new plans" keep, and how the next
// plan takes the defaults; the window's labels and list titles after OK.
#include <gtest/gtest.h>

#include "modules/user_field_linker/category_names_form.h"
#include "modules/user_field_linker/field_names_form.h"
#include "modules/user_field_linker/link_lists.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"

namespace quel::userfields {
namespace {

using NamesTest = LinkWindowTest;

std::string StoredSetting(Dispatch& application, const std::string& entry) {
  return CallMethod(application, "GetModuleSetting",
                    {Variant::Text("User_Field_Linker"), Variant::Text("Custom_Fields"), Variant::Text(entry),
                     Variant::Text("<none>")})
      .TextValue();
}

TEST_F(NamesTest, CancelKeepsThePlansNamesAndOkWithoutDefaultChangesThePlanOnly) {
  LinkData data;
  data.Open(*app_, *plan_);
  FieldNamesForm names{Ref<Dispatch>(app_)};
  names.InitializeDescriptions(data);
  EXPECT_EQ(names.FieldText(1), "Description");
  names.SetFieldText(2, "Reason");
  names.Cancel();
  EXPECT_FALSE(names.Accepted());
  EXPECT_TRUE(names.Descriptions().empty());

  // Initialising again refills the fields from the plan's data, so the "Reason" typed before
  // Cancel must be gone and field 2 reads "Text 1" again.
  names.InitializeDescriptions(data);
  EXPECT_EQ(names.FieldText(2), "Text 1");
  names.SetFieldText(2, "Reason");
  names.Ok();
  EXPECT_TRUE(names.Accepted());
  EXPECT_EQ(names.Descriptions(), (std::vector<std::string>{"Description", "Reason", "Text 2", "Text 3", "Text 4"}));
  // OK without the default box hands the names to the caller but leaves the application's settings
  // alone.
  EXPECT_EQ(StoredSetting(*app_, "UF_Descriptions"), "<none>");
}

TEST_F(NamesTest, ANameHoldingTheHashIsStoredAsItIsAndSplitsForTheNextPlan) {
  LinkData data;
  data.Open(*app_, *plan_);
  FieldNamesForm names{Ref<Dispatch>(app_)};
  names.InitializeDescriptions(data);
  names.SetFieldText(1, "Cause#Effect");
  names.SetUseAsDefault(true);
  names.Ok();
  // The hash also separates the names in the stored entry, so five names are written as six parts.
  // The next plan takes the first five parts: "Cause" and "Effect" fill two fields and "Text 4"
  // drops off the end.
  EXPECT_EQ(StoredSetting(*app_, "UF_Descriptions"), "Cause#Effect#Text 1#Text 2#Text 3#Text 4");
  const Ref<Dispatch> next = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
  LinkData nextData;
  nextData.Open(*app_, *next);
  EXPECT_EQ(nextData.Titles(), (std::vector<std::string>{"Cause", "Effect", "Text 1", "Text 2", "Text 3"}));
}

TEST_F(NamesTest, CategoryDescriptionsFollowTheCurrentRowAndOnlyNonEmptyOnesBecomeDefaults) {
  // Row 1 needs a stored default before the plan is opened, so that the test has a description to
  // clear.
  Setting("User_Type_Description1", "Earlier");
  LinkData data;
  data.Open(*app_, *plan_);
  CategoryNamesForm names(Ref<Dispatch>(app_), data);
  names.InitializeDescriptions();
  ASSERT_EQ(names.Rows().size(), 256u);
  EXPECT_EQ(names.CurrentRow(), 0);
  EXPECT_EQ(names.CategoryText(), "0");
  names.ChooseRow(1);
  EXPECT_EQ(names.DescriptionText(), "Earlier");
  names.EditDescription("");
  names.ChooseRow(7);
  EXPECT_EQ(names.CategoryText(), "7");
  names.EditDescription("Crane");
  // Rows run from 0 to 255, so 300 is ignored: row 7 stays current and keeps its text.
  names.ChooseRow(300);
  EXPECT_EQ(names.CurrentRow(), 7);
  names.SetUseAsDefault(true);
  names.Ok();
  EXPECT_TRUE(names.Accepted());
  EXPECT_EQ(data.CategoryName(1), "");
  EXPECT_EQ(data.CategoryName(7), "Crane");
  // Row 1 was cleared, which empties it in the plan, but an empty description is not written as a
  // default and so does not erase the older one.
  EXPECT_EQ(StoredSetting(*app_, "User_Type_Description1"), "Earlier");
  EXPECT_EQ(StoredSetting(*app_, "User_Type_Description7"), "Crane");
  EXPECT_EQ(StoredSetting(*app_, "User_Type_Description0"), "<none>");
  // Row 2 was never edited; its name is among the defaults because it is not empty.
  EXPECT_EQ(StoredSetting(*app_, "User_Type_Description2"), "Just In Time");
}

TEST_F(NamesTest, CancelledCategoryNamesLeaveThePlansData) {
  LinkData data;
  data.Open(*app_, *plan_);
  CategoryNamesForm names(Ref<Dispatch>(app_), data);
  names.InitializeDescriptions();
  names.ChooseRow(2);
  names.EditDescription("Changed");
  names.Cancel();
  EXPECT_FALSE(names.Accepted());
  EXPECT_EQ(data.CategoryName(2), "Just In Time");
}

TEST_F(NamesTest, TheWindowsTitlesListsAndCategoryEntriesFollowAnOk) {
  LinkUserFieldForm& form = Start(3);
  ASSERT_TRUE(started_);
  form.ChangeTab(1);
  form.ChooseRow(1, 2);
  const std::string current = form.CurrentLinkId();
  FieldNamesWindow& fields = form.BeginFieldNames();
  fields.SetFieldText(3, "Contract");
  fields.Ok();
  form.EndFieldNames();
  // Fields are counted from 1 and titles from 0, so field 3 is Titles()[2].
  EXPECT_EQ(form.Titles()[2], "Contract");
  bool titled = false;
  for (const LinkListColumn& column : form.List(1).Columns()) titled = titled || column.title == "Contract";
  EXPECT_TRUE(titled);
  // New titles must not move the user: the same link and the same row stay current on the second
  // tab.
  EXPECT_EQ(form.CurrentLinkId(), current);
  EXPECT_EQ(form.CurrentRow(1), 2);
  // The same form again: it shows the plan's names, its check box as left.
  fields.SetUseAsDefault(true);
  // Comparing addresses shows that the form keeps one names form, so the reference taken earlier
  // stays good.
  EXPECT_EQ(&form.BeginFieldNames(), &fields);
  EXPECT_TRUE(fields.UseAsDefault());
  EXPECT_EQ(fields.FieldText(3), "Contract");

  // Only growth of the version is checked, not its amount.
  const unsigned before = form.CategoryVersion();
  auto categories = form.BeginCategoryNames();
  categories->ChooseRow(5);
  categories->EditDescription("Permit");
  categories->Ok();
  form.EndCategoryNames(*categories);
  EXPECT_GT(form.CategoryVersion(), before);
  EXPECT_EQ(form.CategoryEntries()[5], "5 - Permit");
  form.Close();
  LinkData saved;
  // A fresh LinkData reads the names from the plan, so they must have been saved by now and not
  // just held by the form.
  saved.Open(*app_, *plan_);
  EXPECT_EQ(saved.Titles()[2], "Contract");
  EXPECT_EQ(saved.CategoryName(5), "Permit");
}

}  // namespace
}  // namespace quel::userfields
