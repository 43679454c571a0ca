/*
 * Writes a plan's calendars to calx files through CalendarExportModel and reads them back through
 * LoadCalendarFile and CalendarImportModel, working on the grids behind the two dialogs. The fake
 * shell answers the save prompt, so Ok() runs without a window, while ExportAll goes straight to
 * WriteFile and skips the prompt. Row 0 of both grids is the heading, so calendar n is in row n +
 * 1. In the import grid, column 0 holds the name in the file, column 1 the box and column 2 the
 * name the calendar gets in the plan.
 */
#include "document/calendars/calendar_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/calendars/calendar_dialog_fixture.h"
#include "tests/document/document_shell_fake.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

class CalendarFilesTest : public CalendarDialogPlanTest {
 protected:
  CalendarFilesTest() : plan(MakeCalendarPlan(24)), folder(temp.path()) { plan->SetDocumentShell(&shell); }
  // The shell is declared after the plan and so destroyed before it; detaching it here keeps the
  // plan from holding a dangling pointer while it is destroyed.
  ~CalendarFilesTest() override { plan->SetDocumentShell(nullptr); }
  // Leaves the boxes as the model sets them, which exports all three calendars. The check is
  // EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
  std::filesystem::path ExportAll(const std::string& file) {
    const std::filesystem::path path = folder / file;
    CalendarExportModel model(*plan);
    EXPECT_TRUE(model.WriteFile(path));
    return path;
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // caller opens the file.
  void WriteText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }
  // The import dialog on the file, rows as listed.
  std::unique_ptr<CalendarImportModel> OpenImport(const std::filesystem::path& path) {
    // A refused file gives null here, and no import model is made for it. Otherwise the model
    // takes the loaded file over.
    auto file = LoadCalendarFile(*plan, path);
    if (file == nullptr) return nullptr;
    return std::make_unique<CalendarImportModel>(*plan, std::move(file));
  }

  // Must stay before folder: members are initialised in the order they are declared, and folder is
  // built from temp.path().
  TempDir temp;
  std::unique_ptr<CBrenmoDoc> plan;
  FakeDocumentShell shell;
  std::filesystem::path folder;
};

TEST_F(CalendarFilesTest, ExportWithNoBoxWritesTheEmptyRoot) {
  CalendarExportModel model(*plan);
  // The heading and one row for each of the three calendars.
  ASSERT_EQ(model.Grid().RowCount(), 4);
  EXPECT_EQ(model.Grid().GetItemText(0, 0), "Calendar Name");
  EXPECT_EQ(model.Grid().GetItemText(0, 1), "Export?");
  for (int row = 1; row < 4; ++row) model.Grid().SetCheck(row, 1, false);
  const std::filesystem::path path = folder / "none.calx";
  shell.ScriptDialog(path.string());
  ASSERT_TRUE(model.Ok());
  CXmlDocumentWrapper written;
  ASSERT_TRUE(written.Load(path.string()));
  EXPECT_EQ(written.GetRoot().GetBaseName(), "Calendars");
  EXPECT_EQ(written.GetRoot().GetChildCount(), 0);
  // Needs xmllint on the path, as the shell's "command not found" status is not 0 either.
  EXPECT_EQ(std::system(("xmllint --noout '" + path.string() + "' 2>/dev/null").c_str()), 0);
}

