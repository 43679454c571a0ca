// The mapping settings of a project file import and of Project Server: the
// keys only a file import keeps, the chosen user fields, the server section
// and map, the custom field candidates and the field constants the readers use.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_settings.h"
#include "exchange/msp_xml/msp_user_fields.h"
#include "platform/files/atomic_file.h"
#include "platform/profile/profile.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// With this scope the keys that belong to a file import take part; a default scope leaves them
// out.
constexpr MspMappingScope kFileImport{false, true};

// Gives the rows of a shipped map that have the wanted number of fields. EXPECT is used because
// ASSERT cannot stand in a function that returns a value, so a file that can't be read is reported
// here and the caller goes on with an empty list.
std::vector<std::string> ShippedRows(std::string_view file, int fields) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(SourceTreePath("resources") / file, bytes, error)) << error;
  const std::vector<std::string> rows = ParseMspDataMap(bytes, fields);
  EXPECT_FALSE(rows.empty()) << file;
  return rows;
}

TEST(MspFileImportSettings, AnEmptyProfileGivesTheFileImportDefaults) {
  ImportTestContext test;
  const MspMappingSettings read = ReadMspMappingSettings(&test.GetProfile(), kFileImport);
  EXPECT_EQ(read.elapsedChar, "e");
  EXPECT_EQ(read.uniqueId, 84);
  EXPECT_EQ(read.projectPrefix, 0);
  EXPECT_TRUE(ReadMspStoredUserFields(&test.GetProfile(), kFileImport).empty());
}

TEST(MspFileImportSettings, OnlyAFileImportReadsAndWritesItsOwnKeys) {
  ImportTestContext test;
  Profile& profile = test.GetProfile();
  MspMappingSettings settings;
  settings.projectPrefix = 1;
  settings.elapsedChar = "x";
  settings.uniqueId = 90;
  // The default scope must leave these keys unwritten, although the settings and the field list
  // passed in hold values for them.
  WriteMspMappingSettings(profile, settings, {}, {188743737});
  EXPECT_FALSE(profile.GetProfileValue("Microsoft", "ProjectPrefix"));
  EXPECT_FALSE(profile.GetProfileValue("Microsoft", "ElapsedChar"));
  EXPECT_FALSE(profile.GetProfileValue("Microsoft", "UniqueID"));
  EXPECT_FALSE(profile.SectionExists("Microsoft\\UDF"));

  WriteMspMappingSettings(profile, settings, kFileImport, {188743737, 188743731});
  EXPECT_EQ(ReadMspMappingSettings(&profile, kFileImport), settings);
  // The fields come back in the order they were written, not sorted by number.
  EXPECT_EQ(ReadMspStoredUserFields(&profile, kFileImport), (std::vector<long>{188743737, 188743731}));
  // A chosen field is stored with its constant both as the key and as the value.
  EXPECT_EQ(profile.GetProfileInt("Microsoft\\UDF", "188743731", 0), 188743731);

  // The profile still holds 1, "x" and 90 from the write above. Reading it with the default scope
  // shows which of them depend on the mode.
  const MspMappingSettings outside = ReadMspMappingSettings(&profile);
  EXPECT_EQ(outside.projectPrefix, 0) << "read only in file import mode";
  EXPECT_EQ(outside.elapsedChar, "e");
  EXPECT_EQ(outside.uniqueId, 90) << "read in every mode";

  // Writing replaces the whole list: the two fields stored before must not survive beside the new
  // one.
  WriteMspMappingSettings(profile, settings, kFileImport, {188743750});
  EXPECT_EQ(ReadMspStoredUserFields(&profile, kFileImport), (std::vector<long>{188743750})) << "the old ones go";
}

// The key decides, not the value, and the whole key must be a number: "12x" is skipped although it
// starts with 12 and has the value 12.
TEST(MspFileImportSettings, AStoredUserFieldThatIsNoNumberIsSkipped) {
  ImportTestContext test;
  test.GetProfile().WriteProfileInt("Microsoft\\UDF", "Text3", 1);
  test.GetProfile().WriteProfileInt("Microsoft\\UDF", "188743737", 188743737);
  test.GetProfile().WriteProfileInt("Microsoft\\UDF", "12x", 12);
  EXPECT_EQ(ReadMspStoredUserFields(&test.GetProfile(), kFileImport), (std::vector<long>{188743737}));
}

