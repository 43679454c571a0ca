// "Import Event Period Data..." and "Import Window Data...": one sheet of a
// workbook written through the program's spreadsheet application replaces
// the selected calendar's periods or windows; frmImport's choice scripted.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/weather/workbooks/weather_sheet_import.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "tests/modules/weather/weather_window_fixture.h"
#include "tests/support/recording_shell.h"

namespace quel {
namespace {

using weather::ImportSheetChoice;
using weather::WeatherWindowModel;

// Drives the two sheet imports from end to end against a real plan. SetUp writes a two-sheet
// workbook to a temporary file, a test opens the weather window and picks a calendar, and the
// import reads the file back through the factory hung on the module host. The sheet dialog is
// replaced by a callback that tries names in order and records what it was offered. Results are
// then read from the window's lists, the plan's task count and the prompt's messages. The base
// SetUp must run first, because it builds the program and the plan.
class WeatherSheetImportTest : public WeatherWindowTest {
 protected:
  void SetUp() override {
    WeatherWindowTest::SetUp();
    // The host keeps a plain pointer to a member of this fixture, which lives until after TearDown
    // has run.
    moduleHost_.excel = &excel_;
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the name, so each one has to clean up after itself.
    file_ = std::filesystem::temp_directory_path() / ("quel_weather_sheet_import_" + std::to_string(::getpid()) + ".xlsx");
    WriteWorkbook();
  }
  void TearDown() override {
    // remove() just returns false for a file that is already gone, so a test may delete the
    // workbook itself.
    std::filesystem::remove(file_);
    WeatherWindowTest::TearDown();
  }
  // "WINDS": two periods; "GATES": one window; as the export lays them out.
  void WriteWorkbook(const std::string& badStart = {}) {
    // The workbook is written by an application of its own, apart from the factory the import
    // uses, so data passes between them only through the saved file.
    ExcelApplication excel(shell_, UserLocale{});
    ExcelWorkbook& book = excel.Workbooks().Add();
    while (book.Sheets().Count() < 2) book.Sheets().Add();
    // Sheets, rows and columns count from 1, so this is the first sheet and Cells(3, 1) is A3. The
    // text in A3 is the kind the dialog later shows for the sheet.
    ExcelWorksheet events = *book.Sheets().Item(1);
    events.SetName("WINDS");
    events.Cells(3, 1).SetValue(CellValue::OfText("Weather-Events"));
    const char* names[] = {"Gale", "Storm"};
    // Row 6 becomes Gale, 1 to 20 June 2027, and row 7 Storm, 1 to 20 July.
    for (std::uint32_t r = 0; r < 2; ++r) {
      const std::uint32_t row = 6 + r;
      events.Cells(row, 2).SetValue(CellValue::OfText(names[r]));
      // Only the first row can take the bad start, which puts it in C6, the cell the error message
      // has to name.
      if (r == 0 && !badStart.empty())
        events.Cells(row, 3).SetValue(CellValue::OfText(badStart));
      else
        events.Cells(row, 3).SetValue(CellValue::OfDate(Day(2027, 6 + static_cast<int>(r), 1)));
      events.Cells(row, 4).SetValue(CellValue::OfDate(Day(2027, 6 + static_cast<int>(r), 20)));
      events.Cells(row, 5).SetValue(CellValue::OfNumber(0.5));
      // Columns 6, 7 and 8 get 1, 2 and 3. The three differ so that a swapped column would show.
      for (std::uint32_t column = 6; column <= 8; ++column) events.Cells(row, column).SetValue(CellValue::OfNumber(column - 5));
    }
    ExcelWorksheet windows = *book.Sheets().Item(2);
    windows.SetName("GATES");
    windows.Cells(3, 1).SetValue(CellValue::OfText("Weather-Windows"));
    windows.Cells(6, 2).SetValue(CellValue::OfText("Lock open"));
    // Column 6 is left out on purpose of the layout: the six dates 1, 3, 5, 7, 9 and 11 July go to
    // columns 3 to 5 and 7 to 9.
    const std::uint32_t columns[] = {3, 4, 5, 7, 8, 9};
    for (int i = 0; i < 6; ++i) windows.Cells(6, columns[i]).SetValue(CellValue::OfDate(Day(2027, 7, 1 + 2 * i)));
    ASSERT_TRUE(book.SaveAs(file_));
  }
  // frmImport answered with each sheet name in turn until one is taken.
  weather::ChooseImportSheet Choosing(std::vector<std::string> tries) {
    // The names are captured by value because the callback outlives this call. It also writes to
    // the fixture through this.
    return [this, tries](ImportSheetChoice& choice) {
      offered_.clear();
      for (const auto& entry : choice.Entries()) offered_.push_back(entry.name + "=" + entry.kind);
      // A name that is not in the workbook, or whose sheet Accept refuses, falls through to the
      // next one. An empty list goes straight to Cancel.
      for (const std::string& name : tries)
        for (std::size_t i = 0; i < choice.Entries().size(); ++i)
          if (choice.Entries()[i].name == name && choice.Accept(static_cast<int>(i))) return;
      choice.Cancel();
    };
  }
  std::vector<std::string> PeriodDescriptions(const WeatherWindowModel& window) {
    std::vector<std::string> shown;
    for (const auto& row : window.PeriodRows()) shown.push_back(row[1]);
    return shown;
  }

