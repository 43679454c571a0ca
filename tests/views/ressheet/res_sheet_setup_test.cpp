// The Resource Sheet Setup rules on a real plan's fields and resources.
#include "views/ressheet/res_sheet_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "tests/document/files/plan_components_fixture.h"
#include "views/string_ids.h"

namespace quel {
namespace {

// The plan may hold resources besides these three, so the tests compare against GetResourceCount()
// and find a resource by its id, not by a fixed index.
class ResSheetSetupTest : public PlanComponentsTest {
 protected:
  // EXPECT, not ASSERT: a fatal assertion returns from its function, which gtest does not allow in
  // a constructor.
  ResSheetSetupTest() {
    for (const char* id : {"R1", "R2", "R3"}) {
      EXPECT_TRUE(document->AddResource(id, std::string("Crew ") + id, kLoadingNormal, 1.0,
                                         document->GetStandardCalendar(), false, true, false));
    }
  }
  // Add and AvailableResources work with record indexes while the display list holds ids, so the
  // tests translate here.
  int Resource(const char* id) const { return document->FindResourceById(id); }
  // Stops at columnCount, so the append line that may follow the last column is left out.
  std::vector<int> FieldsOf(const ResSheetSetup& setup) const {
    std::vector<int> ids;
    for (int line = 0; line < setup.Settings().columnCount; ++line) ids.push_back(setup.ColumnField(line));
    return ids;
  }
};

TEST_F(ResSheetSetupTest, TheFieldListOffersTheResourceFieldsInIdOrder) {
  const ResSheetSetup setup(*document, ResSheetSettings());
  const std::vector<int> ids = setup.SheetFieldIds();
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  for (const int id : {40, 66, 67, 68, 69, 70, 71, 72, 189})
    EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 1), ids.end()) << "task fields are not offered";
  EXPECT_EQ(setup.ColumnLines(), (std::vector<std::string>{"1\tID", "2\tRow Description", ""}));
}

TEST_F(ResSheetSetupTest, ChoosingAFieldOnTheAppendLineAddsItsColumn) {
  ResSheetSetup setup(*document, ResSheetSettings());
  ASSERT_TRUE(setup.IsAppendLine(2));
  setup.ChooseField(2, kSheetFieldCostPerUnit);
  ASSERT_EQ(setup.Settings().columnCount, 3);
  const ColumnDef& added = setup.Settings().columns[2];
  const CTaskField& field = document->GetTaskFields().GetField(kSheetFieldCostPerUnit);
  EXPECT_EQ(added.m_strHeading1, field.Heading1);
  EXPECT_EQ(added.m_strHeading2, field.Heading2);
  EXPECT_EQ(added.m_nWidth, field.DefaultWidth);
  EXPECT_EQ(added.m_chJustify, field.Type == 3 ? u'r' : u'l');
  EXPECT_EQ(setup.ColumnField(2), kSheetFieldCostPerUnit);
}

TEST_F(ResSheetSetupTest, InsertAndDeleteKeepOneToSevenColumns) {
  ResSheetSetup setup(*document, ResSheetSettings());
  EXPECT_EQ(setup.InsertColumn(1), 0u);
  EXPECT_EQ(FieldsOf(setup), (std::vector<int>{kSheetFieldId, ColumnDef::kSpacerField, kSheetFieldRowDescription}));
  EXPECT_EQ(setup.Settings().columns[1].m_strHeading1,
            document->GetTaskFields().GetField(ColumnDef::kSpacerField).Heading1);
  while (setup.Settings().columnCount < ResSheetSettings::kMaxColumns) EXPECT_EQ(setup.InsertColumn(0), 0u);
  // Below seven columns the list is one line longer than the columns; at seven it holds the
  // columns alone.
  EXPECT_EQ(setup.ColumnLines().size(), 7u) << "no append line with seven columns";
  EXPECT_EQ(setup.InsertColumn(0), kStrTooManySheetColumns);
  EXPECT_EQ(LoadResString(kStrTooManySheetColumns), "Maximum number of columns reached.");
  // The refused insert must leave the columns as they were.
  EXPECT_EQ(setup.Settings().columnCount, 7);
  // On the append line (none now) Delete takes the last column.
  while (setup.Settings().columnCount > 1) EXPECT_EQ(setup.DeleteColumn(setup.Settings().columnCount), 0u);
  EXPECT_EQ(FieldsOf(setup), (std::vector<int>{ColumnDef::kSpacerField}));
  EXPECT_EQ(setup.DeleteColumn(0), kStrNoSheetColumnLeft);
  EXPECT_EQ(LoadResString(kStrNoSheetColumnLeft), "You cannot delete all of the columns.");
  EXPECT_EQ(setup.Settings().columnCount, 1);
}

