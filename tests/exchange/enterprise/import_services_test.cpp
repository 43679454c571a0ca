// The small services of the enterprise import: reading answer documents of
// the bridge, hours against plan periods, the import's log and its folders,
// and the interface version check with its stored version.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/text.h"
#include "core/text_format.h"
#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"
#include "exchange/enterprise/import/answers/own_answer_reader.h"
#include "exchange/enterprise/import/bridge_version_check.h"
#include "exchange/enterprise/import/import_folders.h"
#include "exchange/enterprise/import/import_log.h"
#include "exchange/enterprise/import/plan_units.h"
#include "platform/profile/profile.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "platform/xml/xml_parse.h"
#include "tests/support/temp_config_dir.h"

namespace quel::enterprise {
namespace {

constexpr const char* kAnswer = R"(<?xml version="1.0"?>
<APIBusinessObjects xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <Activity>
    <ObjectId>007</ObjectId>
    <Empty></Empty>
    <Word>seven</Word>
    <Big>99999999999</Big>
    <Duration>2.5</Duration>
    <Start>2024-05-10T17:00:05</Start>
    <Start>2024-05-11T08:30:00.250Z</Start>
    <Start>2024-05-12T06:00:00+02:00</Start>
    <Start>2024-13-01T00:00:00</Start>
    <Start xsi:nil="true"/>
    <Start>2024-05-14</Start>
    <Name>a 'quoted' [0] name</Name>
    <UDF><TypeObjectId>11</TypeObjectId></UDF>
    <UDF><TypeObjectId>12</TypeObjectId><Text>second</Text></UDF>
    <Mixed>a <B>b</B> c</Mixed>
    <xsi:Marked>x</xsi:Marked>
  </Activity>
</APIBusinessObjects>)";

// The answer's activity read both ways the import reads answers: from the
// parsed tree and from the light records taken while it is parsed. Both
// must give the same values.
class TreeAnswer {
 public:
  using Node = CXmlNodeWrapper;
  void Load() {
    ASSERT_TRUE(doc_.LoadXml(kAnswer));
    activity_ = doc_.AsNode().FindNode("APIBusinessObjects/Activity");
    ASSERT_TRUE(activity_.IsValid());
  }
  const Node& Activity() const { return activity_; }

 private:
  CXmlDocumentWrapper doc_;
  CXmlNodeWrapper activity_;
};

class RecordAnswer {
 public:
  using Node = AnswerRecord;
  void Load() {
    const std::filesystem::path file = folder_.path() / "answer.xml";
    std::ofstream(file, std::ios::binary) << kAnswer;
    CXmlDocumentWrapper doc;
    XmlCapture capture = records_.Capture();
    ASSERT_TRUE(doc.Load(file.string(), capture));
    records_.Collect();
    ASSERT_EQ(records_.Count(), 1u);
    activity_ = records_[0];
  }
  const Node& Activity() const { return activity_; }

