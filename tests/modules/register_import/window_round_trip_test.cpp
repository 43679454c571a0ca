// The lossless round trip as a user makes it: the register window writes a
// register, the export writes its workbook, the import reads it back, and
// the register window loads and writes the result again: the same text.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/app/clock.h"
#include "modules/register_import/direct/direct_build.h"
#include "modules/register_import/import_run.h"
#include "register/window/risk_register_dlg.h"
#include "tests/modules/register_export/export_run_fixture.h"
#include "tests/modules/register_import/generated_register.h"
#include "tests/modules/register_import/register_schema_check.h"
#include "tests/register/register_test_plan.h"
#include "tests/support/source_tree.h"

namespace quel::regimport {
namespace {

std::string WrittenByTheWindow(const std::string& text) {
  RegisterTestPlan plan;
  CRiskRegisterDlg window(&plan.Doc(), false);
  window.LoadRegisterXml(text);
  std::string written;
  EXPECT_TRUE(window.BuildRegisterXml({}, &written));
  return written;
}

// The fixture without what the workbook's layout does not carry: its
// deleted risks (the export leaves them out) and the notes of history
// entries (the history sheet's last column is the audit date).
std::string FixtureWithoutDeletedRisks() {
  std::ifstream in(SourceTreePath("tests/data/register_export/two_impacts_one_user_field.xml"));
  std::ostringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  for (const char* id : {"B", "E"}) {
    const std::size_t start = text.find(std::string("<Risk IsVisible=\"true\" ID=\"") + id + "\">");
    const std::size_t end = text.find("</Risk>", start) + 7;
    text.erase(start, end - start);
  }
  const std::size_t notes = text.find("<Notes>old notes</Notes>");
  text.replace(notes, 24, "<Notes/>");
  return text;
}

// Where two long texts first differ, with some text around it.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return {};
  const std::size_t from = at < 200 ? 0 : at - 200;
  return "at " + std::to_string(at) + ":\n  " + a.substr(from, 400) + "\n  " + b.substr(from, 400);
}

class WindowRoundTrip : public regexport::ExportRunFixture {
 protected:
  std::string ExportAndImport(const std::string& registerText) {
    host.registerText = registerText;
    host.saved.clear();
    Run();
    EXPECT_TRUE(prompt.Shown().empty()) << ShownTexts().front();
    Profile(std::string(kDefaultProfileCompany), std::string(regexport::kWorkingKey))
        .WriteProfileString("RiskRegister", "ExcelImportPath", target.string());
    RegisterImportRun run({host, prompt, factory, locale, clock, shell}, {{}, RunDirectBuild});
    run.StartImport();
    EXPECT_TRUE(prompt.Shown().empty()) << ShownTexts().front();
    for (const auto& [name, text] : host.saved) {
      if (name == "RR2-XML") return text;
    }
    return {};
  }
  UserLocale locale;
  FixedClock clock{std::chrono::system_clock::from_time_t(1717243200)};
};

TEST_F(WindowRoundTrip, TheWindowWritesTheImportedRegisterAsItWroteTheOriginal) {
  const std::string original = WrittenByTheWindow(FixtureWithoutDeletedRisks());
  ASSERT_FALSE(original.empty());
  // Also for a user of a decimal comma and each date order.
  for (const UserLocale::DateOrder order : {UserLocale::DateOrder::DayMonthYear, UserLocale::DateOrder::MonthDayYear,
                                            UserLocale::DateOrder::YearMonthDay}) {
    locale.dateOrder = order;
    locale.decimalSymbol = order == UserLocale::DateOrder::DayMonthYear ? "." : ",";
    const std::string imported = ExportAndImport(original);
    ASSERT_FALSE(imported.empty());
    // What the import stored is a register of the register's schema.
    EXPECT_TRUE(OfTheRegisterSchema(imported));
    const std::string again = WrittenByTheWindow(imported);
    EXPECT_EQ(again, original) << static_cast<int>(order);
    if (const char* dump = std::getenv("QUEL_DUMP_ROUND_TRIP")) {
      std::ofstream(std::string(dump) + ".original") << original;
      std::ofstream(std::string(dump) + ".again") << again;
    }
  }
}

TEST_F(WindowRoundTrip, AThousandRisksFillingEveryFieldComeBackAsTheWindowWroteThem) {
  GeneratedRegisterShape shape{1000, 50, false};
  const std::string written = WrittenByTheWindow(GeneratedRegisterText(shape));
  // The deleted risks and their history stay behind by design.
  shape.leaveOutDeleted = true;
  const std::string expected = WrittenByTheWindow(GeneratedRegisterText(shape));
  ASSERT_NE(written, expected);
  // The window kept what the register was generated with, so the
  // comparison below is over filled fields.
  for (const char* kept : {"<ID>R'998\"%x</ID>", "<Value INTVAL=\"20250415\">2025-04-15</Value>", "free 'text' 999",
                           "<RBSGUID>G2</RBSGUID>", "<EnteredCostMax>2005</EnteredCostMax>", "<TaskID>T998a</TaskID>",
                           "<UserText5>u5 of 998</UserText5>", "<Title>=SUM(A996)</Title>"}) {
    EXPECT_NE(expected.find(kept), std::string::npos) << kept;
  }
  for (const UserLocale::DateOrder order : {UserLocale::DateOrder::DayMonthYear, UserLocale::DateOrder::MonthDayYear,
                                            UserLocale::DateOrder::YearMonthDay}) {
    locale.dateOrder = order;
    locale.decimalSymbol = order == UserLocale::DateOrder::DayMonthYear ? "." : ",";
    locale.thousandsSeparator = order == UserLocale::DateOrder::DayMonthYear ? "," : ".";
    const std::string imported = ExportAndImport(written);
    ASSERT_FALSE(imported.empty());
    if (order == UserLocale::DateOrder::DayMonthYear) {
      EXPECT_TRUE(OfTheRegisterSchema(imported));
    }
    const std::string again = WrittenByTheWindow(imported);
    EXPECT_TRUE(again == expected) << static_cast<int>(order) << " " << FirstDifference(again, expected);
  }
}

}  // namespace
}  // namespace quel::regimport
