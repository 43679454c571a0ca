// The update dialog's rules: the project's items, the rows on them, the
// mapping files, Browse and Cancel, and what OK leaves in the plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "exchange/olderplanner/mallor_items.h"
#include "exchange/olderplanner/mallor_update_model.h"
#include "exchange/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "tests/exchange/olderplanner/mallor_import_run.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

// Codes 1 RESP (4) and 2 AREA (3), and the custom data items COST and NOTE.
MallorTestProject UpdateProject() {
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Update");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
  // The widths also fix where a code starts: RESP takes characters 0 to 3, so AREA starts at 4.
  project.CodeLengths({4, 3});
  project.Title(1, "RESP", "Responsible");
  project.Title(2, "AREA", "Area");
  project.Items(true, {{"COST", 'N', 6, "Cost"}, {"NOTE", 'C', 8, "Note"}});
  // An assignment item, there to show that it stays out of the model's list, which takes the
  // activity items only.
  project.Items(false, {{"RATE", 'N', 4, "Rate"}});
  project.Activity({.id = "1000", .description = "One", .planned = 2, .remaining = 2});
  return project;
}

class MallorUpdateModelTest : public ::testing::Test {
 protected:
  void Import(const std::vector<std::string>& leaveOut = {}) {
    ASSERT_EQ(run_.Import(UpdateProject().Write(run_.Folder(), leaveOut)), 1) << run_.AllWarnings();
  }
  CBrenmoDoc& Plan() { return run_.Plan(); }
  // A reference into the plan's own values, so a test can set the stored mapping before a model
  // reads it and look at it after Ok or Cancel.
  PlanFileValues& Values() { return Plan().GetFileCompanion().values; }
  // Gives a copy of the prompt's log, so a count taken earlier can be compared with a later one.
  std::vector<std::string> Messages() { return run_.Prompt().Log(); }

  MallorImportRun run_;
};

TEST_F(MallorUpdateModelTest, ReadsCodesWithTheirLayoutAndTheActivityItems) {
  Import();
  MallorUpdateModel model(Plan());
  ASSERT_TRUE(model.ReadProjectItems());
  EXPECT_EQ(model.ItemTexts(), (std::vector<std::string>{"RESP - Responsible", "AREA - Area", "COST - Cost", "NOTE - Note"}));
  const MallorCDIList& items = model.Items();
  // Kind 1 is a code, which has a number and a place in the layout: AREA is code 2, at 4 and 3
  // long. Kind 0 is a custom data item such as COST, with the length it was declared with.
  EXPECT_EQ(items[1].kind, 1);
  EXPECT_EQ(items[1].codeNumber, 2);
  EXPECT_EQ(items[1].start, 4);
  EXPECT_EQ(items[1].length, 3);
  EXPECT_EQ(items[2].kind, 0);
  EXPECT_EQ(items[2].length, 6);
}

