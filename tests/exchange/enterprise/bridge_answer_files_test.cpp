// The bridge's answer files as an independent reader sees them: every kind
// of answer the real bridge process writes over a SQLite installation is
// UTF-16 with its byte-order mark, well-formed for xmllint, holds the
// elements our readers find (the general parser, and the import's reader of
// the bridge's own markup for its records), and the positions our answer
// patterns count from 0 select what xmllint selects counting from 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/text_format.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/string_array_variant.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_parse.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"
#include "tests/support/program_output.h"

namespace quel::enterprise {
namespace {

// One installation to export from, and the parameter of every test below. The name becomes the
// test's suffix, so it must be unique and made of characters googletest accepts in test names.
struct AnswerSource {
  const char* name;
  const char* xer;
  // Scripts run over the loaded database (EPS nodes, portfolios).
  std::vector<const char*> scripts;
  // Whether the installation is expected to hold calendars with working times. The calendar test
  // checks both directions, so a wrong value here fails it too.
  bool calendars = true;
};

// Fixture that fills a database, lets the bridge export it and keeps the list of files written.
// SetUp collects the ids the exports ask for, ExportEverything goes through Export to fill
// answers_, and the tests then read each file twice, through our readers and through Xmllint.
class BridgeAnswerFilesTest : public testing::EnterpriseImportTest,
                              public ::testing::WithParamInterface<AnswerSource> {
 protected:
  std::string XerFixture() const override { return GetParam().xer; }
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // the code below would run on a half-built installation.
    if (HasFatalFailure()) return;
    const std::unique_ptr<SqlConnection> database = OpenTargetDatabase(database_.string());
    // The scripts add to rows the XER load has already put in, and they run before the id queries
    // so that the lists below include what they insert.
    for (const char* script : GetParam().scripts) {
      std::ifstream in(SourceTreePath(script));
      std::stringstream sql;
      sql << in.rdbuf();
      database->ExecuteScript(sql.str());
    }
    // Reads the first column of a query as text and passes over nulls. The queries order by id, so
    // exports and file numbers come out the same on each run.
    const auto column = [&](const std::string& query) {
      std::vector<std::string> values;
      database->Query(query, {}, [&](const SqlRow& row) {
        if (row[0]) values.push_back(*row[0]);
      });
      return values;
    };
    projects_ = column("SELECT proj_id FROM PROJECT ORDER BY proj_id");
    codeTypes_ = column("SELECT actv_code_type_id FROM ACTVTYPE ORDER BY actv_code_type_id");
    activities_ = column("SELECT task_id FROM TASK ORDER BY task_id");
    // Created after the database is complete, so the session never sees it half filled.
    bridge_.emplace(BridgeClient::Create());
    bridge_->Connect("1", "planner", testing::kImportPassword, false);
    // The bridge does not create folders: an export into a missing one fails.
    std::filesystem::create_directories(root_.path() / "answers");
  }
  void TearDown() override {
    // The client goes before the base fixture takes down what it was built on, the reverse of
    // SetUp. If SetUp stopped early the optional is empty and this does nothing.
    bridge_.reset();
    EnterpriseImportTest::TearDown();
  }

