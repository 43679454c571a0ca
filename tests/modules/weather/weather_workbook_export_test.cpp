// "Export All Weather Data" written through the program's spreadsheet
// application and read back from the file handed to the desktop.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "companions/common/application_settings.h"
#include "modules/weather/workbooks/weather_excel.h"
#include "modules/weather/workbooks/weather_workbook_export.h"
#include "modules/weather/workbooks/weather_workbook_import.h"
#include "platform/spreadsheet/cell_reference.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/zip_package.h"
#include "tests/modules/weather/weather_window_fixture.h"
#include "tests/platform/spreadsheet/spreadsheet_test_support.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

using weather::WeatherWindowModel;

// Exports weather calendars to a workbook, reads the file back in several ways and imports
// workbooks into a plan. The fixture gives the module host a spreadsheet factory tied to a
// recording shell, so the exported file's path is found in the shell's list of opened targets.
// That file is then checked through the program's own reader, as raw text of its package parts, or
// by a Python script. The import tests compare the lists the window shows before and after. Sheet
// values are addressed from zero, while cells of the spreadsheet application count from one.
class WeatherWorkbookExportTest : public WeatherWindowTest {
 protected:
  void SetUp() override {
    WeatherWindowTest::SetUp();
    // The host takes the address of the fixture's factory, which therefore has to outlive every
    // export made in the test.
    moduleHost_.excel = &excel_;
  }
  // The workbook the export showed.
  Workbook Shown() {
    // Uses EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. If nothing was opened, the caller gets an empty workbook.
    Workbook book;
    EXPECT_EQ(shell_.opened.size(), 1U);
    std::string error;
    if (!shell_.opened.empty()) {
      EXPECT_TRUE(OpenWorkbook(shell_.opened.back().target, book, error)) << error;
    }
    return book;
  }
  // Row and column count from one here, as in a cell's name, and are lowered by one for the sheet.
  // StyleOf(book, events, 6, 3) is cell C6, whose value is events.Value(5, 2).
  const CellStyle& StyleOf(const Workbook& book, const Sheet& sheet, std::uint32_t row, std::uint32_t column) {
    return book.Style(sheet.StyleAt(row - 1, column - 1));
  }
  // One part of the shown file as text (what our reader leaves out: fills,
  // fonts, alignment, zoom and selection).
  std::string PartText(const std::string& part) {
    // Needs an export that reached the shell, since it takes the last opened target without
    // looking whether there is one.
    ZipPackage package;
    std::string reason;
    EXPECT_TRUE(package.OpenFile(shell_.opened.back().target, reason)) << reason;
    ZipPartStream stream;
    EXPECT_TRUE(stream.Open(package, part, reason)) << reason;
    std::string text;
    char buffer[4096];
    // The part is read in pieces of up to 4096 bytes until a read gives zero or less, so its size
    // need not be known beforehand.
    for (int read = stream.Read(buffer, sizeof buffer); read > 0; read = stream.Read(buffer, sizeof buffer))
      text.append(buffer, static_cast<std::size_t>(read));
    return text;
  }

  // The shown copy goes to a folder of this test's own: tests run side by
  // side would otherwise show each other's workbook of the same name.
  TempDir runtime_;
  // Has to be declared after runtime_, whose path it reads: members are initialised in the order
  // of their declaration.
  ScopedEnvironmentVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtime_.path().c_str()};
  // The progress window's settings go to a profile of the test's own.
  ScopedConfigHome config_;
  // Has to come before excel_, which is constructed with it.
  RecordingShell shell_;
  WorkbookExcelFactory excel_{shell_, UserLocale{}};
};