 private:
  TempDir folder_;
  AnswerRecords records_{"Activity"};
  AnswerRecord activity_;
};

template <typename Answer>
class AnswerReadersTest : public ::testing::Test {
 protected:
  void SetUp() override { answer_.Load(); }
  const typename Answer::Node& activity() const { return answer_.Activity(); }
  Answer answer_;
};

using AnswerForms = ::testing::Types<TreeAnswer, RecordAnswer>;
TYPED_TEST_SUITE(AnswerReadersTest, AnswerForms);

TEST(AnswerPatterns, PositionsCountFromZero) {
  const struct {
    const char* pattern;
    const char* xpath;
  } cases[] = {
      {"Start[0]", "Start[1]"},
      {"Project[2]/Activity[10]", "Project[3]/Activity[11]"},
      {"Code[Type='x[0]']", "Code[Type='x[0]']"},
      {"Code[@id=\"3\"][0]", "Code[@id=\"3\"][1]"},
      {"Code[last()]", "Code[last()]"},
      {"ObjectId", "ObjectId"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnswerPatternToXPath(c.pattern), c.xpath) << c.pattern;
}

TYPED_TEST(AnswerReadersTest, IntegersAndNumbersTellMissingFromGiven) {
  const auto& activity = this->activity();
  EXPECT_EQ(ReadChildInt(activity, "ObjectId"), 7);
  EXPECT_EQ(ReadChildInt(activity, "Empty"), kAbsentInt);
  EXPECT_EQ(ReadChildInt(activity, "Missing"), kAbsentInt);
  EXPECT_EQ(ReadChildInt(activity, "Word"), kAbsentInt);
  EXPECT_EQ(ReadChildInt(activity, "Big"), kAbsentInt);
  EXPECT_EQ(ReadChildInt(typename TypeParam::Node(), "ObjectId"), kAbsentInt);
  EXPECT_EQ(kAbsentInt, 0x4A4D4120);
  EXPECT_DOUBLE_EQ(ReadChildDouble(activity, "Duration"), 2.5);
  EXPECT_EQ(ReadChildDouble(activity, "Missing"), kAbsentDouble);
  EXPECT_EQ(ReadChildDouble(activity, "Empty"), kAbsentDouble);
  EXPECT_EQ(ReadChildDouble(activity, "Word"), kAbsentDouble);
}

TYPED_TEST(AnswerReadersTest, TextsBySelection) {
  const auto& activity = this->activity();
  EXPECT_EQ(ReadChildTextPlain(activity, "Name"), "a 'quoted' [0] name");
  EXPECT_EQ(ReadChildTextPlain(activity, "Start[1]"), "2024-05-11T08:30:00.250Z");
  EXPECT_EQ(ReadChildTextPlain(activity, "Missing"), "");
  EXPECT_EQ(ReadChildTextPlain(activity, "Start[[0]"), "");
  // A path reaches the first grandchild through any child of that name.
  EXPECT_EQ(ReadChildTextPlain(activity, "UDF/Text"), "second");
  EXPECT_EQ(ReadChildTextPlain(activity, "UDF[1]/TypeObjectId"), "12");
  EXPECT_EQ(ReadChildTextPlain(activity, "UDF[2]/TypeObjectId"), "");
  // An element's text is every text below it; one in a namespace has no
  // plain name.
  EXPECT_EQ(ReadChildTextPlain(activity, "Mixed"), "a b c");
  EXPECT_EQ(ReadChildTextPlain(activity, "Marked"), "");
}

TYPED_TEST(AnswerReadersTest, DatesAsWrittenWithFractionsZonesAndNil) {
  const auto& activity = this->activity();
  const struct {
    const char* pattern;
    int year, month, day, hour, minute, second;
  } valid[] = {
      {"Start[0]", 2024, 5, 10, 17, 0, 5},
      {"Start[1]", 2024, 5, 11, 8, 30, 0},
      {"Start[2]", 2024, 5, 12, 6, 0, 0},
      {"Start[5]", 2024, 5, 14, 0, 0, 0},
  };
  for (const auto& c : valid) {
    const OleDateTime date = ReadChildDate(activity, c.pattern);
    ASSERT_TRUE(date.IsValid()) << c.pattern;
    EXPECT_EQ(date, OleDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second)) << c.pattern;
  }
  for (const char* pattern : {"Start[3]", "Start[4]", "Start[6]", "Empty", "Word"}) {
    EXPECT_EQ(ReadChildDate(activity, pattern).GetStatus(), OleDateTime::Null().GetStatus()) << pattern;
  }
  for (const char* text : {"2024-05-10T17:00", "2024-05-10T17:00:05+2:00", "2024-05-10T17:00:05.", "24-05-10"}) {
    EXPECT_FALSE(ParseSchemaDateTime(text).IsValid()) << text;
  }
}

TEST(AnswerRecordsTest, EveryElementOfTheNameInDocumentOrderAndTheirChildren) {
  TempDir folder;
  const std::filesystem::path file = folder.path() / "answer.xml";
  std::ofstream(file, std::ios::binary) << R"(<?xml version="1.0"?>
<BusinessObjects xmlns:p="urn:other">
  <Activity><ObjectId>1</ObjectId><Code><Id>a</Id></Code><Code><Id>b</Id></Code><Off/>
    <Activity><ObjectId>2</ObjectId></Activity></Activity>
  <Wrapper><Activity><ObjectId>3</ObjectId></Activity></Wrapper>
  <p:Activity><ObjectId>4</ObjectId></p:Activity>
  <Relationship><ObjectId>5</ObjectId></Relationship>
</BusinessObjects>)";
  CXmlDocumentWrapper doc;
  AnswerRecords records("Activity");
  XmlCapture capture = records.Capture();
  ASSERT_TRUE(doc.Load(file.string(), capture));
  records.Collect();
  // As "//Activity" selects them: the nested one after its holder, the
  // namespaced one not at all.
  ASSERT_EQ(records.Count(), 3u);
  EXPECT_EQ(ReadChildInt(records[0], "ObjectId"), 1);
  EXPECT_EQ(ReadChildInt(records[1], "ObjectId"), 2);
  EXPECT_EQ(ReadChildInt(records[2], "ObjectId"), 3);
  std::vector<std::string> codes;
  for (const AnswerRecord& code : records[0].Children("Code")) codes.push_back(ReadChildTextPlain(code, "Id"));
  EXPECT_EQ(codes, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(records[1].Children("Code").empty());
  // Every child, whatever its name; content is a child or text.
  const std::vector<AnswerRecord> children = records[0].Children();
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(children[0].Text(), "1");
  EXPECT_EQ(ReadChildTextPlain(children[2], "Id"), "b");
  EXPECT_EQ(ReadChildInt(children[4], "ObjectId"), 2);
  EXPECT_TRUE(children[0].HasContent());
  EXPECT_TRUE(children[1].HasContent());
  EXPECT_FALSE(children[3].HasContent());
  EXPECT_FALSE(AnswerRecord().HasContent());
  EXPECT_TRUE(AnswerRecord().Children().empty());
  // The rest of the answer stays in the tree.
  EXPECT_TRUE(doc.AsNode().FindNode("BusinessObjects/Relationship").IsValid());
  EXPECT_FALSE(doc.AsNode().FindNode("BusinessObjects/Activity").IsValid());
}

// A long answer of the bridge, read in two parts at once: every record in
// document order with its own children, whichever part holds it and in
// whatever order the records are read.
TEST(AnswerRecordsTest, ALongOwnAnswerKeepsItsOrderAcrossItsParts) {
  constexpr int kActivities = 6000;
  std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<BusinessObjects>\n";
  for (int a = 0; a < kActivities; ++a) {
    const std::u16string number = ToUtf16(std::to_string(a));
    text += u" <Activity>\n  <ObjectId>" + number + u"</ObjectId>\n  <Name>Activity " + number +
            u" of the long answer</Name>\n  <Code>\n   <Id>c" + number + u"</Id>\n  </Code>\n </Activity>\n";
  }
  text += u"</BusinessObjects>\n";
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  ASSERT_GE(bytes.size(), kAnswerSplitFrom);
  const std::string kept = bytes;
  AnswerRecords records("Activity");
  ASSERT_TRUE(records.ReadOwn(bytes));
  EXPECT_EQ(bytes, kept);
  ASSERT_EQ(records.Count(), static_cast<std::size_t>(kActivities));
  const auto expectActivity = [&records](int a) {
    const AnswerRecord record = records[static_cast<std::size_t>(a)];
    EXPECT_EQ(ReadChildInt(record, "ObjectId"), a);
    EXPECT_EQ(ReadChildTextPlain(record, "Name"), "Activity " + std::to_string(a) + " of the long answer");
    EXPECT_EQ(ReadChildTextPlain(record, "Code/Id"), "c" + std::to_string(a));
  };
  for (int a = 0; a < kActivities; ++a) expectActivity(a);
  // From either end in turn: the child index follows the record's part.
  for (int a = 0; a < 50; ++a) {
    expectActivity(kActivities - 1 - a);
    expectActivity(a);
  }
}

TEST(AnswerRecordsTest, ABrokenAnswerIsRefusedWithItsPlace) {
  TempDir folder;
  const std::filesystem::path file = folder.path() / "answer.xml";
  std::ofstream(file, std::ios::binary) << "<BusinessObjects>\n<Activity><ObjectId>1</ObjectId>\n<Activity>";
  CXmlDocumentWrapper doc;
  AnswerRecords records("Activity");
  XmlCapture capture = records.Capture();
  EXPECT_FALSE(doc.Load(file.string(), capture));
  EXPECT_EQ(doc.GetParseError().line, 3);
  EXPECT_FALSE(doc.GetParseError().reason.empty());
}

TEST(PlanUnits, HoursRoundHalfUpInEachPlanUnit) {
  const struct {
    double hours;
    int periodsPerDay;
    int periods;
  } cases[] = {
      {12.0, 1, 2}, {3.9, 96, 16}, {-5.0, 1, -1}, {7.5, 24, 8}, {7.4, 24, 7}, {4.0, 1, 1}, {3.9, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HoursToPlanUnits(c.hours, c.periodsPerDay, 8.0), c.periods) << c.hours << " h, " << c.periodsPerDay;
  }
  EXPECT_DOUBLE_EQ(PlanUnitsToHours(2, 1, 8.0), 16.0);
  EXPECT_DOUBLE_EQ(PlanUnitsToHours(6, 96, 8.0), 1.5);
  EXPECT_DOUBLE_EQ(PlanUnitsToHours(6, 24, 8.0), 6.0);
}

TEST(PlanUnits, LinkKindNames) {
  const struct {
    int kind;
    const char* name;
  } cases[] = {{0, "ss"}, {1, "sf"}, {2, "fs"}, {3, "ff"}, {4, "summary ss"}, {7, "summary ff"}, {5, "unknown"},
               {-1, "unknown"}};
  for (const auto& c : cases) EXPECT_EQ(LinkTypeName(c.kind), c.name) << c.kind;
}

TEST(ImportLogTest, LinesAreKeptAndTheFlagNeverFalls) {
  std::vector<std::pair<int, std::string>> shown;
  ImportLog log([&](int position, const std::string& text) { shown.emplace_back(position, text); });
  log.LogProgress(-1, "Importing %s...", "calendars", true, true);
  log.LogProgress(40, "Reading project %s", "101", false, true);
  log.LogProgress(-1, "Progress only", "", false, false);
  EXPECT_TRUE(log.WarningsFlag());
  ASSERT_EQ(log.WarningLines().size(), 2u);
  EXPECT_EQ(log.WarningLines()[0], "Importing calendars...");
  EXPECT_EQ(log.WarningLines()[1], "Reading project 101");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].first, 40);
  EXPECT_EQ(shown[2].second, "Progress only");

  ImportLog quiet;
  quiet.LogProgress(-1, "%s", "x", false, true);
  EXPECT_FALSE(quiet.WarningsFlag());
  // A composed line given whole keeps its percent signs; a format still reads its own.
  quiet.LogProgress(-1, "%s", "50% done %d", false, true);
  quiet.LogProgress(-1, "100%% of %s", "links", false, true);
  quiet.LogProgress(-1, "no placeholder", "ignored", false, true);
  EXPECT_EQ(quiet.WarningLines(), (std::vector<std::string>{"x", "50% done %d", "100% of links", "no placeholder"}));
}