  // Must stay declared before excel_, which is constructed with it.
  RecordingShell shell_;
  WorkbookExcelFactory excel_{shell_, UserLocale{}};
  std::filesystem::path file_;
  // Sheets of the latest dialog as "name=kind", in the order offered.
  std::vector<std::string> offered_;
};

TEST_F(WeatherSheetImportTest, AnEventSheetReplacesOnlyTheSelectedCalendarsPeriods) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 5, 1));
  ASSERT_TRUE(window.AddNewEventCalendar("FOGS", Day(2027, 3, 1), Day(2027, 4, 1)));
  ASSERT_EQ(window.EventCalendars().size(), 2U);
  // Adding FOGS may have moved the selection, so STORMS is picked explicitly and the next line
  // confirms that index 0 is the right calendar.
  window.SelectEventCalendar(0);
  ASSERT_EQ(window.SelectedEventCalendarName(), "STORMS");
  const int storms = window.EventCalendars()[0].nCount;
  const int fogs = window.EventCalendars()[1].nCount;
  const int tasks = plan_->GetTaskCount();
  // The window sheet is refused for a period calendar; the event sheet taken.
  ASSERT_TRUE(weather::ImportEventPeriodDataFrom(window, file_.string(), Choosing({"GATES", "WINDS"})));
  // Both kinds are offered, in workbook order. The kind is checked only when a sheet is accepted.
  EXPECT_EQ(offered_, (std::vector<std::string>{"WINDS=Weather-Events", "GATES=Weather-Windows"}));
  const auto& shown = prompt_->Shown();
  ASSERT_GE(shown.size(), 2U);
  // The refusal comes second to last and the completion message last, so the dialog stayed open
  // after the refusal.
  EXPECT_EQ(shown[shown.size() - 2].text, "You can't import weather-windows data into a weather period calendar!");
  EXPECT_EQ(shown.back().text, "Import completed!");
  EXPECT_EQ(window.SelectedEventCalendarName(), "STORMS");
  EXPECT_EQ(PeriodDescriptions(window), (std::vector<std::string>{"Gale", "Storm"}));
  ASSERT_EQ(window.PeriodRows().size(), 2U);
  // The cell's 0.5 is shown as a percentage, and list column 7 below holds the 3 from sheet column
  // 8.
  EXPECT_EQ(window.PeriodRows()[0][4], "50%");
  EXPECT_EQ(window.PeriodRows()[0][7], "3");
  // STORMS's own periods went, the sheet's two came; FOGS keeps its own.
  EXPECT_EQ(plan_->GetTaskCount(), tasks - storms + 2);
  // Calendars are matched by name, so the check does not depend on the order of the list after the
  // import.
  for (const auto& calendar : window.EventCalendars()) {
    if (calendar.strName == "FOGS") {
      EXPECT_EQ(calendar.nCount, fogs);
    } else {
      EXPECT_EQ(calendar.nCount, 2) << calendar.strName;
    }
  }
}