  // A new answer file named after its method.
  std::filesystem::path File(const std::string& method) {
    // The counter is shared by all methods and never reset, so repeated calls of one method for
    // several projects get separate files, such as GetWBS_14.xml and GetWBS_21.xml, and none
    // overwrites another.
    return root_.path() / "answers" / (method + "_" + std::to_string(++files_) + ".xml");
  }
  // Runs one export into a new file; the file, or none when the bridge refused.
  template <typename Call>
  std::filesystem::path Export(const std::string& method, Call call) {
    const std::filesystem::path file = File(method);
    try {
      call(file.string());
    } catch (const BridgeError& error) {
      // A non-fatal failure, so one refused export is reported with its method and the remaining
      // ones still run. The refused file is not added to answers_, which keeps the later
      // comparisons to files that were answered.
      ADD_FAILURE() << method << ": " << error.description;
      return {};
    }
    answers_.push_back({method, file});
    return file;
  }
  // Every export of the interface, over everything the database holds.
  void ExportEverything() {
    // The calls go to the proxy itself, which reports failure by result code and not by exception.
    // The check lambda below turns a failed code into the BridgeError that Export catches.
    IVantryJLinkProxy& bridge = bridge_->Proxy();
    std::string ignored;
    const auto check = [](HRESULT hr) {
      if (Failed(hr)) {
        // Taking the record also clears it, so a description can't be left behind for a later
        // call. A failure without a record still throws, with a fixed text.
        const std::optional<ErrorRecord> record = TakeErrorRecord();
        throw BridgeError(hr, "", record ? record->description : "failed");
      }
    };
    Export("GetEPS", [&](const std::string& f) { check(bridge.GetEPS(f, "", &ignored)); });
    Export("GetProjectList", [&](const std::string& f) { check(bridge.GetProjectList(f, "", &ignored)); });
    Export("GetActivityCodeTypes", [&](const std::string& f) { check(bridge.GetActivityCodeTypes(f, "", &ignored)); });
    Export("GetCalendars", [&](const std::string& f) { check(bridge.GetCalendars(f, "", &ignored)); });
    Export("GetResources", [&](const std::string& f) { check(bridge.GetResources(f, &ignored)); });
    Export("GetRoles", [&](const std::string& f) { check(bridge.GetRoles(f, &ignored)); });
    Export("GetPortfolio", [&](const std::string& f) { check(bridge.GetPortfolio(f, "", &ignored)); });
    Export("GetUDFValues", [&](const std::string& f) { check(bridge.GetUDFValues(f, "")); });
    {
      // This call writes two files, but Export names and records just the one it passes in. The
      // second path is therefore made beforehand and added to answers_ by hand.
      const std::filesystem::path projects = File("BrowseTopLevelEPS_projects");
      std::int16_t done = 0;
      Export("BrowseTopLevelEPS", [&](const std::string& f) {
        check(bridge.BrowseTopLevelEPS(f, projects.string(), &done));
      });
      // Added whether or not the call succeeded; if the file was not written, the existence check
      // in the first test reports it.
      answers_.push_back({"BrowseTopLevelEPS (projects)", projects});
    }
    {
      // All project ids go into one call and give one answer. The variant is passed by address, so
      // it has to outlive the export.
      Variant ids = StringArrayToVariant(projects_);
      std::int16_t done = 0;
      Export("ExportACTs", [&](const std::string& f) { check(bridge.ExportACTs(f, &ids, -1, -1, -1, &done)); });
    }
    {
      // Activities of every project in a single file, unlike GetActivities below, which writes one
      // file per project.
      Variant ids = StringArrayToVariant(activities_);
      std::int16_t done = 0;
      Export("GetActivitiesViaArray", [&](const std::string& f) { check(bridge.GetActivitiesViaArray(&ids, f, &done)); });
    }
    // Four of these seven exports are record answers, and the second test's file count relies on
    // that number.
    for (const std::string& project : projects_) {
      Export("GetProject", [&](const std::string& f) { check(bridge.GetProject(project, f, &ignored)); });
      Export("GetWBS", [&](const std::string& f) { check(bridge.GetWBS(project, f, &ignored)); });
      Export("GetActivities", [&](const std::string& f) {
        Variant none;
        check(bridge.GetActivities(project, &none, f, &ignored));
      });
      Export("GetRelationships", [&](const std::string& f) { check(bridge.GetRelationships(project, f, &ignored)); });
      Export("GetResourceAssignments",
             [&](const std::string& f) { check(bridge.GetResourceAssignments(project, f, &ignored)); });
      Export("GetProjectRisks", [&](const std::string& f) { check(bridge.GetProjectRisks(project, f, &ignored)); });
      Export("GetActivityCodeAssignments",
             [&](const std::string& f) { check(bridge.GetActivityCodeAssignments(project, f, "", &ignored)); });
    }
    for (const std::string& type : codeTypes_)
      Export("GetActivityCodes", [&](const std::string& f) { check(bridge.GetActivityCodes(type, f, &ignored)); });
  }

  // xmllint's answer to an XPath expression over the file (without the
  // line end it prints after it); none when it refused the file or the
  // expression.
  static std::optional<std::string> Xmllint(const std::filesystem::path& file, const std::string& xpath) {
    // Blank-only text between elements is no value: our reader drops it too.
    std::optional<std::string> out = ProgramOutput("xmllint", {"--noblanks", "--xpath", xpath, file.string()});
    // Removes one line end at most, so a text that itself ends in a line break keeps it: "a\n\n"
    // becomes "a\n".
    if (out && !out->empty() && out->back() == '\n') out->pop_back();
    return out;
  }
  // The load is checked with a non-fatal expectation because a fatal one can't be used in a
  // function that returns a value. After a failed load the caller goes on with the document as it
  // is.
  static CXmlDocumentWrapper OurReading(const std::filesystem::path& file) {
    CXmlDocumentWrapper document;
    XmlCapture deep;
    deep.ownDeepDocument = true;
    EXPECT_TRUE(document.Load(file.string(), deep)) << file;
    return document;
  }
  static std::string FirstBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Starts as two zero bytes, so a file shorter than the mark compares unequal instead of
    // yielding a shorter string.
    std::string bytes(2, '\0');
    in.read(bytes.data(), 2);
    return bytes;
  }

