/*
 * Checks the calendars section of the XML plan file in both directions. One test exports a plan
 * and reads it into another, comparing calendar names and the calendars' own XML; the other two
 * read small hand-made files with a repeated calendar and with none. A section with calendars
 * replaces those the target had, while an empty one leaves them alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

// Each calendar of the plan in the calendar model's XML form.
std::vector<std::string> CalendarTexts(CBrenmoDoc& plan) {
  std::vector<std::string> texts;
  for (int c = 0; c < plan.GetCalendars().GetCalendarCount(); ++c) {
    // A fresh document for each calendar keeps every text to one calendar, so a mismatch points to
    // its index.
    CXmlDocumentWrapper document;
    CXmlNodeWrapper root;
    document.CreateRoot("Calendars", root);
    plan.WriteCalendarXml(document, root, c);
    texts.push_back(root.GetXml());
  }
  return texts;
}

std::string PlanWithCalendars(const std::string& calendars) {
  return "<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\"><Calendars>" + calendars +
         "</Calendars></qlp:Plan>";
}

TEST(XmlCalendarsSection, CalendarsComeBackEqualInTheirOrder) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  ASSERT_TRUE(source->AddCalendar("Night's shift"));
  const int added = source->FindCalendar("Night's shift");
  // The two days are changed in opposite directions, so a calendar that came back with its default
  // week would not compare equal.
  ASSERT_TRUE(source->SetWorkWeekDay(added, 6, true, true));
  ASSERT_TRUE(source->SetWorkWeekDay(added, 1, false, true));
  const std::filesystem::path file = test.Files() / "calendars.plnx";
  ASSERT_EQ(CQuellarionXMLExport(*source, file, nullptr).GetResult(), XmlPlanWriteResult::Written);
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));

  const auto target = test.MakeNewPlan();
  // This calendar must be gone after the read: the names are compared as whole lists, so a
  // leftover would fail the test.
  ASSERT_TRUE(target->AddCalendar("Only in the target"));
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);
  EXPECT_EQ(target->GetCalendarNames(), source->GetCalendarNames());
  EXPECT_EQ(CalendarTexts(*target), CalendarTexts(*source));
}

TEST(XmlCalendarsSection, ASecondCalendarOfOneNameIsRenamedQuietly) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Calendars", root);
  source->WriteCalendarXml(document, root, 0);
  // The plan's own writer supplies the element, so the file below holds a valid calendar that is
  // simply given twice.
  const std::string calendar = root.FindNode("Calendar").GetXml();

  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, test.WriteFile("twice.plnx", PlanWithCalendars(calendar + calendar))), 1);
  // Two, not three: the calendar the new plan started with does not stay beside those read.
  ASSERT_EQ(target->GetCalendars().GetCalendarCount(), 2);
  EXPECT_EQ(target->GetCalendarNames()[0], source->GetCalendarNames()[0]);
  EXPECT_NE(target->GetCalendarNames()[1], target->GetCalendarNames()[0]);
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

TEST(XmlCalendarsSection, AFileWithoutCalendarsKeepsThePlansOwn) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const std::vector<std::string> before = plan->GetCalendarNames();
  CImport run(test.Context(), *plan);
  // The Calendars element is there but empty. The read still succeeds and must not leave the plan
  // without a calendar.
  ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("none.plnx", PlanWithCalendars(""))), 1);
  EXPECT_EQ(plan->GetCalendarNames(), before);
}

}  // namespace
}  // namespace quel