TEST(ImportLogTest, NowTextIsTheLocalTimeInOneFixedForm) {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 10;
  local.tm_hour = 17;
  local.tm_min = 0;
  local.tm_sec = 5;
  local.tm_isdst = -1;
  const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(700);
  EXPECT_EQ(GetNowText(when), "2024-05-10 17:00:05");
}

// The per-row lines give the text Format gives for every format, split
// or not: the shipped ones, reordered or repeated placeholders, widths,
// escaped percents, missing or surplus placeholders.
TEST(ImportLogTest, RowLinesReadAsTheFormatFilled) {
  const std::vector<std::string> formats = {
      " - Importing Task %d of %d for Project %s", " - Importing Link %d of %d for Project %s", "%d%d%s",
      "Project %s: %d of %d",                       "%d of %d for %s (%s)",                       "%5d of %d for %s",
      "100%% %d of %d for %s",                      "%d of %d",                                   "no placeholder",
      "%d of %d for %s %%",                          "%d of %d for %s%"};
  for (const std::string& format : formats) {
    for (const std::string project : {"4711", "", "50%d"}) {
      RowProgressLine line(format, 10000, project);
      for (const int row : {1, 9999, 10000}) {
        EXPECT_EQ(line.Line("2024-05-10 17:00:05", row), "2024-05-10 17:00:05" + Format(format, row, 10000, project))
            << format << " / " << project << " / " << row;
      }
    }
  }
}