  // The method is more than a label: the second test looks it up to learn which record element the
  // file holds.
  struct Answer {
    std::string method;
    std::filesystem::path file;
  };
  std::vector<Answer> answers_;
  std::vector<std::string> projects_;
  std::vector<std::string> codeTypes_;
  std::vector<std::string> activities_;
  std::optional<BridgeClient> bridge_;
  int files_ = 0;
};

TEST_P(BridgeAnswerFilesTest, EveryAnswerIsUtf16AndReadsTheSameInXmllint) {
  // Checked first because a missing program and a refused file both come back as no output, and
  // every comparison would otherwise seem to blame the answers.
  ASSERT_TRUE(ProgramOutput("xmllint", {"--version"}).has_value()) << "xmllint (libxml2-utils) is needed";
  ExportEverything();
  // Without any answers the loop would not run and the test would pass having compared nothing.
  ASSERT_FALSE(answers_.empty());
  for (const Answer& answer : answers_) {
    SCOPED_TRACE(answer.method + " " + answer.file.filename().string());
    ASSERT_TRUE(std::filesystem::exists(answer.file));
    EXPECT_EQ(FirstBytes(answer.file), std::string("\xFF\xFE", 2)) << "UTF-16LE with its byte-order mark";
    EXPECT_TRUE(ProgramOutput("xmllint", {"--noout", answer.file.string()}).has_value()) << "not well-formed";
    const CXmlDocumentWrapper ours = OurReading(answer.file);
    const std::optional<std::string> root = Xmllint(answer.file, "name(/*)");
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(*root, ours.GetRoot().GetBaseName());
    // Every element, and the text of all of them, as the two readers see it.
    const std::optional<std::string> elements = Xmllint(answer.file, "count(//*)");
    ASSERT_TRUE(elements.has_value());
    const CXmlNodeListWrapper all = ours.AsNode().SelectNodes("//*");
    // A selection that matched nothing may come back as an invalid list, which counts as zero
    // elements.
    EXPECT_EQ(*elements, std::to_string(all.IsValid() ? all.GetCount() : 0));
    // The string value of the root joins all the text below it in document order, so this one
    // comparison covers missing, changed and reordered text at once.
    const std::optional<std::string> text = Xmllint(answer.file, "string(/*)");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, ours.GetRoot().GetText());
  }
}

// The answers the import reads as light records: the real bridge's files
// take the reader of the bridge's own markup (not the general parser), and
// every record holds the text xmllint finds in that element.
TEST_P(BridgeAnswerFilesTest, TheImportsOwnReaderTakesEveryRecordAnswerAsXmllintReadsIt) {
  ExportEverything();
  // Pairs each method whose answer is read as records with its element name. A method added here
  // also changes the expected count of files at the end of the test.
  const std::vector<std::pair<std::string, std::string>> recordKinds = {
      {"GetActivities", "Activity"},
      {"GetActivitiesViaArray", "Activity"},
      {"GetRelationships", "Relationship"},
      {"GetResourceAssignments", "ResourceAssignment"},
      {"GetActivityCodeAssignments", "ActivityCodeAssignment"},
      {"GetUDFValues", "UDFValue"}};
  // Records compared per answer: every one of the small files, a bounded
  // number of xmllint runs for the large ones.
  constexpr std::size_t kRecordsCompared = 40;
  int files = 0;
  for (const Answer& answer : answers_) {
    const auto kind = std::find_if(recordKinds.begin(), recordKinds.end(),
                                   [&](const auto& entry) { return entry.first == answer.method; });
    // Answers of other methods, such as calendars or the EPS, are not read as records.
    if (kind == recordKinds.end()) continue;
    SCOPED_TRACE(answer.method + " " + answer.file.filename().string());
    ++files;
    std::string bytes, error;
    ASSERT_TRUE(ReadWholeFile(answer.file, bytes, error)) << error;
    AnswerRecords records(kind->second);
    // ReadOwn reports false when it does not take the markup. That has to fail here, since falling
    // back to the general parser would hide that the fast path is no longer used.
    ASSERT_TRUE(records.ReadOwn(bytes)) << "the bridge's own markup is left to the general parser";
    const std::optional<std::string> count = Xmllint(answer.file, "count(//" + kind->second + ")");
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(*count, std::to_string(records.Count()));
    for (std::size_t r = 0; r < std::min(records.Count(), kRecordsCompared); ++r) {
      // The parentheses make the index count over the whole document; without them, //Activity[1]
      // would select the first one under each parent. XPath counts from 1, so record 0 is compared
      // with (//Activity)[1].
      const std::optional<std::string> text =
          Xmllint(answer.file, Format("string((//%s)[%d])", kind->second, static_cast<int>(r) + 1));
      ASSERT_TRUE(text.has_value());
      EXPECT_EQ(std::string(records[r].Text()), *text) << kind->second << " " << r;
    }
  }
  // Per project: activities, relationships, resource assignments and activity code assignments.
  // The two added are the activities by array and the UDF values, each exported once. Three
  // projects therefore give 4 * 3 + 2 = 14 files.
  EXPECT_EQ(files, 4 * static_cast<int>(projects_.size()) + 2) << "every record answer was read";
}

