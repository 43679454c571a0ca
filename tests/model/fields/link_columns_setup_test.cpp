/*
 * Tests LinksSetup, the two lists behind choosing the columns of the link dialog: fields on offer
 * and columns selected, with moves between them. The path under test runs from stored profile
 * entries through LoadLinkDialogColumns into LinksSetup, then through moves, and back through
 * Apply to both the caller's columns and the profile. Nothing reaches the profile before Apply,
 * which refuses an empty selection. Rows passed to the moves are positions in the lists as they
 * stand at that moment, so tests look them up again by name after each change.
 */
#include "model/fields/link_columns_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "model/fields/link_dialog_columns.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

const std::vector<std::string> kDefaultLinkColumnNames = {
    " Task ID - Description", " Link Type", " Link Lag/Lead", " Relative Float",
    " Driving",               " Lag Calendar", " Link Category", " Ignore Link"};

// Fields named as a plan names them: three task fields, the eight link
// fields and the user fields "Trade" and "Zone".
class LinksSetupTest : public ::testing::Test {
 protected:
  LinksSetupTest() {
    fields_.ResetBuiltInFields();
    fields_.GetEditableField(task_field::kId)->LongName = "ID";
    fields_.GetEditableField(task_field::kRemainingDuration)->LongName = "Remaining Duration";
    // The lower case is deliberate: a sort that heeds case would put this name after "Zone", while
    // the expected order has it between "ID" and "Remaining Duration".
    fields_.GetEditableField(task_field::kInteger2)->LongName = "integer 2";
    const std::pair<int, const char*> links[] = {{165, " Task ID - Description"}, {166, " Link Type"},
                                                 {167, " Link Lag/Lead"},         {168, " Link Category"},
                                                 {169, " Driving"},               {170, " Relative Float"},
                                                 {198, " Lag Calendar"},          {200, " Ignore Link"}};
    for (const auto& [id, name] : links) fields_.GetEditableField(id)->LongName = name;
    for (const char* name : {"Trade", "Zone"}) {
      CTaskField field;
      field.LongName = name;
      field.Type = kFieldTypeText;
      fields_.AddUserField(field);
    }
  }
  static std::vector<std::string> Names(const std::vector<LinkColumnItem>& items) {
    std::vector<std::string> names;
    for (const LinkColumnItem& item : items) names.push_back(item.name);
    return names;
  }
  // Gives -1 for a name that is not listed, so a result used as an index has to be checked first.
  static int RowNamed(const std::vector<LinkColumnItem>& items, const std::string& name) {
    for (std::size_t n = 0; n < items.size(); ++n)
      if (items[n].name == name) return static_cast<int>(n);
    return -1;
  }
  // Writes a column list in the form the dialog stores, then loads it back. An empty text still
  // counts towards numItems but gets no key, which is how a test produces a count larger than the
  // number of stored columns.
  std::vector<CFieldName> Stored(const std::vector<std::string>& texts) {
    EXPECT_TRUE(profile_.WriteProfileInt("LinkDlg", "numItems", static_cast<int>(texts.size())));
    for (std::size_t n = 0; n < texts.size(); ++n)
      if (!texts[n].empty()) {
        EXPECT_TRUE(profile_.WriteProfileString("LinkDlg", "col" + std::to_string(n), texts[n]));
      }
    std::vector<CFieldName> columns;
    LoadLinkDialogColumns(profile_, columns);
    return columns;
  }

  // Declared before profile_, so it is constructed first and destroyed last, and the profile
  // exists only while the scoped configuration home does.
  ScopedConfigHome home_;
  Profile profile_{std::string(kDefaultProfileCompany), "Test"};
  CTaskFields fields_;
};

// The expected selection follows the dialog's own order, not that of the field ids: Relative Float
// (170) comes before Driving (169).
TEST_F(LinksSetupTest, WithoutAStoredListTheEightLinkColumnsAreSelectedAndTheOtherFieldsOfferedByName) {
  std::vector<CFieldName> columns;
  LoadLinkDialogColumns(profile_, columns);
  const LinksSetup setup(fields_, columns);
  EXPECT_EQ(Names(setup.Selected()), kDefaultLinkColumnNames);
  EXPECT_EQ(Names(setup.Available()),
            (std::vector<std::string>{"ID", "integer 2", "Remaining Duration", "Trade", "Zone"}));
}

// Moved columns are appended from the last row to the first, so ID and Remaining Duration arrive
// the other way round. Going back, they are sorted into the available list without regard to case,
// and the order of the move plays no part.
TEST_F(LinksSetupTest, TwoFieldsMovedTogetherArriveInReverseAndGoBackInNameOrder) {
  LinksSetup setup(fields_, Stored({"^^ 166^^"}));
  const int id = RowNamed(setup.Available(), "ID");
  ASSERT_GE(id, 0);
  // Guards the row arithmetic below: id + 2 is Remaining Duration only if "integer 2" sits
  // directly after ID.
  ASSERT_EQ(setup.Available()[static_cast<std::size_t>(id) + 1].name, "integer 2");
  const LinksSetup::Moved there = setup.MoveToSelected({id, id + 2});  // ID, Remaining Duration
  EXPECT_EQ(Names(setup.Selected()), (std::vector<std::string>{" Link Type", "Remaining Duration", "ID"}));
  EXPECT_EQ(there.destinationRows, (std::vector<int>{1, 2}));
  // The source selects the item now where the first moved one was.
  EXPECT_EQ(there.sourceRow, id);
  EXPECT_EQ(setup.Available()[static_cast<std::size_t>(id)].name, "integer 2");

  const LinksSetup::Moved back = setup.MoveToAvailable({0, 2});
  EXPECT_EQ(Names(setup.Selected()), (std::vector<std::string>{"Remaining Duration"}));
  EXPECT_EQ(back.sourceRow, 0);
  const std::vector<std::string> available = Names(setup.Available());
  EXPECT_TRUE(std::is_sorted(available.begin(), available.end(),
                             [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; }));
  EXPECT_GE(RowNamed(setup.Available(), " Link Type"), 0);
  EXPECT_EQ(RowNamed(setup.Available(), "ID"), id + 1);  // after " Link Type"
  // A row outside the list is ignored and nothing moves.
  EXPECT_TRUE(setup.MoveToSelected({99}).destinationRows.empty());
}