TEST(ImportFoldersTest, EarlierFilesAreGoneAndNeighboursStay) {
  TempDir temp;
  const ImportFolders folders = ImportFoldersIn(temp.path() / "Quellarion");
  EXPECT_EQ(folders.working.filename(), "Working Files");
  EXPECT_EQ(folders.log.filename(), "Log Files");
  CreateWorkingFolders(folders);
  ASSERT_TRUE(std::filesystem::is_directory(folders.working));
  ASSERT_TRUE(std::filesystem::is_directory(folders.log));
  std::filesystem::create_directories(folders.working / "sub");
  std::ofstream(folders.working / "sub" / "RSK1.xml") << "<a/>";
  std::ofstream(folders.log / "VantryImportWarningsAPI.txt") << "old";
  std::ofstream(temp.path() / "Quellarion" / "other.txt") << "keep";
  CreateWorkingFolders(folders);
  EXPECT_TRUE(std::filesystem::is_empty(folders.working));
  EXPECT_TRUE(std::filesystem::is_empty(folders.log));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "Quellarion" / "other.txt"));
  EXPECT_EQ(std::filesystem::status(folders.working).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

TEST(BridgeVersionCheck, VerdictsOfBothImporters) {
  const struct {
    ImporterVersion importer;
    const char* stored;
    const char* version;
    bool goOn;
    const char* message;
    double apiVersion;
  } cases[] = {
      {ImporterVersion::V6, "", "7.0.1", true, "", 7.0},
      {ImporterVersion::V4, "", "7.0.1", true, "", 0.0},
      {ImporterVersion::V6, "7.0.1", "7.0.1", true, "", 7.0},
      {ImporterVersion::V6, "6.2.0", "7.0.1", true,
       "you were previously connected to version 6.2.0. You are now trying to connect to version 7.0.1.", 7.0},
      {ImporterVersion::V4, "6.2.0", "7.0.1", false,
       "you were previously connected to version 6.2.0. You are now trying to connect to version 7.0.1.", 0.0},
      {ImporterVersion::V6, "", "3.5.1", true,
       "you are trying to connect to version 3.5.1. You were previously connected to version 4 or higher", 3.5},
      {ImporterVersion::V4, "", "3.5.1", false,
       "you are trying to connect to version 3.5.1. You were previously connected to version 4 or higher", 0.0},
      {ImporterVersion::V6, "", "6.2.1", true, "", 6.2},
  };
  for (const auto& c : cases) {
    const BridgeVersionVerdict verdict = JudgeBridgeVersion(c.importer, c.stored, c.version);
    EXPECT_EQ(verdict.goOn, c.goOn) << c.stored << " -> " << c.version;
    EXPECT_EQ(verdict.message, c.message) << c.stored << " -> " << c.version;
    EXPECT_EQ(verdict.storeText, c.version);
    EXPECT_DOUBLE_EQ(verdict.apiVersion, c.apiVersion) << c.version;
  }
}

TEST(BridgeVersionCheck, AChangeIsMetOnceThroughTheProfile) {
  TempDir dir;
  Profile profile(dir.path() / "profile.ini");
  profile.WriteProfileString("Varendel", "JavaAPIVersionNumber", "6.2.0");
  const auto first = CheckStoredBridgeVersion(profile, ImporterVersion::V4, "7.0.1");
  EXPECT_FALSE(first.goOn);
  EXPECT_EQ(profile.GetProfileString("Varendel", "JavaAPIVersionNumber"), "7.0.1");
  const auto second = CheckStoredBridgeVersion(profile, ImporterVersion::V4, "7.0.1");
  EXPECT_TRUE(second.goOn);
  EXPECT_TRUE(second.message.empty());
}

}  // namespace
}  // namespace quel::enterprise