TEST(MspServerSettings, UseServerSectionRereadsOnlyTheServerKeys) {
  ImportTestContext test;
  Profile& profile = test.GetProfile();
  profile.WriteProfileInt("Microsoft", "DurMin", 7);
  profile.WriteProfileInt("Microsoft", "ImportResCal", 1);
  profile.WriteProfileInt("Microsoft", "LastPlanningUnit", 24);
  profile.WriteProfileString("Microsoft", "Workspace", "/w/plan.wkspc");
  profile.WriteProfileInt("MicrosoftServer", "DurDistribution", 0);
  profile.WriteProfileInt("MicrosoftServer", "CostMin", 3);
  profile.WriteProfileInt("MicrosoftServer", "LastPlanningUnit", 96);
  profile.WriteProfileString("MicrosoftServer", "Workspace", "/w/server.wkspc");

  MspMappingScope scope;
  // The settings are read from the Microsoft section first, because UseServerSection replaces only
  // part of them and leaves the rest as they were read here.
  MspMappingSettings settings = ReadMspMappingSettings(&profile, scope);
  UseServerSection(&profile, settings, scope);
  EXPECT_TRUE(scope.server);
  EXPECT_EQ(scope.Section(), "MicrosoftServer");
  EXPECT_EQ(settings.durDistribution, 0);
  EXPECT_EQ(settings.costMin, 3);
  // DurMin is 7 in Microsoft and absent from MicrosoftServer. The reread gives the default 0, so a
  // key missing there does not fall back to the file setting.
  EXPECT_EQ(settings.durMin, 0) << "the server section's default, not the file setting";
  EXPECT_EQ(settings.importResCal, 0);
  // The server section holds 96 and a workspace of its own, and both are passed over.
  EXPECT_EQ(settings.lastPlanningUnit, 24) << "kept from Microsoft";
  EXPECT_EQ(settings.workspace, "/w/plan.wkspc");
}

TEST(MspServerSettings, TheServerMapHoldsFourFieldRows) {
  const std::string text = "<start>\n1|MSP_TEXT_FIELDS|TEXT|Text1\n2|MSP_TEXT_FIELDS|TEXT|Text2|0\n<end>\n";
  // Rows with another number of fields are dropped, not cut or filled up. The same text therefore
  // gives its first row when four fields are asked for and its second when five are.
  EXPECT_EQ(ParseMspDataMap(text, kMspServerDataMapFields), (std::vector<std::string>{"1|MSP_TEXT_FIELDS|TEXT|Text1"}));
  EXPECT_EQ(ParseMspDataMap(text, kMspDataMapFields), (std::vector<std::string>{"2|MSP_TEXT_FIELDS|TEXT|Text2|0"}));

  const std::vector<std::string> rows = ShippedRows(kMspServerDataMapFileName, kMspServerDataMapFields);
  const MspMappingSettings defaults;
  // The defaults are positions in the map, so a row added or moved in the shipped server map can
  // make a default point at a field of the wrong kind. This loop catches that by comparing the
  // kind found at each position.
  for (const auto& [row, kind] : std::vector<std::pair<int, std::string>>{
           {defaults.durMin, "DUR"}, {defaults.durMax, "DUR"}, {defaults.durFunc, "TEXT"}, {defaults.costMin, "NUM"},
           {defaults.probExist, "NUM"}, {defaults.probBranch, "TEXT"}}) {
    ASSERT_LT(row, static_cast<int>(rows.size()));
    EXPECT_NE(rows[static_cast<std::size_t>(row)].find("|" + kind + "|"), std::string::npos) << row;
    // The row must not begin with the table name; the loop below finds that name in a later field.
    EXPECT_EQ(rows[static_cast<std::size_t>(row)].rfind("MSP_", 0), std::string::npos);
  }
  for (const std::string& row : rows) EXPECT_NE(row.find("|MSP_"), std::string::npos) << row;
}

// The last argument decides what the result holds. With true, a stored row is replaced by the
// field constant found in it, so row 0 becomes 188743783. With false, the row number itself is
// passed on, so row 0 stays 0 and row 89 stays 89.
TEST(MspDerivedFields, FileImportGivesFieldConstantsOtherwiseRows) {
  const std::vector<std::string> rows = ShippedRows(kMspDataMapFileName, kMspDataMapFields);
  MspMappingSettings settings;
  settings.durMax = -1;
  // The last valid row is size - 1, so this is the first one past the end.
  settings.costFunc = static_cast<int>(rows.size());
  const MspDerivedFields file = DeriveMspFieldConstants(settings, rows, true);
  EXPECT_EQ(file.durMin, 188743783);
  EXPECT_EQ(file.durMax, -1);
  EXPECT_EQ(file.costFunc, -1) << "a row beyond the map";
  EXPECT_EQ(file.uniqueId, 188743771);
  const MspDerivedFields other = DeriveMspFieldConstants(settings, rows, false);
  EXPECT_EQ(other.durMin, 0);
  EXPECT_EQ(other.durMax, -1);
  EXPECT_EQ(other.probExist, 89);
  EXPECT_EQ(other.uniqueId, -1) << "unused outside file import mode";
}