TEST_F(WeatherWorkbookExportTest, EventSheetsComeFirstWithTheirTitleHeaderAndPeriods) {
  SetDataDate(Day(2027, 3, 15));
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  // Box 4 takes the probability in percent. The sheet holds it as a fraction, so 25 is expected
  // below as 0.25 under a percent format.
  window.TypePeriodBox(4, "25");
  ASSERT_TRUE(window.LeavePeriodBox(4));
  ASSERT_TRUE(window.AddNewWindowCalendar("CANAL"));
  // Start and end are the same day, so this calendar gets no periods.
  ASSERT_TRUE(window.AddNewEventCalendar("EMPTY", Day(2027, 3, 1), Day(2027, 3, 1)));
  ASSERT_TRUE(weather::ExportCalendars(window));
  const Workbook book = Shown();
  // STORMS and CANAL have a sheet each. EMPTY has none, because it has no rows to write.
  ASSERT_EQ(book.SheetCount(), 2U);
  const Sheet& events = book.SheetAt(0);
  EXPECT_EQ(events.Name(), "STORMS");
  // Index (1, 0) is cell A2. The kind of sheet stands below it in A3, the headers in B5 to H5, and
  // the rows begin at row 6.
  EXPECT_EQ(events.Value(1, 0), CellValue::OfText("Risk Analysis Weather Modeling"));
  EXPECT_EQ(events.Value(2, 0), CellValue::OfText("Weather-Events"));
  const std::vector<std::string> headers = {"Description", "Start", "Finish", "Probability", "Min", "Likely", "Max"};
  for (std::size_t i = 0; i < headers.size(); ++i)
    EXPECT_EQ(events.Value(4, static_cast<std::uint32_t>(i) + 1), CellValue::OfText(headers[i]));
  EXPECT_EQ(events.Value(5, 1), CellValue::OfText("March"));
  EXPECT_EQ(events.Value(5, 2), CellValue::OfDate(Day(2027, 3, 1)));
  // The period ends on the day before the calendar's end date of 1 April.
  EXPECT_EQ(events.Value(5, 3), CellValue::OfDate(Day(2027, 3, 31)));
  EXPECT_EQ(events.Value(5, 4), CellValue::OfNumber(0.25));
  EXPECT_EQ(events.Value(5, 5), CellValue::OfNumber(1));
  EXPECT_EQ(events.Value(5, 7), CellValue::OfNumber(3));
  EXPECT_EQ(StyleOf(book, events, 6, 3).numberFormat, "dd mmm yyyy");
  EXPECT_EQ(StyleOf(book, events, 6, 5).numberFormat, "0.00%");
  // The grey frame (palette 15), the blue header (41) with white bold text,
  // zoom 80 and B6 selected, as the file holds them.
  const std::string styles = PartText("xl/styles.xml");
  // The file writes colours with their opacity first, hence the leading FF. A match shows that the
  // colour occurs among the styles, not which cell uses it; the cells are checked in the next
  // test.
  EXPECT_NE(styles.find("FFC0C0C0"), std::string::npos) << "palette 15";
  EXPECT_NE(styles.find("FF3366FF"), std::string::npos) << "palette 41";
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
  EXPECT_NE(styles.find("horizontal=\"center\""), std::string::npos) << "the window sheet's date columns";
  const std::string first = PartText("xl/worksheets/sheet1.xml");
  EXPECT_NE(first.find("zoomScale=\"80\""), std::string::npos);
  EXPECT_NE(first.find("sqref=\"B6\""), std::string::npos);
  const Sheet& windows = book.SheetAt(1);
  EXPECT_EQ(windows.Name(), "CANAL");
  EXPECT_EQ(windows.Value(2, 0), CellValue::OfText("Weather-Windows"));
  // Index 5 is column F, which separates the start dates in C to E from the finish dates in G to
  // I.
  EXPECT_NE(windows.Value(4, 5).type, CellType::Number) << "the spacer's empty header";
  EXPECT_EQ(windows.Value(5, 2), CellValue::OfDate(Day(2027, 3, 15)));
  EXPECT_EQ(windows.Value(5, 6), CellValue::OfDate(Day(2027, 5, 15)));
  EXPECT_EQ(windows.Value(5, 5).type, CellType::Empty);
  // The "please wait" window was asked for while the workbook was written,
  // and closed at the end.
  const ApplicationSettings settings;
  // The label is still stored after the progress window was told to close, so it can be read once
  // the export is over.
  EXPECT_EQ(settings.GetSetting("QuellarionProgress", "Options", "Label"), "Exporting Weather Calendar to Excel...");
  EXPECT_EQ(settings.GetSetting("QuellarionProgress", "Options", "Running"), "0");
}

