// "Export to Excel" and "Import from Excel..." through the program's
// spreadsheet application on a plan of the headless program: the exported
// file read back (our reader and its sheet part), workbooks written here
// read by the import, and the round trip.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "modules/user_field_linker/link_workbook_export.h"
#include "modules/user_field_linker/link_workbook_import.h"
#include "platform/spreadsheet/excel/excel_application.h"
#include "platform/spreadsheet/workbook_reader.h"
#include "platform/spreadsheet/xlsx_writer.h"
#include "platform/spreadsheet/zip_package.h"
#include "platform/widgets/progress_window.h"
#include "tests/platform/spreadsheet/spreadsheet_test_support.h"
#include "tests/modules/user_field_linker/link_window_fixture.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"

namespace quel::userfields {
namespace {

// Adds a spreadsheet application and a file chooser to the window fixture, both under the test's
// control. Exported files land in the test folder and are noted by shell_ instead of being opened
// on the desktop; imports read the file named in chosen_.
class LinkWorkbookTest : public LinkWindowTest {
 protected:
  void SetUp() override {
    LinkWindowTest::SetUp();
    moduleHost_.excel = &excel_;
    // The lambda reads chosen_ when it is called, so a test can set a new file before each import.
    // An empty string stands for a cancelled dialog. The request and start folder are kept for
    // later checks.
    moduleHost_.chooseFileIn = [this](const ModuleFileRequest& request, const std::string& folder, bool) {
      asked_ = request;
      askedFolder_ = folder;
      return chosen_;
    };
    // Switched on so that a test can check that an import leaves it on.
    PutValue(*plan_, "AutoTimeAnalyse", {Variant::Bool(true)});
  }
  // Opens on A300 and moves to tab 1, the list of the plan's links that the export writes. The
  // returned form is owned by the fixture.
  LinkUserFieldForm& Window() {
    LinkUserFieldForm& form = Start(3);
    EXPECT_TRUE(started_);
    form.SetExportFolder(folder_);
    form.ChangeTab(1);
    return form;
  }
  // A file that cannot be opened fails the test with the reader's message, yet a Workbook is still
  // returned, so later checks run on whatever it holds.
  Workbook Read(const std::filesystem::path& file) {
    Workbook book;
    std::string error;
    EXPECT_TRUE(OpenWorkbook(file, book, error)) << error;
    return book;
  }
  // Returns the raw XML of one package part, for layout details that are checked as text and not
  // through the reader.
  std::string SheetPart(const std::filesystem::path& file, const char* name = "xl/worksheets/sheet1.xml") {
    ZipPackage package;
    std::string reason;
    EXPECT_TRUE(package.OpenFile(file, reason)) << reason;
    ZipPartStream stream;
    EXPECT_TRUE(stream.Open(package, name, reason)) << reason;
    std::string text;
    char buffer[4096];
    // Each chunk holds at most 4096 bytes; a result of zero or below ends the loop.
    for (int read = stream.Read(buffer, sizeof buffer); read > 0; read = stream.Read(buffer, sizeof buffer))
      text.append(buffer, static_cast<std::size_t>(read));
    return text;
  }
  // The plan has never been saved and so has no file name; "Plan" takes its place.
  std::filesystem::path Exported() { return folder_ / "Plan Link User Fields.xlsx"; }
  // A sheet as the export lays it out, rows from 6: E, F, G, H to L.
  struct HandRow {
    // Counted from 1, as a spreadsheet shows it; HandWritten subtracts 1 for the sheet model.
    std::uint32_t row;
    CellValue ignore, category;
    std::string id;
    std::vector<std::string> fields = {};
  };
  // Sheet positions count from 0: columns 4, 5 and 6 are E, F and G, and the fields start at 7,
  // column H. A row given as 6 goes to index 5, right below the header at index 4. The file name
  // has a default, so a second call without a name overwrites the first file.
  std::filesystem::path HandWritten(const std::vector<HandRow>& rows, const std::string& name = "hand.xlsx") {
    Workbook book;
    Sheet& sheet = book.AddSheet("Mine");
    sheet.SetValue(4, 6, CellValue::OfText("LinkId"));
    for (const HandRow& row : rows) {
      sheet.SetValue(row.row - 1, 4, row.ignore);
      sheet.SetValue(row.row - 1, 5, row.category);
      // An empty id leaves the cell unset instead of writing an empty text.
      if (!row.id.empty()) sheet.SetValue(row.row - 1, 6, CellValue::OfText(row.id));
      for (std::size_t f = 0; f < row.fields.size(); ++f)
        sheet.SetValue(row.row - 1, static_cast<std::uint32_t>(7 + f), CellValue::OfText(row.fields[f]));
    }
    const std::filesystem::path file = folder_ / name;
    std::string error;
    EXPECT_TRUE(SaveWorkbook(book, file, error)) << error;
    return file;
  }
  // Looks the link up anew on each call, so tests hold no link reference across an import.
  Ref<Dispatch> L(const std::string& id) { return FindLinkById(*plan_, id); }