TEST_F(WeatherSheetImportTest, CancelANoCalendarOrABadCellChangesNothing) {
  WeatherWindowModel& window = OpenWindow();
  window.ClickWeatherBox(true);
  // The weather box is on but no calendar exists yet, so both imports stop with the same message.
  EXPECT_FALSE(weather::ImportEventPeriodDataFrom(window, file_.string(), Choosing({"WINDS"})));
  EXPECT_EQ(prompt_->Shown().back().text, "Please choose a calendar to import the data into!");
  EXPECT_FALSE(weather::ImportWindowDataFrom(window, file_.string(), Choosing({"GATES"})));
  EXPECT_EQ(prompt_->Shown().back().text, "Please choose a calendar to import the data into!");

  ASSERT_TRUE(window.AddNewEventCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1)));
  const std::vector<std::string> before = PeriodDescriptions(window);
  const int tasks = plan_->GetTaskCount();
  // With no names to try the dialog is cancelled, and the periods must be as before.
  EXPECT_FALSE(weather::ImportEventPeriodDataFrom(window, file_.string(), Choosing({})));
  EXPECT_EQ(PeriodDescriptions(window), before);
  // Saves over the same path, now with text where Gale's start date belongs.
  WriteWorkbook("soon");
  EXPECT_FALSE(weather::ImportEventPeriodDataFrom(window, file_.string(), Choosing({"WINDS"})));
  EXPECT_NE(prompt_->Shown().back().text.find("cell C6"), std::string::npos) << prompt_->Shown().back().text;
  // The bad cell must not leave a half-replaced calendar: both the descriptions and the task count
  // stay as they were.
  EXPECT_EQ(PeriodDescriptions(window), before);
  EXPECT_EQ(plan_->GetTaskCount(), tasks);
  std::filesystem::remove(file_);
  EXPECT_FALSE(weather::ImportEventPeriodDataFrom(window, file_.string(), Choosing({"WINDS"})));
  EXPECT_EQ(prompt_->Shown().back().text, "This file does not exist or can't be opened");
}

TEST_F(WeatherSheetImportTest, AWindowSheetReplacesTheSelectedWindowCalendarsWindows) {
  WeatherWindowModel& window = OpenWindow();
  window.ClickWeatherBox(true);
  ASSERT_TRUE(window.AddNewWindowCalendar("CANAL"));
  window.AddWindow();
  // The new calendar comes with one window of its own, and AddWindow makes the second.
  ASSERT_EQ(window.Windows().WindowTasks().size(), 2U);
  const int tasks = plan_->GetTaskCount();
  ASSERT_TRUE(weather::ImportWindowDataFrom(window, file_.string(), Choosing({"WINDS", "GATES"})));
  const auto& shown = prompt_->Shown();
  ASSERT_GE(shown.size(), 2U);
  EXPECT_EQ(shown[shown.size() - 2].text, "You can't import weather-period data into a weather window calendar!");
  ASSERT_EQ(window.Windows().WindowTasks().size(), 1U);
  ASSERT_EQ(window.Windows().WindowRows().size(), 1U);
  EXPECT_EQ(window.Windows().WindowRows()[0][1], "Lock open");
  // Two windows of two tasks each went, one came.
  EXPECT_EQ(plan_->GetTaskCount(), tasks - 2);
}

}  // namespace
}  // namespace quel