// The calendar import's patterns count days and times from 0.
TEST_P(BridgeAnswerFilesTest, CountedPatternsSelectWhatXmllintSelectsFromOne) {
  const std::filesystem::path file =
      Export("GetCalendars", [&](const std::string& f) {
        std::string ignored;
        // Thrown so that Export reports the refusal as a test failure and returns an empty path,
        // which the assertion below stops on.
        if (Failed(bridge_->Proxy().GetCalendars(f, "", &ignored))) throw BridgeError(E_FAIL, "", "GetCalendars");
      });
  ASSERT_FALSE(file.empty());
  const CXmlDocumentWrapper ours = OurReading(file);
  const CXmlNodeListWrapper calendars = ours.AsNode().SelectNodes("/BusinessObjects/Calendar");
  ASSERT_TRUE(calendars.IsValid());
  // Compares presence with the fixture's flag, so calendars that turn up unexpectedly fail just as
  // missing ones do.
  ASSERT_EQ(calendars.GetCount() > 0, GetParam().calendars);
  int compared = 0;
  for (int c = 0; c < calendars.GetCount(); ++c) {
    const CXmlNodeWrapper calendar = calendars.GetItem(c);
    const std::string at = Format("/BusinessObjects/Calendar[%d]/", c + 1);
    // Runs one position past a seven-day week, so the readers must also agree on a day that is not
    // there: our [7] and xmllint's [8] should both find nothing.
    for (int day = 0; day < 8; ++day) {
      const std::string pattern = Format("StandardWorkWeek/StandardWorkHours[%d]", day);
      const std::optional<std::string> theirs =
          Xmllint(file, Format("count(%sStandardWorkWeek/StandardWorkHours[%d])", at, day + 1));
      ASSERT_TRUE(theirs.has_value());
      // The pattern keeps the import's count from 0 and is converted before use.
      // StandardWorkHours[0] has to select the element xmllint finds at [1]; an index passed on
      // unchanged would select nothing for day 0 and the previous day for the others.
      const CXmlNodeWrapper hours = calendar.SelectNode(AnswerPatternToXPath(pattern));
      EXPECT_EQ(*theirs, hours.IsValid() ? "1" : "0") << pattern;
      if (!hours.IsValid()) continue;
      const CXmlNodeListWrapper times = hours.SelectNodes("WorkTime");
      // A day without working times may give an invalid list, so validity is tested before the
      // count.
      for (int t = 0; times.IsValid() && t < times.GetCount(); ++t) {
        const std::string time = Format("%sStandardWorkWeek/StandardWorkHours[%d]/WorkTime[%d]/", at, day + 1, t + 1);
        const CXmlNodeWrapper workTime = times.GetItem(t);
        for (const char* child : {"Start", "Finish"}) {
          const std::optional<std::string> value = Xmllint(file, "string(" + time + child + "[1])");
          ASSERT_TRUE(value.has_value());
          // The child index follows the same rule, [0] on our side and [1] for xmllint. XPath's
          // string() of a missing element is empty, so an absent Start or Finish must read as
          // empty text here too.
          EXPECT_EQ(ReadChildTextPlain(workTime, std::string(child) + "[0]"), *value) << time << child;
          ++compared;
        }
      }
    }
  }
  // Shows that the innermost comparison was reached; otherwise days without any working time would
  // let the test pass unproven.
  EXPECT_EQ(compared > 0, GetParam().calendars) << "the fixture's calendars have working times";
}

// Each of the six installations runs all three tests. The Japanese one loads a code page 932 file,
// bringing non-ASCII text into the comparison, and is the one that expects no calendars.
INSTANTIATE_TEST_SUITE_P(
    Installations, BridgeAnswerFilesTest,
    ::testing::Values(
        AnswerSource{"TasksLinksEpsAndPortfolios",
                     "tests/data/xer/tasks_and_links.xer",
                     {"tests/data/enterprise/eps_tree.sql", "tests/data/enterprise/portfolios.sql"}},
        AnswerSource{"WbsAndOptions", "tests/data/xer/wbs_and_options.xer", {}},
        AnswerSource{"ResourcesAndCodes", "tests/data/xer/resources_and_codes.xer", {}},
        AnswerSource{"CostsAndRisks", "tests/data/xer/costs_and_risks.xer", {}},
        AnswerSource{"ResourcesAndDataDates", "tests/data/xer/resources_and_data_dates.xer", {}},
        AnswerSource{"JapaneseTexts", "tests/data/xer/one_project_cp932.xer", {}, false}),
    [](const ::testing::TestParamInfo<AnswerSource>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace quel::enterprise