TEST_F(ResSheetSetupTest, AWidthIsAWholeNumberFromZeroToNinetyNine) {
  ResSheetSetup setup(*document, ResSheetSettings());
  // `width` is what the column holds after the call, so for a refused text it is the width from
  // the case before.
  struct WidthCase {
    const char* text;
    bool accepted;
    int width;
  };
  // The order matters because all cases share one setup: 99 is stored by the second case and must
  // survive each refusal until "12" replaces it.
  for (const WidthCase& c : {WidthCase{"0", true, 0}, WidthCase{"99", true, 99}, WidthCase{"100", false, 99},
                             WidthCase{"abcd", false, 99}, WidthCase{"", false, 99}, WidthCase{"-1", false, 99},
                             WidthCase{"7x", false, 99}, WidthCase{"12", true, 12}}) {
    EXPECT_EQ(setup.SetWidthText(0, c.text), c.accepted) << c.text;
    EXPECT_EQ(setup.Settings().columns[0].m_nWidth, c.width) << c.text;
  }
  EXPECT_FALSE(setup.SetWidthText(2, "5")) << "the append line has no width";
}

TEST_F(ResSheetSetupTest, TheListsMoveResourcesBetweenThemAndRemoveAllShowsEveryResource) {
  ResSheetSettings settings;
  // GONE matches no resource: it gets no line in the dialog but stays in the stored text until a
  // removal rewrites the list.
  settings.displayList = "R3\tGONE";
  ResSheetSetup setup(*document, settings);
  EXPECT_EQ(setup.DisplayedLines(), (std::vector<std::string>{"1\tR3\tCrew R3"}));
  const std::vector<std::string> available = setup.AvailableLines();
  // Runs parallel to the available lines: the entry at a position is the record index of the
  // resource named on the line at the same position.
  const std::vector<int> availableIndexes = setup.AvailableResources();
  ASSERT_EQ(available.size(), availableIndexes.size());
  // One less than the plan's resources, since only R3 is displayed.
  ASSERT_EQ(availableIndexes.size(), static_cast<std::size_t>(document->GetRecords().GetResourceCount() - 1));
  const auto r1 = std::find(availableIndexes.begin(), availableIndexes.end(), Resource("R1"));
  ASSERT_NE(r1, availableIndexes.end());
  EXPECT_EQ(available[static_cast<std::size_t>(r1 - availableIndexes.begin())], "R1\tCrew R1");
  EXPECT_EQ(std::find(availableIndexes.begin(), availableIndexes.end(), Resource("R3")), availableIndexes.end());
  setup.Add(Resource("R1"));
  setup.Add(Resource("R3"));  // already shown
  // R1 is appended after the unknown id, and the second Add changes nothing because R3 is already
  // in the list.
  EXPECT_EQ(setup.Settings().displayList, "R3\tGONE\tR1");
  setup.Remove(0);
  EXPECT_EQ(setup.Settings().displayList, "R1");
  setup.AddAll();
  EXPECT_TRUE(setup.AvailableResources().empty());
  EXPECT_EQ(setup.DisplayedResources().size(), static_cast<std::size_t>(document->GetRecords().GetResourceCount()));
  setup.RemoveAll();
  ResSheetSettings view;
  view.displayList = "R2";
  // Apply overwrites the view's own list, so the "R2" set just above must not survive it.
  setup.Apply(view);
  EXPECT_EQ(view.displayList, "");
}

}  // namespace
}  // namespace quel