// Read back by python3-openpyxl, a reader of its own: the look of the top
// left of both sheets.
TEST_F(WeatherWorkbookExportTest, OpenpyxlReadsTheFrameHeaderFormatsZoomAndSelection) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  ASSERT_TRUE(window.AddNewWindowCalendar("CANAL"));
  ASSERT_TRUE(weather::ExportCalendars(window));
  ASSERT_EQ(shell_.opened.size(), 1U);
  // The script gives one fact per line with its fields separated by tabs.
  const std::vector<std::string> facts = PythonWorkbookFacts("openpyxl_cell_looks.py", shell_.opened.back().target);
  // These are beginnings of facts. An entry that stops after the cell name, such as the one for
  // C6, asks merely that the script reported that cell.
  for (const char* expected :
       {"sheet\tSTORMS\t80\tB6", "sheet\tCANAL\t80\tB6", "width\tSTORMS\tB\t20", "width\tSTORMS\tH\t13",
        "width\tCANAL\tF\t5", "width\tCANAL\tI\t15", "cell\tSTORMS\tA2\tRisk Analysis Weather Modeling",
        "cell\tSTORMS\tA3\tWeather-Events", "cell\tCANAL\tA3\tWeather-Windows",
        "cell\tSTORMS\tB5\tDescription\tGeneral\tFF3366FF\tTrue\tFFFFFFFF",
        "cell\tSTORMS\tA1\t", "cell\tSTORMS\tC6\t", "cell\tSTORMS\tE6\t"}) {
    // rfind with position 0 can match at the start of the text and nowhere else, which makes it a
    // prefix test.
    const bool found = std::any_of(facts.begin(), facts.end(),
                                   [&](const std::string& fact) { return fact.rfind(expected, 0) == 0; });
    EXPECT_TRUE(found) << expected;
  }
  // Returns the first fact with this beginning, or an empty text when there is none, so a missing
  // fact fails the comparisons below.
  const auto fact = [&](const std::string& start) {
    for (const std::string& line : facts)
      if (line.rfind(start, 0) == 0) return line;
    return std::string();
  };
  // The grey frame outside the data columns, none inside; the formats of
  // the date and probability columns.
  for (const char* grey : {"columnfill\tSTORMS\tA\t", "columnfill\tSTORMS\tI\t", "rowfill\tSTORMS\t2\t",
                           "rowfill\tSTORMS\t5\t", "columnfill\tCANAL\tA\t"})
    EXPECT_EQ(fact(grey), std::string(grey) + "FFC0C0C0");
  for (const char* clear : {"columnfill\tSTORMS\tB\t", "columnfill\tSTORMS\tH\t", "rowfill\tSTORMS\t6\t",
                            "columnfill\tCANAL\tI\t"})
    EXPECT_EQ(fact(clear), std::string(clear) + "-");
  // The "-" after the number format shows that the cell itself has no fill either.
  EXPECT_NE(fact("cell\tSTORMS\tC6\t").find("dd mmm yyyy\t-\t"), std::string::npos) << fact("cell\tSTORMS\tC6\t");
  EXPECT_NE(fact("cell\tSTORMS\tE6\t").find("0.00%\t-\t"), std::string::npos) << fact("cell\tSTORMS\tE6\t");
  EXPECT_NE(fact("cell\tCANAL\tG6\t").find("dd mmm yyyy"), std::string::npos) << fact("cell\tCANAL\tG6\t");
}

TEST(WeatherColumnLetters, LettersRunFromAToBzAndNothingOutside) {
  // The letters are set up before the first lookup.
  weather::InitColumnLetters();
  // The second letter runs through 26 values for each first letter: 53 is 2 * 26 + 1, so BA, and
  // 78 is 2 * 26 + 26, so BZ. 79 would need a C in front and gives an empty text, as do zero and
  // negative numbers.
  const struct {
    int column;
    const char* letters;
  } cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {78, "BZ"}, {0, ""}, {79, ""}, {-3, ""}};
  for (const auto& c : cases) EXPECT_EQ(weather::ColumnLetter(c.column), c.letters) << c.column;
}

TEST_F(WeatherWorkbookExportTest, NothingToExportOrNoSpreadsheetProgramIsSaid) {
  WeatherWindowModel& window = OpenWindow();
  EXPECT_FALSE(weather::ExportCalendars(window));
  EXPECT_EQ(prompt_->Shown().back().text, "There is no weather data to export!");
  window.ClickWeatherBox(true);
  // The export needs something to write here, or it would stop at the message above before it
  // asked for the spreadsheet program.
  ASSERT_TRUE(window.AddNewWindowCalendar("CANAL"));
  MissingExcelFactory missing;
  // Takes the place of the factory that SetUp put in.
  moduleHost_.excel = &missing;
  EXPECT_FALSE(weather::ExportCalendars(window));
  EXPECT_EQ(prompt_->Shown().back().text,
            "Either Microsoft Excel is not installed or there is a problem starting it.\r\n\r\nPlease contact Varendel "
            "Risk Analysis (support@quellarion.com) for support.");
  EXPECT_EQ(prompt_->Shown().back().caption, "Weather");
  // Neither of the two failed exports handed a file to the desktop.
  EXPECT_TRUE(shell_.opened.empty());
  // The progress window it opened is closed again.
  EXPECT_EQ(ApplicationSettings().GetSetting("QuellarionProgress", "Options", "Running"), "0");
}

