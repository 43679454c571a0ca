// Plans through UN/CEFACT and back: the shipped sample plans exported and
// imported again, and a hand-written schedule imported and exported again,
// compare equal in every field the exchange carries. Every UN/CEFACT
// document validates against its schema and every converted plan against
// the plan schema (xmllint, an independent reader), and xsltproc, a second
// processor, gives the same document from the same inputs.
#include <gtest/gtest.h>

#include "modules/schedule_interchange/cefact_transform.h"
#include "platform/files/atomic_file.h"
#include "tests/modules/schedule_interchange/cefact_module_fixture.h"
#include "tests/support/program_output.h"

namespace quel::cefact {
namespace {

// The first line where the two texts differ, with its number; empty when
// they are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t from = 0;
  for (int line = 1;; ++line) {
    const std::size_t endExpected = expected.find('\n', from);
    const std::size_t endActual = actual.find('\n', from);
    // A last line without a newline is taken to the end of its text.
    const std::string a = expected.substr(from, endExpected == std::string::npos ? std::string::npos : endExpected - from);
    const std::string b = actual.substr(from, endActual == std::string::npos ? std::string::npos : endActual - from);
    if (a != b) return "line " + std::to_string(line) + ": expected \"" + a + "\", got \"" + b + "\"";
    if (endExpected == std::string::npos) return {};
    from = endExpected + 1;
  }
}

class CefactRoundTripTest : public CefactModuleTest {
 protected:
  // Opening and exporting through the object model makes the program itself read the plan and
  // write its XML form, which is what the style sheets take. The plan is closed again so that the
  // next one opens without it.
  void OpenAndExport(const std::filesystem::path& plan, const std::filesystem::path& exported) {
    const Ref<Dispatch> opened(
        CallMethod(*Plans(), "OpenPlan", {Variant::Text(plan.string()), Variant::Bool(true)}).ObjectValue());
    ASSERT_TRUE(opened) << plan;
    CallMethod(*opened, "Export", {Variant::Text(exported.string())});
    CallMethod(*opened, "Close", {Variant::Bool(false)});
  }
  // Runs the exchange's own transformation with a shipped sheet, without the module's dialogs and
  // messages. An ASSERT needs a function that returns nothing, hence the void result.
  static void Transform(const std::filesystem::path& source, std::string_view sheet,
                        const std::vector<xslParameterStruct>& parameters, const std::filesystem::path& output) {
    const TransformResult result = TransformXmlFile(source, Others() / sheet, parameters, output);
    ASSERT_TRUE(result.Succeeded()) << source << ": " << result.message;
  }
  static std::string MappedFields(const std::filesystem::path& plan, bool schedule) {
    std::string text;
    // The output path is empty because the result goes into the string. The sheet reduces a plan
    // to lines of text for the fields that are compared, so differences outside the exchange don't
    // count.
    const TransformResult result = TransformXmlFile(plan, Fixture("mapped_fields.xslt"),
                                                    {{"schedule", schedule ? "Y" : "N"}}, {}, &text);
    // The function returns a value, which rules out ASSERT; a failure is recorded and the text is
    // returned as it is.
    EXPECT_TRUE(result.Succeeded()) << result.message;
    return text;
  }
  static void ExpectValid(const std::filesystem::path& file, const std::filesystem::path& schema) {
    EXPECT_TRUE(ProgramOutput("xmllint", {"--noout", "--schema", schema.string(), file.string()}))
        << file << " does not validate against " << schema;
  }
  static std::filesystem::path CefactSchema() { return Others() / "UNCEFACTSchedule.xsd"; }
  static std::filesystem::path PlanSchema() { return BuildProgramFolder() / "QuellarionSchema.xsd"; }
};

TEST_F(CefactRoundTripTest, TheSamplePlansComeBackEqualInTheMappedFields) {
  const std::filesystem::path samples = BuildProgramFolder() / "Samples";
  const std::filesystem::path plans[] = {
      samples / "Building Plan.plan", samples / "Building Plan with Risks.plan",
      samples / "Building Plan with Weather.plan", SourceTreePath("tests/data/automation/Building Plan with user fields.plan")};
  // Each pass writes to the same file names, and the trace tells which plan a failure belongs to.
  for (const std::filesystem::path& plan : plans) {
    SCOPED_TRACE(plan.filename().string());
    const std::filesystem::path original = work_.path() / "original.plnx";
    const std::filesystem::path schedule = work_.path() / "schedule.xml";
    const std::filesystem::path converted = work_.path() / "converted.plnx";
    const std::filesystem::path reopened = work_.path() / "reopened.plnx";
    // A copy: other suites may hold the shipped file open.
    const std::filesystem::path copy = work_.path() / plan.filename();
    std::filesystem::copy_file(plan, copy, std::filesystem::copy_options::overwrite_existing);
    OpenAndExport(copy, original);
    Transform(original, "QuellarionToCEFACT.xslt", {}, schedule);
    ExpectValid(schedule, CefactSchema());
    std::string ours;
    std::string error;
    // Without the text of our own output the comparison with the second processor would mean
    // nothing, so the test stops here if it can't be read.
    ASSERT_TRUE(ReadWholeFile(schedule, ours, error));
    // xsltproc prints its result when no output file is given; it must match our file byte for
    // byte.
    EXPECT_EQ(ProgramOutput("xsltproc", {(Others() / "QuellarionToCEFACT.xslt").string(), original.string()}), ours);
    Transform(schedule, "CEFACTToQuellarion.xslt", {{"quellarionVersion", "1"}, {"includeUserFields", "Y"}},
              converted);
    ExpectValid(converted, PlanSchema());
    // The converted plan goes through the program once more, so the comparison covers what the
    // program understood and not just what the sheet wrote.
    OpenAndExport(converted, reopened);
    const std::string before = MappedFields(original, true);
    // Two empty texts would compare equal, so the text must have a plausible size first.
    EXPECT_GT(before.size(), 1000u);
    // Comparing with an empty text puts the first differing line into the failure message instead
    // of two whole plans.
    EXPECT_EQ(FirstDifference(before, MappedFields(reopened, true)), "");
  }
}

TEST_F(CefactRoundTripTest, AScheduleOfRealShapeComesBackEqual) {
  const std::filesystem::path source = Fixture("site_schedule.xml");
  // The input is checked first, so that a later failure can't be blamed on the fixture.
  ExpectValid(source, CefactSchema());
  const std::filesystem::path converted = work_.path() / "site.plnx";
  const std::filesystem::path reopened = work_.path() / "site.reopened.plnx";
  const std::filesystem::path exported = work_.path() / "site.again.xml";
  Transform(source, "CEFACTToQuellarion.xslt", {{"quellarionVersion", "1"}, {"includeUserFields", "Y"}}, converted);
  ExpectValid(converted, PlanSchema());
  // The parameters must be the same as in the transformation above, or the two results would
  // differ for that reason alone.
  EXPECT_EQ(ProgramOutput("xsltproc", {"--stringparam", "quellarionVersion", "1", "--stringparam", "includeUserFields",
                                       "Y", (Others() / "CEFACTToQuellarion.xslt").string(), source.string()}),
            [&] {
              std::string bytes;
              std::string error;
              ReadWholeFile(converted, bytes, error);
              return bytes;
            }());
  OpenAndExport(converted, reopened);
  // Scheduled dates are the program's to work out; everything the file
  // brought must stay as it came.
  const std::string before = MappedFields(converted, false);
  // These values are written out because a field lost by the import would be missing from both
  // texts compared below, and they would still be equal.
  for (const char* expected : {"link A110 0 lag 2 0", "link S100 2 lag 1 0", "link A200 3 lag 3 0",
                               "link A120 1 lag 0 1 50.000000", "exception Shutdown 2026-05-04 2026-05-08",
                               "field Cost Code = GW-01", "assignment CRANE 1.000000", "constraint 3 2026-03-30T09:00:00",
                               "actual 2026-03-02T09:00:00", "in S100"})
    EXPECT_NE(before.find(expected), std::string::npos) << expected;
  EXPECT_EQ(FirstDifference(before, MappedFields(reopened, false)), "");
  // The way back starts from the plan the program wrote, not from the converted file, and the
  // result is checked against the schema.
  Transform(reopened, "QuellarionToCEFACT.xslt", {}, exported);
  ExpectValid(exported, CefactSchema());
}

TEST_F(CefactRoundTripTest, WithoutUserFieldsThePlanHasNone) {
  const std::filesystem::path converted = work_.path() / "site.plnx";
  Transform(Fixture("site_schedule.xml"), "CEFACTToQuellarion.xslt",
            {{"quellarionVersion", "1"}, {"includeUserFields", "N"}}, converted);
  ExpectValid(converted, PlanSchema());
  const std::string fields = MappedFields(converted, false);
  // The blank belongs to the search: a user field appears as a line such as "field Cost Code =
  // GW-01".
  EXPECT_EQ(fields.find("field "), std::string::npos) << fields;
  // Finding a known task shows that the text is not empty, which would also have passed the check
  // for fields.
  EXPECT_NE(fields.find("task A110"), std::string::npos);
}

}  // namespace
}  // namespace quel::cefact