// A file that does not read is told; the other files still give their items.
TEST_F(MallorUpdateModelTest, AMissingFileIsToldWithWhatTheOthersGive) {
  struct Case {
    std::string leftOut;
    unsigned int message;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases = {
      {"TTL", kStrMallorTtlUnreadable, {"COST - Cost", "NOTE - Note"}},
      {"ITM", kStrMallorItmUnreadable, {"RESP - Responsible", "AREA - Area"}},
  };
  Import();
  for (const Case& c : cases) {
    std::string lower = c.leftOut;
    // Adding 32 turns a capital ASCII letter into its small one, T (84) into t (116). It holds for
    // the letters A to Z only.
    for (char& ch : lower) ch = static_cast<char>(ch + 32);
    ASSERT_TRUE(std::filesystem::remove(run_.Folder() / ("ABCD" + lower + ".mallor"))) << c.leftOut;
    MallorUpdateModel model(Plan());
    // Counted after the import, whose own messages must not be mistaken for the one expected here.
    const std::size_t before = Messages().size();
    EXPECT_TRUE(model.ReadProjectItems());
    ASSERT_EQ(Messages().size(), before + 1) << c.leftOut;
    EXPECT_EQ(Messages().back(), LoadResString(c.message));
    EXPECT_EQ(model.ItemTexts(), c.items) << c.leftOut;
    // Writes the whole project again, so the next case misses its own file and no other.
    UpdateProject().Write(run_.Folder());
  }
}

TEST_F(MallorUpdateModelTest, WithoutTheDirFileThereAreNoItemsAndNoRows) {
  Import();
  // The stored form is a count, then for each entry a bar, the field number padded to four
  // characters and the item's code after a #. This one maps field 2 to AREA.
  Values().olderPlannerUpdateFields = "1|^^   2^^#AREA";
  ASSERT_TRUE(std::filesystem::remove(run_.Folder() / "ABCDDIR.mallor"));
  MallorUpdateModel model(Plan());
  model.FillLists();
  EXPECT_EQ(Messages().back(), LoadResString(kStrMallorDirUnreadable));
  EXPECT_TRUE(model.Items().empty());
  EXPECT_TRUE(model.Rows().empty());
}

TEST_F(MallorUpdateModelTest, RowsShowTheFieldAndTheItemAndDropCodesTheProjectLacks) {
  Import();
  // GONE is neither a title nor an item of the project, so the middle entry finds nothing and gets
  // no row.
  Values().olderPlannerUpdateFields = "3|^^   2^^#AREA|^^   3^^#GONE|^^   4^^#COST";
  MallorUpdateModel model(Plan());
  model.FillLists();
  ASSERT_EQ(model.Rows().size(), 2u);
  const CTaskFields& fields = Plan().GetTaskFields();
  EXPECT_EQ(model.RowText(0), fields.GetField(2).LongName + "\t-->              AREA - Area");
  EXPECT_EQ(model.RowText(1), fields.GetField(4).LongName + "\t-->              COST - Cost");
  // Ok writes the mapping from the rows, so the dropped entry goes from the plan as well and the
  // count falls from 3 to 2.
  model.Ok(false);
  EXPECT_EQ(Values().olderPlannerUpdateFields, "2|^^   2^^#AREA|^^   4^^#COST");
}

TEST_F(MallorUpdateModelTest, AddAndRemoveRows) {
  Import();
  MallorUpdateModel model(Plan());
  model.FillLists();
  // The arguments are a field number and an index into Items(). An index past the four items or a
  // negative field adds nothing.
  EXPECT_FALSE(model.AddRow(2, 99));
  EXPECT_FALSE(model.AddRow(-1, 0));
  ASSERT_TRUE(model.AddRow(2, 1));
  // The same pair may be added twice; the rows are then AREA, AREA and COST.
  ASSERT_TRUE(model.AddRow(2, 1));
  ASSERT_TRUE(model.AddRow(4, 2));
  // The result is the removed index less one: 1 gives 0, and 0 gives -1. An index past the end
  // also gives -1 and removes nothing, so COST is left.
  EXPECT_EQ(model.RemoveRow(1), 0);
  EXPECT_EQ(model.RemoveRow(0), -1);
  EXPECT_EQ(model.RemoveRow(5), -1);
  ASSERT_EQ(model.Rows().size(), 1u);
  EXPECT_EQ(model.Rows()[0].code, "COST");
}

TEST_F(MallorUpdateModelTest, TheFieldListLeavesOutTheCalculatedValue) {
  Import();
  MallorUpdateModel model(Plan());
  bool id = false;
  for (const auto& [name, field] : model.FieldChoices()) {
    EXPECT_NE(field, 41) << name;
    // Without this check an empty list would pass, since the loop would have nothing to refuse.
    id = id || field == task_field::kId;
  }
  EXPECT_TRUE(id);
}

TEST_F(MallorUpdateModelTest, ADeletedUserFieldShowsAsUnknown) {
  Import();
  MallorUpdateModel model(Plan());
  model.FillLists();
  // A copy of the RESP item serves as the row. Its field gets a name the plan does not know, and
  // the row is still added and shown.
  CMallorCDIObject row = model.Items()[0];
  row.field.FromText("NO SUCH FIELD");
  model.AddRow(row);
  EXPECT_EQ(model.RowText(0), "** Unknown Field **\t-->              RESP - Responsible");
}

TEST_F(MallorUpdateModelTest, BrowseNamesTheProjectAndCancelPutsItBack) {
  Import();
  const std::string folder = Values().olderPlannerSource;
  MallorUpdateModel model(Plan());
  const std::filesystem::path other = run_.Folder() / "PROJ";
  std::filesystem::create_directories(other);
  // The folder is the path without the file, and the project is the first four characters of the
  // file name, so ABCDEFDIR gives ABCD. The file itself is not there and is not needed for this.
  ASSERT_TRUE(model.Browse((other / "ABCDEFDIR.MALLOR").string()));
  EXPECT_EQ(model.Folder(), other.string());
  EXPECT_EQ(model.Project(), "ABCD");
  // A bare file name has no folder to take over, so it is refused.
  EXPECT_FALSE(model.Browse("ABCDDIR.MALLOR"));
  model.Cancel();
  EXPECT_EQ(Values().olderPlannerSource, folder);
  EXPECT_EQ(Values().olderPlannerText, "ABCD");
}

// The plan keeps its mapping and project in its file: OK after a change
// marks it modified, OK without one leaves it as it was.
TEST_F(MallorUpdateModelTest, OkAfterAChangeMarksThePlanModified) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing; the
    // model and the folder come in as arguments.
    void (*change)(MallorUpdateModel& model, const std::filesystem::path& folder);
    bool modified;
  };
  const Case cases[] = {
      {"nothing", [](MallorUpdateModel&, const std::filesystem::path&) {}, false},
      {"a row", [](MallorUpdateModel& model, const std::filesystem::path&) { model.AddRow(2, 1); }, true},
      {"the project",
       [](MallorUpdateModel& model, const std::filesystem::path& folder) {
         model.Browse((folder / "OTHER" / "WXYZDIR.MALLOR").string());
       },
       true},
  };
  Import();
  Values().olderPlannerUpdateFields = "1|^^   2^^#AREA";
  for (const Case& c : cases) {
    // The flag is cleared for each case, as the import or the case before may have set it.
    Plan().SetModifiedFlag(false);
    MallorUpdateModel model(Plan());
    model.FillLists();
    c.change(model, run_.Folder());
    model.Ok(false);
    EXPECT_EQ(Plan().IsModified(), c.modified) << c.name;
    model.Cancel();
    // The second case leaves a mapping of two entries behind, so the text is set back before the
    // next model reads it.
    Values().olderPlannerUpdateFields = "1|^^   2^^#AREA";
  }
}