// The cases share one setup and build on each other. The first two leave the list alone, the third
// swaps rows 1 and 2, and the fourth starts from that result, so their order matters.
TEST_F(LinksSetupTest, UpAndDownStopAtTheEnds) {
  LinksSetup setup(fields_, Stored({"^^ 165^^", "^^ 166^^", "^^ 167^^"}));
  const struct {
    bool up;
    int row;
    bool moved;
    std::vector<std::string> after;
  } cases[] = {
      {true, 0, false, {" Task ID - Description", " Link Type", " Link Lag/Lead"}},
      {false, 2, false, {" Task ID - Description", " Link Type", " Link Lag/Lead"}},
      {true, 2, true, {" Task ID - Description", " Link Lag/Lead", " Link Type"}},
      {false, 0, true, {" Link Lag/Lead", " Task ID - Description", " Link Type"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.up ? setup.MoveUp(c.row) : setup.MoveDown(c.row), c.moved) << c.row;
    EXPECT_EQ(Names(setup.Selected()), c.after) << c.row;
  }
}

// Apply reports false, and both the caller's columns and the stored count keep their old values,
// so a refused setup can be corrected and applied again.
TEST_F(LinksSetupTest, AnEmptySelectionIsRefusedAndNothingIsWritten) {
  std::vector<CFieldName> columns = Stored({"^^ 165^^", "^^ 166^^"});
  LinksSetup setup(fields_, columns);
  setup.MoveToAvailable({0, 1});
  EXPECT_FALSE(setup.Apply(columns, &profile_));
  EXPECT_EQ(columns.size(), 2u);
  EXPECT_EQ(profile_.GetProfileInt("LinkDlg", "numItems", -1), 2);
}

TEST_F(LinksSetupTest, OkWritesTheCountAndEveryColumnInItsStoredForm) {
  std::vector<CFieldName> columns = Stored({"^^ 165^^", "^^ 166^^", "^^ 167^^", "^^ 168^^"});
  LinksSetup setup(fields_, columns);
  // Removes Link Type and Link Category, leaving 165 and 167. Trade is then appended as the third
  // column, which gives the count of 3 below.
  setup.MoveToAvailable({1, 3});
  setup.MoveToSelected({RowNamed(setup.Available(), "Trade")});
  ASSERT_TRUE(setup.Apply(columns, &profile_));
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(profile_.GetProfileInt("LinkDlg", "numItems", -1), 3);
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col0", ""), "^^ 165^^");
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col1", ""), "^^ 167^^");
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col2", ""), "TRADE");
  // Keys beyond the count stay and are never read.
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col3", ""), "^^ 168^^");
  // Trade and Zone were added last, so Trade is the second from the end. The column is stored as
  // "TRADE" and still found, because the name lookup ignores case.
  EXPECT_EQ(columns[2].FindCurrentId(fields_), fields_.GetCount() - 2);
}

// The list is every plan's: a column of a user field this plan lacks is not
// shown, but it is written back where it was, so other plans keep it. A
// count beyond the stored columns gives only the columns found.
TEST_F(LinksSetupTest, AColumnOfAUserFieldThisPlanLacksIsKeptInPlace) {
  // The count is 4 but only three keys exist. Of the three columns loaded, BUDGET CODE matches no
  // field here, which leaves two to show.
  std::vector<CFieldName> columns = Stored({"^^ 165^^", "BUDGET CODE", "^^ 166^^", ""});
  LinksSetup setup(fields_, columns);
  EXPECT_EQ(Names(setup.Selected()), (std::vector<std::string>{" Task ID - Description", " Link Type"}));
  setup.MoveToSelected({RowNamed(setup.Available(), "ID")});
  ASSERT_TRUE(setup.Apply(columns, &profile_));
  EXPECT_EQ(profile_.GetProfileInt("LinkDlg", "numItems", -1), 4);
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col0", ""), "^^ 165^^");
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col1", ""), "BUDGET CODE");
  // Link Type is shown in row 1 but written at position 2, because the hidden column keeps its
  // place between the two visible ones. Shown rows and stored positions must not be mixed up.
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col2", ""), "^^ 166^^");
  // The newly added ID field, whose number is 0, goes behind all the columns, hidden one included,
  // and brings the count back to 4.
  EXPECT_EQ(profile_.GetProfileString("LinkDlg", "col3", ""), "^^   0^^");
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_EQ(columns[1].GetName(), "BUDGET CODE");
}

}  // namespace
}  // namespace quel
