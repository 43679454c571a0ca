// "Link Colors" over a plan's real link colours: the listed categories, the
// category a text addresses, the refused numbers and a stored colour.
#include <gtest/gtest.h>

#include "modules/user_field_linker/link_colors_form.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"

namespace quel::userfields {
namespace {

using LinkColorsTest = LinkWindowTest;

// Asks the plan itself and not the form, so a test sees what was really stored. The plan answers
// with the colour as decimal text.
std::string Colour(Dispatch& plan, const std::string& category) {
  return CallMethod(plan, "Command", {Variant::Text("GETLINKCOLOR"), Variant::Text(category), Variant::Text("")})
      .TextValue();
}

TEST_F(LinkColorsTest, APlanWithoutNamesListsOneTo255AndTheSwatchShowsCategoryOne) {
  // Set before the form opens, since the swatch must show the colour of category 1 from the start.
  CallMethod(*plan_, "Command", {Variant::Text("SETLINKCOLOR"), Variant::Text("1"), Variant::Text("255")});
  LinkColorsForm form(plan_);
  ASSERT_EQ(form.CategoryEntries().size(), 255u);
  EXPECT_EQ(form.CategoryEntries().front(), "1");
  EXPECT_EQ(form.CategoryEntries().back(), "255");
  EXPECT_EQ(form.SwatchColour(), 255u);
}

TEST_F(LinkColorsTest, TypedTextsAddressTheirLeadingNumberAndOutOfRangeOnesAreRefused) {
  LinkColorsForm form(plan_);
  // The number at the front of the text counts: "3.7" gives 3 and "12 - Crane" gives 12. A text
  // without one means category 0, which can be addressed although the list begins at 1.
  const struct {
    const char* text;
    const char* category;  // nullptr: refused
  } cases[] = {{"0", "0"}, {"nothing", "0"}, {"3.7", "3"}, {"12 - Crane", "12"}, {"300", nullptr}, {"-5", nullptr}};
  // Goes up with each accepted text, so a colour left from an earlier case cannot pass. "0" stores
  // 1001 and "nothing" then stores 1002 in the same category.
  std::uint32_t colour = 1000;
  for (const auto& c : cases) {
    form.CategoryTextChanged(c.text);
    std::uint32_t current = 0;
    const bool allowed = form.BeginColourChoice(current);
    EXPECT_EQ(allowed, c.category != nullptr) << c.text;
    // A refused text must not reach EndColourChoice, which would store a colour.
    if (!allowed) continue;
    form.EndColourChoice(++colour);
    EXPECT_EQ(Colour(*plan_, c.category), std::to_string(colour)) << c.text;
    EXPECT_EQ(form.SwatchColour(), colour) << c.text;
  }
  // One message for each refused text, 300 and -5.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Value must be between 0 and 255", "Value must be between 0 and 255"}));
}

TEST_F(LinkColorsTest, TheColourIsSavedWithThePlanFile) {
  LinkColorsForm form(plan_);
  form.CategoryTextChanged("4");
  std::uint32_t current = 0;
  ASSERT_TRUE(form.BeginColourChoice(current));
  form.EndColourChoice(0x00FF00);
  const std::filesystem::path file = folder_ / "coloured.plan";
  CallMethod(*plan_, "SaveAs", {Variant::Text(file.string())});
  CallMethod(*plan_, "Close", {Variant::Bool(false)});
  // The closed plan is replaced by the one read from disk, so the colour checked next can come
  // from the file alone.
  plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "OpenPlan", {Variant::Text(file.string())});
  EXPECT_EQ(Colour(*plan_, "4"), std::to_string(0x00FF00));
}

}  // namespace
}  // namespace quel::userfields