TEST_F(MallorUpdateModelTest, MappingFilesAndTheDefaultForNewPlans) {
  Import();
  MallorUpdateModel model(Plan());
  model.FillLists();
  ASSERT_TRUE(model.AddRow(2, 1));
  const std::filesystem::path file = run_.Folder() / "one.mfmallor";
  ASSERT_TRUE(model.SaveMappingFile(file));
  std::ifstream in(file, std::ios::binary);
  std::string saved(64, '\0');
  in.read(saved.data(), static_cast<std::streamsize>(saved.size()));
  // Reading stops at the end of the file before the 64 characters are filled; gcount() tells how
  // many arrived, and the rest is cut off.
  saved.resize(static_cast<std::size_t>(in.gcount()));
  EXPECT_EQ(saved, "1|^^   2^^#AREA\n");

  MallorUpdateModel loaded(Plan());
  loaded.FillLists();
  ASSERT_TRUE(loaded.LoadMappingFile(file));
  ASSERT_EQ(loaded.Rows().size(), 1u);
  // A failed load leaves the rows as they were.
  EXPECT_FALSE(loaded.LoadMappingFile(run_.Folder() / "missing.mfmallor"));
  EXPECT_EQ(loaded.Rows().size(), 1u);

  // A file counting more entries than it holds gives codes that match nothing.
  std::ofstream(run_.Folder() / "short.mfmallor") << "3|^^   2^^#AREA\n";
  // The count says 3 and one entry follows. The two that are not there match no item, so one row
  // remains.
  ASSERT_TRUE(loaded.LoadMappingFile(run_.Folder() / "short.mfmallor"));
  EXPECT_EQ(loaded.Rows().size(), 1u);

  // With true, Ok also stores the mapping in the user's profile as the default for new plans, in
  // the same form but without the file's line end.
  loaded.Ok(true);
  EXPECT_EQ(run_.UserProfile().GetProfileString("Varendel", "MallorMappings", ""), "1|^^   2^^#AREA");
  // Taken out again so that the default does not outlast this test.
  run_.UserProfile().DeleteValue("Varendel", "MallorMappings");
}

}  // namespace
}  // namespace quel
