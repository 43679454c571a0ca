// "Ignore/Restore Links" over a plan's real links: by category and for all,
// the count it reports, the automatic analysis it leaves on and the
// refused entry.
#include <gtest/gtest.h>

#include "modules/user_field_linker/set_links_form.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"

namespace quel::userfields {
namespace {

// SetUp spreads four links over the categories 0 to 3, one link each, and the tests then run
// SetIgnoreOnLinks and read the flags back through Ignored. The first argument of that call says
// ignore or restore, the second whether it covers all links or the chosen category only. The
// expected counts rest on this layout: 4 for all links, 1 for a category.
class SetLinksTest : public LinkWindowTest {
 protected:
  void SetUp() override {
    LinkWindowTest::SetUp();
    const char* links[] = {"A100[fs]A300", "A200[ss]A300", "A300[ff]A400"};
    // The index plus one is the category: A100[fs]A300 gets 1, A200[ss]A300 gets 2 and
    // A300[ff]A400 gets 3.
    for (int i = 0; i < 3; ++i) PutValue(*FindLinkById(*plan_, links[i]), "LinkCategory", {Variant::I4(i + 1)});
    // The fourth link is added here; its type 2 shows as [fs] in the id A100[fs]A200.
    PutValue(*Link("A100", "A200", 2), "LinkCategory", {Variant::I4(0)});
  }
  bool Ignored(const std::string& id) { return GetBool(*FindLinkById(*plan_, id), "Ignore"); }
};

TEST_F(SetLinksTest, IgnoreAllFlagsEveryLinkAndRestoreByCategoryClearsOnlyThatCategory) {
  SetLinksForm form(Ref<Dispatch>(app_), plan_);
  EXPECT_EQ(form.ChosenCategory(), 1);
  form.SetIgnoreOnLinks(true, true);
  EXPECT_EQ(form.ResultText(), "4 links were changed.");
  for (const char* id : {"A100[fs]A300", "A200[ss]A300", "A300[ff]A400", "A100[fs]A200"}) EXPECT_TRUE(Ignored(id)) << id;
  form.ChooseCategory(2);
  form.SetIgnoreOnLinks(false, false);
  EXPECT_EQ(form.ResultText(), "1 links were changed.");
  EXPECT_FALSE(Ignored("A200[ss]A300"));
  EXPECT_TRUE(Ignored("A100[fs]A300"));
  // The link is already restored, yet it counts again: the result tells how many links matched,
  // not how many flags differed.
  form.SetIgnoreOnLinks(false, false);
  EXPECT_EQ(form.ResultText(), "1 links were changed.") << "the same action counts the same";
}

TEST_F(SetLinksTest, AutomaticAnalysisIsOnAfterAnActionAndAnUnmatchedEntryChangesNothing) {
  // Turned off first, so that finding it on later can only come from the action.
  PutValue(*plan_, "AutoTimeAnalyse", {Variant::Bool(false)});
  SetLinksForm form(Ref<Dispatch>(app_), plan_);
  form.ChooseCategory(-1);
  form.SetIgnoreOnLinks(true, false);
  // The refusal comes before any work: the analysis is still off and the link's flag untouched.
  EXPECT_EQ(Texts(), std::vector<std::string>{"The user defined value can not be < 0"});
  EXPECT_FALSE(GetBool(*plan_, "AutoTimeAnalyse"));
  EXPECT_FALSE(Ignored("A100[fs]A300"));
  // With all links meant, the unmatched category no longer stands in the way.
  form.SetIgnoreOnLinks(true, true);
  EXPECT_TRUE(GetBool(*plan_, "AutoTimeAnalyse"));
  EXPECT_TRUE(GetBool(*GetObjectValue(*plan_, "Workspaces"), "AutoRefresh"));
}

TEST_F(SetLinksTest, ThePlansCategoryNamesAreTheEntriesAndAPlanWithoutLinksCountsNone) {
  SetLinksForm unnamed(Ref<Dispatch>(app_), plan_);
  ASSERT_EQ(unnamed.CategoryEntries().size(), 256u);
  EXPECT_EQ(unnamed.CategoryEntries()[1], "1");
  CallMethod(*plan_, "SaveCustomData",
             {Variant::Text("UserFieldLinker"),
              Variant::Text("<UserFieldLinker><UserTypeDescriptions><UserTypeDescription/><UserTypeDescription>"
                            "Physical</UserTypeDescription><UserTypeDescription>Crane</UserTypeDescription>"
                            "</UserTypeDescriptions></UserFieldLinker>")});
  SetLinksForm named(Ref<Dispatch>(app_), plan_);
  // The saved names set the number of entries: three elements give three, not 256. The first one
  // is empty, so category 0 shows its bare number.
  EXPECT_EQ(named.CategoryEntries(), (std::vector<std::string>{"0", "1 - Physical", "2 - Crane"}));
  const Ref<Dispatch> empty = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
  SetLinksForm none(Ref<Dispatch>(app_), empty);
  none.SetIgnoreOnLinks(true, true);
  EXPECT_EQ(none.ResultText(), "0 links were changed.");
}

}  // namespace
}  // namespace quel::userfields