// After a cancel the fields that hold a row are -1, and so are costRes and costDefType, which hold
// a choice. The 0 of a default durMin would be a real row, so it can't serve as the mark for
// "none".
TEST(MspDerivedFields, CancelLeavesNoRowAndNoResourceChoice) {
  MspMappingSettings settings;
  CancelMspMappingSettings(settings);
  for (int value : {settings.durMin, settings.durMl, settings.durMax, settings.durFunc, settings.durCorr,
                    settings.costMin, settings.costMl, settings.costMax, settings.costFunc, settings.probExist,
                    settings.probBranch, settings.costRes, settings.costDefType})
    EXPECT_EQ(value, -1);
  EXPECT_EQ(settings.durDistribution, 1);
}

// Serves as the project's list of renamed fields. An empty string says that a field has no custom
// name, which puts it among the plain candidates.
class ProjectNames final : public IMspCustomFieldNames {
 public:
  explicit ProjectNames(std::map<long, std::string> names) : names_(std::move(names)) {}
  std::string CustomFieldName(long constant) const override {
    const auto it = names_.find(constant);
    return it == names_.end() ? std::string() : it->second;
  }

 private:
  std::map<long, std::string> names_;
};

TEST(MspUserFieldCandidates, RenamedFieldsComeFirstThenThePlainOnesInTableOrder) {
  const ProjectNames names({{188743737, "Risk Owner"}});
  const MspUserFieldCandidates candidates = CollectMspUserFieldCandidates(&names);
  const std::vector<long> ordered = candidates.Ordered();
  // The count equals the size of the table, so a renamed field moves to the front and is not
  // listed a second time under its plain name.
  ASSERT_EQ(ordered.size(), kMspCustomFieldCount);
  EXPECT_EQ(ordered[0], 188743737);
  EXPECT_EQ(candidates.Label(188743737), "(Risk Owner) Text3");
  EXPECT_EQ(ordered[1], 188743786);
  EXPECT_EQ(candidates.Label(188743786), "Cost1");
  EXPECT_EQ(candidates.Label(188744114), "Outline Code10");
  // The text joins the candidates with "|" and puts "#" between constant and label.
  EXPECT_EQ(candidates.CandidateText().rfind("188743737#(Risk Owner) Text3|188743786#Cost1|", 0), 0u);

  const MspUserFieldCandidates none = CollectMspUserFieldCandidates(nullptr);
  EXPECT_TRUE(none.renamed.empty());
  EXPECT_EQ(none.Ordered().front(), 188743786);
}

// "#" and "|" separate the parts of the candidate text, so in a custom name they become spaces:
// "Owner#1|A" is shown as "Owner 1 A". Left in, they would split one candidate into several.
TEST(MspUserFieldCandidates, ACustomNameCannotBreakTheCandidateText) {
  const ProjectNames names({{188743731, "Owner#1|A"}});
  const MspUserFieldCandidates candidates = CollectMspUserFieldCandidates(&names);
  EXPECT_EQ(candidates.Label(188743731), "(Owner 1 A) Text1");
  EXPECT_EQ(candidates.CandidateText().rfind("188743731#(Owner 1 A) Text1|188743786#", 0), 0u);
}

TEST(MspCustomFields, EachRowGivesARecordWithItsUserFieldType) {
  // The first number of a row is the key of its record. Five rows give four records, because the
  // last one uses key 1 again.
  const std::vector<std::string> rows = {"1|Duration1|DUR|Duration1|0", "2|Finish1|END|Finish1|3",
                                         "3|Cost1|COST|Cost1|0",        "4|Odd|WHAT|Odd|0",
                                         "1|Duration1|DUR|Renamed|5"};
  MspCustomFields fields = BuildMspCustomFields(rows);
  ASSERT_EQ(fields.size(), 4u);
  EXPECT_EQ(fields[1].name, "Renamed") << "a later row replaces";
  EXPECT_EQ(fields[1].extra, 5);
  EXPECT_EQ(fields[1].GetUserFieldType(), 4);
  EXPECT_EQ(fields[2].GetUserFieldType(), 3);
  EXPECT_EQ(fields[3].GetUserFieldType(), 7);
  EXPECT_EQ(fields[4].GetUserFieldType(), 1) << "an unknown kind is text";

  MspUserFieldCandidates candidates;
  candidates.AddUserFieldCandidate("Duration1", 1, nullptr);
  // Key 1 takes its label from the candidates. No row has key 99, and field 2 was not chosen, so
  // its label stays empty.
  LabelChosenMspFields(fields, {1, 99}, candidates);
  EXPECT_EQ(fields[1].label, "Duration1");
  EXPECT_TRUE(fields[2].label.empty());
}

}  // namespace
}  // namespace quel