TEST_F(WeatherWorkbookExportTest, ACalendarNameASheetCannotHoldIsWrittenWithUnderscoresAndSaid) {
  // Seven characters are replaced, each by one underscore, so the length stays the same.
  EXPECT_EQ(weather::WeatherSheetName("A:B/C?D*E[F]G\\H"), "A_B_C_D_E_F_G_H");
  // Excel allows a sheet name 31 characters at most, so a longer calendar name is cut.
  EXPECT_EQ(weather::WeatherSheetName(std::string(40, 'X')).size(), 31U);
  WeatherWindowModel& window = OpenWindow();
  window.ClickWeatherBox(true);
  // The calendar is made in the plan directly and not through the window, which is why the window
  // has to load its calendars again before the export.
  ASSERT_NO_THROW(weather::CreateWeatherCalendar(*planObject_, "RAIN/SNOW", weather::kWeatherCalendarDescription));
  // One month gives the calendar a period; without one it would get no sheet.
  ASSERT_NO_THROW(weather::AddMonthlyPeriods(*planObject_, "RAIN/SNOW", Day(2027, 3, 1), Day(2027, 4, 1)));
  window.LoadWeatherCalendars();
  ASSERT_TRUE(weather::ExportCalendars(window));
  EXPECT_EQ(Shown().SheetAt(0).Name(), "RAIN_SNOW");
  // The message gives the old and the new name, so that the user can match the sheet to its
  // calendar.
  EXPECT_NE(prompt_->Shown().back().text.find("RAIN/SNOW -> RAIN_SNOW"), std::string::npos);
}

// Rows of both tabs as the lists show them, without the task IDs.
std::vector<std::string> ShownWeather(WeatherWindowModel& window) {
  std::vector<std::string> lines;
  for (std::size_t c = 0; c < window.EventCalendars().size(); ++c) {
    // The period list belongs to the selected calendar, so each one is selected before its rows
    // are read. This changes the window: the last calendar is still selected on return.
    window.SelectEventCalendar(static_cast<int>(c));
    for (const weather::WeatherListRow& row : window.PeriodRows()) {
      std::string line = window.EventCalendars()[c].strName;
      // Starts at 1 to pass over the task ID, since an import makes new tasks. A line then reads
      // like "STORMS|March|" followed by the other columns.
      for (std::size_t i = 1; i < row.size(); ++i) line += "|" + row[i];
      lines.push_back(line);
    }
  }
  // Window calendars always follow the event calendars, so two results can be compared line by
  // line.
  for (std::size_t c = 0; c < window.Windows().WindowCalendars().size(); ++c) {
    window.Windows().SelectWindowCalendar(static_cast<int>(c));
    for (const weather::WeatherListRow& row : window.Windows().WindowRows()) {
      std::string line = window.Windows().WindowCalendars()[c];
      for (std::size_t i = 1; i < row.size(); ++i) line += "|" + row[i];
      lines.push_back(line);
    }
  }
  return lines;
}

TEST_F(WeatherWorkbookExportTest, AnExportedWorkbookImportsBackToTheSameCalendarsPeriodsAndWindows) {
  SetDataDate(Day(2027, 3, 15));
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 5, 1));
  // A typed probability in one period shows that the user's own values survive the way out and
  // back.
  window.TypePeriodBox(4, "30");
  ASSERT_TRUE(window.LeavePeriodBox(4));
  ASSERT_TRUE(window.AddNewWindowCalendar("CANAL"));
  window.AddWindow();
  const std::vector<std::string> before = ShownWeather(window);
  // March and April for STORMS, and two windows for CANAL.
  ASSERT_EQ(before.size(), 4U);
  ASSERT_TRUE(weather::ExportCalendars(window));
  const std::filesystem::path file = shell_.opened.back().target;
  const int tasks = plan_->GetTaskCount();
  // The import asks before it goes on, so the answer has to be waiting.
  prompt_->Script(PromptResult::Yes);
  ASSERT_TRUE(weather::ImportAllWeatherDataFrom(window, file.string()));
  EXPECT_EQ(prompt_->Shown().back().text, "Import completed!");
  EXPECT_EQ(prompt_->Shown().back().caption, "Import Weather");
  EXPECT_EQ(ShownWeather(window), before);
  // An equal count shows that the imported tasks replaced the old ones and were not added beside
  // them.
  EXPECT_EQ(plan_->GetTaskCount(), tasks) << "the old tasks went, new ones came";
}