TEST_F(CalendarFilesTest, ExportPromptCancelledWritesNothing) {
  CalendarExportModel model(*plan);
  shell.ScriptDialog("");
  EXPECT_FALSE(model.Ok());
  // One request proves that Ok() got as far as the prompt, so the empty folder is not the result
  // of an earlier failure.
  ASSERT_EQ(shell.requests.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(CalendarFilesTest, ExportToAFolderThatIsNotThereSaysSo) {
  CalendarExportModel model(*plan);
  // "missing" is not created beforehand, and the export does not create it either, so opening the
  // file fails.
  const std::filesystem::path path = folder / "missing" / "all.calx";
  shell.ScriptDialog(path.string());
  ForgetShown();
  EXPECT_FALSE(model.Ok());
  EXPECT_TRUE(WasShown("The calendars could not be written to " + path.string() + "."));
}

TEST_F(CalendarFilesTest, ImportUnderTheSameNameReplacesInPlace) {
  const int task = plan->AppendNewTask(false);
  plan->GetTask(task)->Calendar = 0;
  CalendarRecord& standard = *plan->GetCalendars().GetCalendar(0);
  standard.HoursPerDay = 6.0;
  const std::filesystem::path path = ExportAll("all.calx");
  // The file has 6 hours and the plan now has 9, so reading 6 at the end shows that the import
  // really overwrote the record.
  standard.HoursPerDay = 9.0;
  auto import = OpenImport(path);
  ASSERT_NE(import, nullptr);
  ASSERT_EQ(import->Grid().RowCount(), 4);
  EXPECT_EQ(import->Grid().GetItemText(1, 0), "Standard");
  EXPECT_EQ(import->Grid().GetItemText(1, 2), "Standard");
  // Only Standard stays ticked; the other two calendars are left alone.
  for (int row = 2; row < 4; ++row) import->Grid().SetCheck(row, 1, false);
  ASSERT_TRUE(import->Ok());
  EXPECT_EQ(import->AddedCount(), 0);
  EXPECT_EQ(plan->GetCalendarNames(), (std::vector<std::string>{"Standard", "7 Day", "6 Day"}));
  EXPECT_EQ(plan->GetCalendars().GetCalendar(0)->HoursPerDay, 6.0);
  // Tasks refer to calendars by index, so a replaced calendar has to keep its place in the list.
  EXPECT_EQ(plan->GetTask(task)->Calendar, 0);
}

TEST_F(CalendarFilesTest, ImportUnderANewNameAdds) {
  const std::filesystem::path path = ExportAll("all.calx");
  auto import = OpenImport(path);
  ASSERT_NE(import, nullptr);
  import->Grid().SetItemText(1, 2, "Site");
  import->Grid().SetCheck(2, 1, false);
  import->Grid().SetCheck(3, 1, false);
  ASSERT_TRUE(import->Ok());
  EXPECT_EQ(import->AddedCount(), 1);
  // A calendar under a new name goes to the end, so the indexes of the existing ones do not move.
  EXPECT_EQ(plan->GetCalendarNames(), (std::vector<std::string>{"Standard", "7 Day", "6 Day", "Site"}));
}

// A typed name another calendar has would make two calendars of one name.
TEST_F(CalendarFilesTest, ImportRefusesANameTheplanHas) {
  const std::filesystem::path path = ExportAll("all.calx");
  auto import = OpenImport(path);
  ASSERT_NE(import, nullptr);
  import->Grid().SetItemText(1, 2, "7 Day");
  ForgetShown();
  EXPECT_FALSE(import->Ok());
  EXPECT_TRUE(WasShown("Calendar name is not unique.\n\nPlease enter a new name."));
  // Rows 2 and 3 were still ticked, yet the refusal adds no calendar for them.
  EXPECT_EQ(plan->GetCalendars().GetCalendarCount(), 3);
}

// The element is found by its Name text, so an apostrophe is just a letter.
TEST_F(CalendarFilesTest, ImportOfANameWithAnApostrophe) {
  // Index 2 is "6 Day", which is why row 3 is the one left ticked below.
  ASSERT_TRUE(plan->RenameCalendar(2, "Site's week"));
  const std::filesystem::path path = ExportAll("all.calx");
  auto import = OpenImport(path);
  ASSERT_NE(import, nullptr);
  import->Grid().SetCheck(1, 1, false);
  import->Grid().SetCheck(2, 1, false);
  import->Grid().SetItemText(3, 2, "Night's week");
  ASSERT_TRUE(import->Ok());
  EXPECT_EQ(plan->GetCalendarNames().back(), "Night's week");
}

// One file for each way to have no calendars: text that does not parse, a wrong root around a good
// calendar, an empty root, and a calendar without a Name.
TEST_F(CalendarFilesTest, FilesWithoutCalendarsAreRefused) {
  const std::string message = "No Calendars to import.  Please select another 'calx' file.";
  const struct {
    const char* file;
    const char* text;
  } files[] = {{"text.calx", "not xml at all"},
               {"root.calx", "<Plans><Calendar><Name>A</Name></Calendar></Plans>"},
               {"empty.calx", "<Calendars/>"},
               {"unnamed.calx", "<Calendars><Calendar><Data/></Calendar></Calendars>"}};
  for (const auto& bad : files) {
    WriteText(folder / bad.file, bad.text);
    // Inside the loop, so the count of one message below holds for each file separately.
    ForgetShown();
    EXPECT_EQ(OpenImport(folder / bad.file), nullptr) << bad.file;
    EXPECT_EQ(ShownSinceForget(), 1u) << bad.file;
    EXPECT_TRUE(WasShown(message));
  }
  EXPECT_EQ(plan->GetCalendars().GetCalendarCount(), 3);
}

TEST_F(CalendarFilesTest, UnnamedAndOtherElementsAreSkipped) {
  WriteText(folder / "mixed.calx", "<Calendars><Other/><Calendar><Data/></Calendar>"
                                   "<Calendar><Name>Site</Name></Calendar></Calendars>");
  auto import = OpenImport(folder / "mixed.calx");
  ASSERT_NE(import, nullptr);
  // The heading and Site. One named calendar is enough for the file to be accepted, unlike
  // unnamed.calx above.
  ASSERT_EQ(import->Grid().RowCount(), 2);
  EXPECT_EQ(import->Grid().GetItemText(1, 0), "Site");
}

}  // namespace
}  // namespace quel
