// A register exported to a workbook and imported back, twice: the second
// round trip gives the same register text, and the first kept what the
// layout carries.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "core/app/clock.h"
#include "modules/common/register_progress.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_run.h"
#include "tests/modules/register_export/export_run_fixture.h"
#include "tests/modules/register_export/workbook_dump.h"
#include "tests/support/source_tree.h"

namespace quel::regimport {
namespace {

namespace fs = std::filesystem;

// Sends a register through the export and then the import and compares the stored texts, so each
// module is checked against the other. ExportAndImport gives the host a register text, runs the
// export into the fixture's target workbook, points the import at that workbook and returns what
// the import stored under RR2-XML. The tests set the locale before a call, feed one call's result
// into the next, or change the workbook between the two halves. Both halves share the host and the
// prompt, so whatever one run leaves there has to be cleared before a later check reads it.
class RoundTrip : public regexport::ExportRunFixture {
 protected:
  // The register as the export writes it and the import reads it back.
  std::string ExportAndImport(const std::string& registerText) {
    host.registerText = registerText;
    // The loop at the end returns the first RR2-XML entry it meets, so one left by an earlier call
    // could be taken for this run's result.
    host.saved.clear();
    Run();
    // The streamed text is evaluated only when the check fails, so front() is not reached while
    // the list is empty.
    EXPECT_TRUE(prompt.Shown().empty()) << ShownTexts().front();
    // The import finds its workbook through this profile entry, so the path has to be written
    // before StartImport.
    Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
        .WriteProfileString("RiskRegister", "ExcelImportPath", target.string());
    // The callback sets the log only when there were errors, so text from an earlier call would
    // otherwise fail this one.
    errorLog.clear();
    // The build step is spelled out here because the error log is read from the build object,
    // which lives only inside the callback.
    RegisterImportRun run({host, prompt, factory, locale, clock, shell}, {{}, [this](RegisterImportRun& r) {
                            RegisterProgress progress;
                            DirectRegisterBuild build(r, progress);
                            EXPECT_TRUE(build.BuildRegisterXml());
                            if (build.ImportHadErrors()) errorLog = build.ErrorLogText();
                          }});
    run.StartImport();
    EXPECT_TRUE(prompt.Shown().empty()) << ShownTexts().front();
    EXPECT_EQ(errorLog, "");
    for (const auto& [name, text] : host.saved) {
      if (name == "RR2-XML") return text;
    }
    // ADD_FAILURE lets the function go on, so the caller receives an empty text with the failure
    // already recorded.
    ADD_FAILURE() << "nothing stored";
    return {};
  }
  std::string Fixture() {
    std::ifstream in(SourceTreePath("tests/data/register_export/two_impacts_one_user_field.xml"));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string errorLog;
  UserLocale locale;
  // Noon UTC on 1 June 2024 for every run, so a date taken from the clock cannot differ between
  // the two trips.
  FixedClock clock{std::chrono::system_clock::from_time_t(1717243200)};
};

TEST_F(RoundTrip, ASecondRoundTripGivesTheSameRegister) {
  // The user's date order and decimal comma change nothing of the register.
  std::vector<std::string> others;
  for (const UserLocale::DateOrder order : {UserLocale::DateOrder::MonthDayYear, UserLocale::DateOrder::YearMonthDay}) {
    locale.dateOrder = order;
    locale.decimalSymbol = ",";
    locale.thousandsSeparator = ".";
    others.push_back(ExportAndImport(Fixture()));
  }
  // The reference run uses the default locale again; the texts gathered above are compared with it
  // afterwards.
  locale = UserLocale();
  const std::string once = ExportAndImport(Fixture());
  for (const std::string& other : others) EXPECT_EQ(other, once);
  // Stops here on an empty text, which would otherwise go into the second trip as its register.
  ASSERT_FALSE(once.empty());
  const std::string twice = ExportAndImport(once);
  // The second result is compared with the first and not with the fixture, because the first trip
  // already drops the deleted risk.
  EXPECT_EQ(twice, once);
  // What the import read of the original, by hand.
  EXPECT_NE(once.find("<Title>=SUM(A1)</Title>"), std::string::npos);
  EXPECT_NE(once.find("<Notes>Line one&lt;CRLF&gt;Line two</Notes>"), std::string::npos);
  EXPECT_NE(once.find("<RBSGUID>G1</RBSGUID>"), std::string::npos);
  EXPECT_NE(once.find("<EnteredDurMin>20</EnteredDurMin>"), std::string::npos);
  EXPECT_NE(once.find("<TaskID>T1</TaskID><TaskDescription/><UserText1>u1</UserText1>"), std::string::npos);
  EXPECT_EQ(once.find(">Gone<"), std::string::npos);  // the deleted risk B
}

TEST_F(RoundTrip, AThousandRisksWithTextsOfEveryKindComeBackTheSame) {
  // Risk A of the fixture a thousand times, under IDs and titles that hold
  // quotes, "%x", markers and letters outside ASCII.
  std::string text = Fixture();
  const std::size_t start = text.find("<Risk IsVisible=\"true\" ID=\"A\">");
  // The 7 is the length of the closing tag, so the cut takes in the whole element.
  const std::size_t end = text.find("</Risk>", start) + 7;
  const std::string risk = text.substr(start, end - start);
  std::string risks;
  const auto replaceAll = [](std::string copy, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (std::size_t at = copy.find(from); at != std::string::npos; at = copy.find(from, at + to.size())) {
      copy.replace(at, from.size(), to);
    }
    return copy;
  };
  for (int i = 0; i < 1000; ++i) {
    const std::string id = "R'" + std::to_string(i) + "&quot;%x";
    // The ID stands both in the attribute and in a child element, and both have to change
    // together.
    std::string copy = replaceAll(risk, "ID=\"A\"", "ID=\"" + id + "\"");
    copy = replaceAll(copy, "<ID>A</ID>", "<ID>" + id + "</ID>");
    // The literal is split after \x9C because the b and e that follow are hexadecimal digits and
    // would be read as part of the escape.
    copy = replaceAll(copy, "<Title>=SUM(A1)</Title>",
                      "<Title>\xC3\x9C" "berschwemmung \xE2\x80\x93 \xC3\x98 5 m\xC2\xB3 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E " +
                          std::to_string(i) + "&lt;CRLF&gt;</Title>");
    risks += copy;
  }
  // Done after the loop, since start and end are offsets into the unchanged text.
  text.replace(start, end - start, risks);
  const std::string once = ExportAndImport(text);
  EXPECT_EQ(ExportAndImport(once), once);
  EXPECT_NE(once.find("<ID>R'999\"%x</ID>"), std::string::npos);
  EXPECT_NE(once.find("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E 999&lt;CRLF&gt;</Title>"), std::string::npos);
}

TEST_F(RoundTrip, ALayoutlessWorkbookImportsNothingAndSaysSo) {
  // A workbook of the export with its column map taken away.
  host.registerText = Fixture();
  Run();
  {
    // The inner block destroys the Excel objects before the import opens the same file.
    HeadlessShell desk;
    ExcelApplication excel(desk, UserLocale{});
    ExcelWorkbook* book = excel.Workbooks().Open(target);
    ASSERT_NE(book, nullptr);
    // Row 16, column 2 is B16, the first of the layout cells that the message names.
    book->Sheets().Item("Options")->Cells(16, 2).SetValue(CellValue());
    ASSERT_TRUE(book->SaveAs(target));
  }
  Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
      .WriteProfileString("RiskRegister", "ExcelImportPath", target.string());
  // Drops what the export run showed, so that the first prompt checked below is the import's.
  prompt = ScriptedPrompt();
  host.waitPointer.clear();
  RegisterImportRun run({host, prompt, factory, locale, clock, shell}, {{}, RunDirectBuild});
  run.StartImport();
  EXPECT_TRUE(host.saved.empty());
  // The wait pointer goes on once and off once even though the import gives up.
  EXPECT_EQ(host.waitPointer, (std::vector<bool>{true, false}));
  ASSERT_FALSE(prompt.Shown().empty());
  EXPECT_EQ(prompt.Shown()[0].text,
            "The workbook's Options sheet has no column layout (cells B16 to B23); nothing was imported.");
}

}  // namespace
}  // namespace quel::regimport