  RecordingShell shell_;
  WorkbookExcelFactory excel_{shell_, UserLocale{}};
  std::string chosen_;
  ModuleFileRequest asked_;
  std::string askedFolder_;
};

// Checks the exported file three ways: the path handed to the shell, the cell values through our
// reader, and the layout as text in the styles and sheet parts.
TEST_F(LinkWorkbookTest, TheExportWritesTheAllLinksListLaidOutAndOpensIt) {
  PutValue(*L("A200[ss]A300"), "LinkCategory", {Variant::I4(7)});
  PutValue(*L("A200[ss]A300"), "Ignore", {Variant::Bool(true)});
  LinkUserFieldForm& form = Window();
  // A text that a spreadsheet would turn into a date if it were typed there; it has to arrive as
  // plain text.
  form.EditField(1, "3/4");
  form.ChooseRow(1, 0);
  RecordingProgressWindow progress;
  form.ExportToExcel(&progress);
  ASSERT_EQ(shell_.OpenedFiles(), std::vector<std::filesystem::path>{Exported()});
  EXPECT_EQ(progress.Text(), "Exporting Link User Fields to Excel...");
  EXPECT_TRUE(progress.IsClosed());
  const Workbook book = Read(Exported());
  ASSERT_EQ(book.SheetCount(), 1u);
  const Sheet& sheet = book.SheetAt(0);
  EXPECT_EQ(sheet.Name(), "Link User Fields");
  EXPECT_EQ(sheet.Value(0, 0).text, GetText(*plan_, "Path"));
  EXPECT_EQ(sheet.Value(1, 0), CellValue::OfText("Quellarion Link User Fields module"));
  const LinkList& list = form.List(1);
  // List column k goes to sheet column k + 1, so the first title is in B5, and below the two top
  // cells column A stays free.
  for (std::size_t k = 0; k < list.Columns().size(); ++k)
    EXPECT_EQ(sheet.Value(4, static_cast<std::uint32_t>(k + 1)), CellValue::OfText(list.Columns()[k].title));
  EXPECT_EQ(sheet.Value(4, 6), CellValue::OfText("LinkId"));
  ASSERT_EQ(list.Rows().size(), 3u);
  // List row r is at sheet index r + 5: the first link is on row 6, the third on row 8.
  for (std::size_t r = 0; r < 3; ++r) {
    EXPECT_EQ(sheet.Value(static_cast<std::uint32_t>(r + 5), 1).type, CellType::Text);
    EXPECT_EQ(sheet.Value(static_cast<std::uint32_t>(r + 5), 1).text, list.Rows()[r][0]);
    EXPECT_EQ(sheet.Value(static_cast<std::uint32_t>(r + 5), 6).text, list.LinkId(r));
  }
  // The row is looked up by link id, so the check does not depend on how the list is sorted.
  const int row = list.RowOf("A200[ss]A300");
  EXPECT_EQ(sheet.Value(static_cast<std::uint32_t>(row + 5), 4), CellValue::OfText("Yes"));
  // The category is a real number cell, while the ignore flag beside it is the word "Yes".
  EXPECT_EQ(sheet.Value(static_cast<std::uint32_t>(row + 5), 5), CellValue::OfNumber(7));
  EXPECT_EQ(sheet.Value(static_cast<std::uint32_t>(list.RowOf("A100[fs]A300") + 5), 7), CellValue::OfText("3/4"));
  // Every column top-aligned with wrap, the two top cells without.
  const std::string styles = SheetPart(Exported(), "xl/styles.xml");
  EXPECT_NE(styles.find("vertical=\"top\" wrapText=\"1\""), std::string::npos) << styles;
  const std::string part = SheetPart(Exported());
  EXPECT_NE(part.find("zoomScale=\"80\""), std::string::npos);
  // Five frozen rows keep the header in view; scrolling starts at A6.
  EXPECT_NE(part.find("ySplit=\"5\""), std::string::npos);
  EXPECT_NE(part.find("topLeftCell=\"A6\""), std::string::npos);
  // B-C 25, D-F 13, G hidden, H 25, I-L 13 (the writer adds its padding).
  for (const char* column : {"<col min=\"2\" max=\"3\" width=\"25.7", "<col min=\"4\" max=\"6\" width=\"13.7",
                             "<col min=\"7\" max=\"7\" width=\"0\"",
                             "<col min=\"8\" max=\"8\" width=\"25.7", "<col min=\"9\" max=\"12\" width=\"13.7"})
    EXPECT_NE(part.find(column), std::string::npos) << column << "\n" << part.substr(0, 1500);
}

// Read back by python3-openpyxl, a reader of its own: zoom, the frozen
// header rows, the column widths and the list's first row.
TEST_F(LinkWorkbookTest, OpenpyxlReadsTheZoomFrozenHeaderAndWidths) {
  LinkUserFieldForm& form = Window();
  RecordingProgressWindow progress;
  form.ExportToExcel(&progress);
  ASSERT_EQ(shell_.OpenedFiles(), std::vector<std::filesystem::path>{Exported()});
  const std::vector<std::string> facts = PythonWorkbookFacts("openpyxl_cell_looks.py", Exported());
  // Matches by the start of a fact line, so values after the checked part do not matter.
  const auto has = [&](const std::string& start) {
    return std::any_of(facts.begin(), facts.end(), [&](const std::string& fact) { return fact.rfind(start, 0) == 0; });
  };
  EXPECT_TRUE(has("sheet\tLink User Fields\t80\t")) << facts.front();
  // The sheet's fact comes first and ends with the top-left cell of the scrolling area.
  EXPECT_TRUE(has("sheet\tLink User Fields\t80\t") && facts.front().ends_with("\tA6")) << facts.front();
  for (const char* width : {"width\tLink User Fields\tB\t25", "width\tLink User Fields\tD\t13",
                            "width\tLink User Fields\tG\t0", "width\tLink User Fields\tH\t25",
                            "width\tLink User Fields\tI\t13"})
    EXPECT_TRUE(has(width)) << width << "\n" << [&] {
      // Evaluated when the check fails, to list the widths that were found.
      std::string widths;
      for (const std::string& fact : facts)
        if (fact.rfind("width", 0) == 0) widths += fact + "\n";
      return widths;
    }();
  EXPECT_TRUE(has("cell\tLink User Fields\tG5\tLinkId\t"));
}

// Thirteen columns fill B to N, past the last column that gets a width. Calling the writer
// directly allows a list that no plan would produce.
TEST_F(LinkWorkbookTest, AnEmptyListGivesTheTopCellsAndHeadersAndExtraColumnsGoPastL) {
  ExcelApplication excel(shell_, UserLocale{});
  LinkList list;
  std::vector<LinkListColumn> columns;
  for (int c = 0; c < 13; ++c) columns.push_back({"H" + std::to_string(c), -1});
  list.SetColumns(columns);
  ExcelWorkbook& empty = WriteLinkWorkbook(excel, "/p/plan.qpl", list);
  const Sheet& sheet = empty.Model().SheetAt(0);
  // The two top cells and the header on row 5 make three rows; the blank rows between them are not
  // stored.
  EXPECT_EQ(sheet.Rows().size(), 3u);
  // List column 12 plus 1 is index 13, column N.
  EXPECT_EQ(sheet.Value(4, 13), CellValue::OfText("H12"));
  // Widths are keyed by the index from 0: 11 is L and gets 13, while 12 is M and is left at the
  // default.
  EXPECT_EQ(sheet.ColumnWidths().count(12), 0u) << "column M";
  EXPECT_EQ(sheet.ColumnWidths().at(11), 13.0) << "column L";
  list.AddRow({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"});
  const Sheet& wide = WriteLinkWorkbook(excel, "", list).Model().SheetAt(0);
  EXPECT_EQ(wide.Value(5, 13), CellValue::OfText("m"));
  // Without a path the name falls back to "Plan"; with one, folder and extension are dropped.
  EXPECT_EQ(LinkWorkbookName(""), "Plan Link User Fields.xlsx");
  EXPECT_EQ(LinkWorkbookName("/plans/Bridge.qpl"), "Bridge Link User Fields.xlsx");
}

// The export folder does not exist, so saving fails. The user is told the file name, and the shell
// must not be asked to open a file that was never written. The null progress window shows that it
// is optional.
TEST_F(LinkWorkbookTest, AWorkbookThatCannotBeWrittenIsSaidWithItsName) {
  LinkUserFieldForm& form = Window();
  form.SetExportFolder(folder_ / "missing" / "deeper");
  form.ExportToExcel(nullptr);
  ASSERT_FALSE(Texts().empty());
  EXPECT_NE(Texts().back().find("Plan Link User Fields.xlsx"), std::string::npos) << Texts().back();
  EXPECT_TRUE(shell_.opened.empty());
}

// Pairs an ignore cell with a category cell in each case, so one import checks both. A text
// starting with y or Y sets the flag; the number 1, the text "TRUE" and a true boolean do not.
TEST_F(LinkWorkbookTest, IgnoreAndCategoryCellsAreReadAsTheExportWritesThem) {
  struct Case {
    CellValue ignore;
    bool ignored;
    CellValue category;
    int expected;  // -1: the category stays 9
  };
  // Halves round to the even neighbour: 12.5 gives 12 and 13.5 gives 14. An empty cell means
  // category 0, and digits held as text are accepted. 256, -1, a date and a word are refused,
  // which leaves the 9 set before the import.
  const Case cases[] = {
      {CellValue::OfText("yes"), true, CellValue::OfNumber(12.5), 12},
      {CellValue::OfText("Y"), true, CellValue::OfNumber(13.5), 14},
      {CellValue::OfText("Yellow"), true, CellValue{}, 0},
      {CellValue::OfText("No"), false, CellValue::OfNumber(256), -1},
      {CellValue::OfNumber(1), false, CellValue::OfNumber(-1), -1},
      {CellValue::OfText("TRUE"), false, CellValue::OfDate(46000), -1},
      {CellValue{}, false, CellValue::OfText("twelve"), -1},
      {CellValue::OfBoolean(true), false, CellValue::OfText("200"), 200},
  };
  for (const Case& c : cases) {
    const Ref<Dispatch> link = L("A100[fs]A300");
    PutValue(*link, "LinkCategory", {Variant::I4(9)});
    // The flag starts as the opposite of what is expected, so the check passes only if the import
    // has written it.
    PutValue(*link, "Ignore", {Variant::Bool(!c.ignored)});
    LinkData data;
    data.Open(*app_, *plan_);
    chosen_ = HandWritten({{6, c.ignore, c.category, "A100[fs]A300"}}).string();
    ASSERT_TRUE(ImportLinkValues(*plan_, data, "/modules"));
    EXPECT_EQ(GetBool(*link, "Ignore"), c.ignored) << DescribeCellValue(c.ignore);
    EXPECT_EQ(GetLong(*link, "LinkCategory"), c.expected < 0 ? 9 : c.expected) << DescribeCellValue(c.category);
  }
  // These hold the request of the last import in the loop; the folder passed to ImportLinkValues
  // is where the dialog starts.
  EXPECT_EQ(asked_.title, "Import Link User Fields");
  EXPECT_EQ(asked_.filterName, "xls (*.xls;*.xlsx)");
  EXPECT_EQ(asked_.pattern, "*.xls;*.xlsx");
  EXPECT_EQ(askedFolder_, "/modules");
  EXPECT_EQ(Texts().back(), "The link user fields, Link Categories and Ignore Link values have been imported.");
}

// Empty ids are counted in total, not in a row. Rows 8 and 10 are skipped, row 15 is the third and
// stops the reading, so 16 to 20 are missing although they carry ids.
TEST_F(LinkWorkbookTest, TheThirdEmptyLinkIdEndsTheReadingWhateverFollows) {
  Workbook book;
  Sheet& sheet = book.AddSheet("S");
  for (std::uint32_t row = 6; row <= 20; ++row) {
    // Each row has an ignore value, including those without an id, so the id alone decides whether
    // a row is empty.
    sheet.SetValue(row - 1, 4, CellValue::OfText("Yes"));
    if (row != 8 && row != 10 && row != 15) sheet.SetValue(row - 1, 6, CellValue::OfText("id" + std::to_string(row)));
  }
  std::vector<std::uint32_t> read;
  for (const LinkImportRow& row : ReadLinkImportRows(sheet)) read.push_back(row.row);
  EXPECT_EQ(read, (std::vector<std::uint32_t>{6, 7, 9, 11, 12, 13, 14}));
}

// Covers three fates in one import: A100[fs]A300 is listed with values, A200[ss]A300 is listed
// with empty fields, and A300[ff]A400 is not listed. A fourth row names a link the plan does not
// have.
TEST_F(LinkWorkbookTest, UnlistedLinksLoseTheirFieldsAndUnknownRowsAreSkippedAndCounted) {
  LinkData before;
  before.Open(*app_, *plan_);
  before.SetLinkUserField("A300[ff]A400", 2, "kept?");
  before.SetLinkUserField("A200[ss]A300", 1, "old");
  // Saved into the plan so that the LinkData opened below starts with these two fields.
  before.Save(*plan_);
  PutValue(*L("A300[ff]A400"), "LinkCategory", {Variant::I4(5)});
  PutValue(*L("A300[ff]A400"), "Ignore", {Variant::Bool(true)});
  LinkData data;
  data.Open(*app_, *plan_);
  chosen_ = HandWritten({{6, CellValue::OfText("Yes"), CellValue::OfNumber(3), "A100[fs]A300", {"a", "", "c", "", ""}},
                         {7, CellValue::OfText("No"), CellValue::OfNumber(4), "NOPE[fs]A300", {"x"}},
                         {8, CellValue::OfText("No"), CellValue::OfNumber(2), "A200[ss]A300", {}}})
                .string();
  ASSERT_TRUE(ImportLinkValues(*plan_, data, ""));
  EXPECT_TRUE(GetBool(*L("A100[fs]A300"), "Ignore"));
  EXPECT_EQ(GetLong(*L("A100[fs]A300"), "LinkCategory"), 3);
  EXPECT_EQ(data.LinkUserField("A100[fs]A300", 1), "a");
  EXPECT_EQ(data.LinkUserField("A100[fs]A300", 3), "c");
  EXPECT_EQ(GetLong(*L("A200[ss]A300"), "LinkCategory"), 2);
  // Being listed with empty cells clears "old", but this link is not counted among the unlisted
  // ones in the message.
  EXPECT_EQ(data.LinkUserField("A200[ss]A300", 1), "") << "listed with five empty cells";
  // An unlisted link loses its five fields but keeps its flag and category.
  EXPECT_TRUE(GetBool(*L("A300[ff]A400"), "Ignore"));
  EXPECT_EQ(GetLong(*L("A300[ff]A400"), "LinkCategory"), 5);
  EXPECT_EQ(data.LinkUserField("A300[ff]A400", 2), "");
  EXPECT_EQ(data.LinkUserField("NOPE[fs]A300", 1), "");
  // The counts are one unknown row and one unlisted link; each sentence is left out when its count
  // is zero, as other tests here show.
  EXPECT_EQ(Texts().back(),
            "The link user fields, Link Categories and Ignore Link values have been imported.\n"
            "1 rows named no link of this plan and were skipped.\n"
            "1 links the workbook does not list lost their link user fields.");
  EXPECT_TRUE(GetBool(*plan_, "AutoTimeAnalyse"));
}

// Goes through four ways to fail and checks at the end that neither the field nor the category has
// changed.
TEST_F(LinkWorkbookTest, AMissingBrokenOrCancelledFileChangesNothing) {
  LinkData data;
  data.Open(*app_, *plan_);
  data.SetLinkUserField("A100[fs]A300", 1, "stays");
  PutValue(*L("A100[fs]A300"), "LinkCategory", {Variant::I4(4)});
  chosen_ = "";
  EXPECT_FALSE(ImportLinkValues(*plan_, data, ""));
  // Cancelling is the user's choice, so no message appears.
  EXPECT_TRUE(Texts().empty());
  chosen_ = (folder_ / "none.xlsx").string();
  EXPECT_FALSE(ImportLinkValues(*plan_, data, ""));
  // A path that does not exist gives two messages, the first with the path, the second under the
  // import's caption.
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[0], "The file '" + chosen_ + "' does not exist.");
  EXPECT_EQ(Texts()[1], "This file does not exist or can't be opened");
  EXPECT_EQ(prompt_.Shown()[1].caption, "Import Link User Fields");
  chosen_ = (folder_ / "broken.xlsx").string();
  // Starts with the two letters of a zip file, but there is no package behind them.
  std::ofstream(chosen_) << "PK not a workbook";
  EXPECT_FALSE(ImportLinkValues(*plan_, data, ""));
  EXPECT_NE(Texts().back().find("can't be read as a workbook"), std::string::npos) << Texts().back();
  // Stands for a machine on which no spreadsheet application is available; the import gives up
  // there too.
  MissingExcelFactory missing;
  moduleHost_.excel = &missing;
  EXPECT_FALSE(ImportLinkValues(*plan_, data, ""));
  EXPECT_EQ(data.LinkUserField("A100[fs]A300", 1), "stays");
  EXPECT_EQ(GetLong(*L("A100[fs]A300"), "LinkCategory"), 4);
}

TEST_F(LinkWorkbookTest, AnOlderXlsWorkbookIsReadByTheSameImport) {
  // A sheet of another layout: no LinkId from row 6, so it lists no link.
  LinkData data;
  data.Open(*app_, *plan_);
  data.SetLinkUserField("A100[fs]A300", 1, "goes");
  chosen_ = SourceTreePath("tests/data/spreadsheet/xlwt_two_sheets.xls").string();
  // The import succeeds although the sheet lists no link of the plan: the file was readable, and
  // that is what counts.
  ASSERT_TRUE(ImportLinkValues(*plan_, data, ""));
  EXPECT_EQ(data.LinkUserField("A100[fs]A300", 1), "");
  // The plan has three links, but the message says 1: only a link that had fields to lose is
  // counted.
  EXPECT_EQ(Texts().back(),
            "The link user fields, Link Categories and Ignore Link values have been imported.\n"
            "1 links the workbook does not list lost their link user fields.");
}

// Exports, changes the plan, then imports the same file, so the checks can pass only with values
// that came out of the workbook.
TEST_F(LinkWorkbookTest, ExportThenImportGivesEveryFlagCategoryAndFieldBack) {
  PutValue(*L("A200[ss]A300"), "LinkCategory", {Variant::I4(200)});
  PutValue(*L("A300[ff]A400"), "Ignore", {Variant::Bool(true)});
  LinkUserFieldForm& form = Window();
  // Texts that look like a number, a date, an error value and a boolean, plus one with spaces
  // around it. Each has to come back character for character, without conversion or trimming.
  const std::vector<std::string> typed = {"12", "2027-01-02", "#a#", "  padded ", "TRUE"};
  for (int field = 1; field <= 5; ++field) form.EditField(field, typed[static_cast<std::size_t>(field - 1)]);
  // Remembered by id, so the check does not depend on which row is current after the import.
  const std::string edited = form.CurrentLinkId();
  // The last field was typed without leaving the row, so the export has to include pending text.
  form.ExportToExcel(nullptr);
  ASSERT_EQ(shell_.opened.size(), 1u);
  // The workbook's values come back over changed ones.
  PutValue(*L("A200[ss]A300"), "LinkCategory", {Variant::I4(1)});
  PutValue(*L("A300[ff]A400"), "Ignore", {Variant::Bool(false)});
  chosen_ = Exported().string();
  form.ImportFromExcel();
  EXPECT_EQ(GetLong(*L("A200[ss]A300"), "LinkCategory"), 200);
  EXPECT_TRUE(GetBool(*L("A300[ff]A400"), "Ignore"));
  // This link was exported with its flag off and has to stay so.
  EXPECT_FALSE(GetBool(*L("A100[fs]A300"), "Ignore"));
  for (int field = 1; field <= 5; ++field)
    EXPECT_EQ(form.Data().LinkUserField(edited, field), typed[static_cast<std::size_t>(field - 1)]);
  // The form's own box shows the imported text, not just the data behind it.
  EXPECT_EQ(form.FieldText(2), "2027-01-02");
  EXPECT_EQ(Texts().back(), "The link user fields, Link Categories and Ignore Link values have been imported.");
}

}  // namespace
}  // namespace quel::userfields