// A 97-2003 workbook written by python3-xlwt (tests/data/weather) imports
// whole through the workbook reader's .xls route.
TEST_F(WeatherWorkbookExportTest, AnXlsWorkbookImportsItsCalendarsPeriodsAndWindows) {
  SetDataDate(Day(2027, 3, 1));
  WeatherWindowModel& window = OpenWindow();
  window.ClickWeatherBox(true);
  prompt_->Script(PromptResult::Yes);
  ASSERT_TRUE(weather::ImportAllWeatherDataFrom(
      window, SourceTreePath("tests/data/weather/weather_two_sheets.xls").string()));
  EXPECT_EQ(prompt_->Shown().back().text, "Import completed!");
  const std::vector<std::string> shown = ShownWeather(window);
  // The message prints the first line when there is one, and the test on empty() keeps front()
  // from being called on an empty list.
  ASSERT_EQ(shown.size(), 3U) << (shown.empty() ? std::string() : shown.front());
  EXPECT_EQ(shown[0].rfind("STORMS|March|", 0), 0U) << shown[0];
  EXPECT_NE(shown[0].find("25"), std::string::npos) << shown[0];
  EXPECT_EQ(shown[1].rfind("STORMS|April|", 0), 0U) << shown[1];
  EXPECT_EQ(shown[2].rfind("CANAL|", 0), 0U) << shown[2];
}

TEST_F(WeatherWorkbookExportTest, AWorkbookWithATextWhereADateBelongsChangesNothing) {
  WeatherWindowModel& window = WindowWithCalendar("STORMS", Day(2027, 3, 1), Day(2027, 4, 1));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quel_weather_bad_import.xlsx";
  {
    // The block ends the application's life before the import opens the same file.
    ExcelApplication excel(shell_, UserLocale{});
    ExcelWorkbook& book = excel.Workbooks().Add();
    ExcelWorksheet sheet = *book.Sheets().Item(1);
    sheet.SetName("FOG");
    // Cells counts from one: this is A3, where the import finds out which kind of sheet it has.
    sheet.Cells(3, 1).SetValue(CellValue::OfText("Weather-Events"));
    sheet.Cells(6, 2).SetValue(CellValue::OfText("March"));
    // The wrong value is in C6, the start date, and the import's message has to name that cell.
    sheet.Cells(6, 3).SetValue(CellValue::OfText("soon"));
    sheet.Cells(6, 4).SetValue(CellValue::OfDate(Day(2027, 3, 31)));
    // Fills F to H, the three durations. The probability in E stays empty, and the later read
    // accepts the row like that.
    for (std::uint32_t column = 6; column <= 8; ++column) sheet.Cells(6, column).SetValue(CellValue::OfNumber(2));
    // Rows after three empty ones are not read, and said to be so.
    sheet.Cells(12, 2).SetValue(CellValue::OfText("Late"));
    ASSERT_TRUE(book.SaveAs(file));
  }
  const std::vector<std::string> before = ShownWeather(window);
  EXPECT_FALSE(weather::ImportAllWeatherDataFrom(window, file.string()));
  EXPECT_NE(prompt_->Shown().back().text.find("cell C6"), std::string::npos) << prompt_->Shown().back().text;
  // The bad cell is found before anything is removed, so a workbook that cannot be read costs the
  // plan none of its weather.
  EXPECT_EQ(ShownWeather(window), before) << "the plan keeps its weather";
  EXPECT_GE(plan_->FindCalendar("STORMS"), 0);

  std::vector<weather::WeatherSheetRows> sheets;
  std::string error;
  std::vector<std::string> notes;
  {
    ExcelApplication excel(shell_, UserLocale{});
    ExcelWorkbook& book = *excel.Workbooks().Open(file);
    // Puts a real date into C6, so the same file can now be read to its end.
    book.Sheets().Item(1)->Cells(6, 3).SetValue(CellValue::OfDate(Day(2027, 3, 1)));
    ASSERT_TRUE(book.SaveAs(file));
  }
  // Reads the file without a window or a plan, which gives access to the rows and the notes
  // themselves.
  ASSERT_TRUE(weather::ReadWeatherWorkbook(file.string(), UserLocale{}, sheets, error, notes)) << error;
  ASSERT_EQ(sheets.size(), 1U);
  // Row 6 is taken. Rows 7 to 9 are empty and end the reading, so the text in B12 is not a row but
  // is counted in the note.
  EXPECT_EQ(sheets[0].rows.size(), 1U);
  ASSERT_EQ(notes.size(), 1U);
  EXPECT_NE(notes[0].find("1 rows below three empty rows"), std::string::npos);
  // Cleans up, and also provides the missing file for the last check.
  std::filesystem::remove(file);
  // A missing file: the two messages.
  EXPECT_FALSE(weather::ImportAllWeatherDataFrom(window, file.string()));
  EXPECT_EQ(prompt_->Shown().back().text, "This file does not exist or can't be opened");
}

}  // namespace
}  // namespace quel
