// The Project XML file of the stand-in: read whole and written back the
// same, new elements in the schema's order, bad files refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "exchange/msproject/facade/msp_project_file.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Loads Project XML into an element tree, edits it and writes it out again, checking that nothing
// but the edit changes. Whole files are compared in xmllint's canonical form, so differences of
// mere notation do not count. Refused texts must leave the tree already held as it was, and a
// failed save must leave the old file on disk. The duration texts of the format are checked on
// their own, both ways.
std::string ReadMspFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The stream is a temporary, so the file is flushed and closed before the next statement reads it.
void WriteMspFileBytes(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Small, but it holds what a rewrite could lose: a custom field, a link with a lag, an assignment
// and a name whose ampersand has to be escaped.
MspGeneratedProject MspTwoTasks() {
  MspGeneratedProject project;
  project.tasks = {{.uid = 1, .id = 1, .name = "A", .outlineNumber = "1", .attributes = {{"188743731", "alpha"}}},
                   {.uid = 2, .id = 2, .name = "B & C", .outlineNumber = "2", .links = {{1, 1, 4800}}}};
  project.resources = {{1, "Crew", 40}};
  project.assignments = {{1, 1, 1}};
  return project;
}

// Canonical form evens out attribute order, quoting and empty-element notation, but keeps white
// space between elements. The result is empty when the tool gives no output, and the callers then
// skip.
std::optional<std::string> CanonicalMspFile(const fs::path& file) { return ProgramOutput("xmllint", {"--c14n", file.string()}); }

TEST(MspProjectFile, OpenedAndSavedUnchangedIsTheSameDocument) {
  TempDir folder;
  const fs::path original = folder.path() / "plan.xml";
  const fs::path saved = folder.path() / "saved.xml";
  WriteMspFileBytes(original, WriteMspProjectXml(MspTwoTasks()));
  MspProjectFile file;
  std::string error;
  ASSERT_TRUE(file.Load(original, error)) << error;
  ASSERT_TRUE(file.Save(saved, error)) << error;
  const auto a = CanonicalMspFile(original);
  const auto b = CanonicalMspFile(saved);
  if (!a || !b) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(*a, *b);
}

TEST(MspProjectFile, AChangedValueRewritesThatValueOnly) {
  TempDir folder;
  const fs::path original = folder.path() / "plan.xml";
  WriteMspFileBytes(original, WriteMspProjectXml(MspTwoTasks()));
  MspProjectFile file;
  std::string error;
  ASSERT_TRUE(file.Load(original, error)) << error;
  // Index 0 is the project's own summary task, so index 1 is A, the task with the custom field.
  XmlElement& task = file.Collection("Tasks", false)->children[1];
  XmlElement* attribute = task.FindChild("ExtendedAttribute");
  ASSERT_NE(attribute, nullptr);
  SetChildText(*attribute, "Value", "beta");
  std::string expected = ReadMspFileBytes(original);
  const std::size_t at = expected.find("<Value>alpha</Value>");
  ASSERT_NE(at, std::string::npos);
  // 20 is the length of "<Value>alpha</Value>": 7 for the opening tag, 5 for the text and 8 for
  // the closing tag.
  expected.replace(at, 20, "<Value>beta</Value>");
  const auto canonicalExpected = [&] {
    WriteMspFileBytes(folder.path() / "expected.xml", expected);
    return CanonicalMspFile(folder.path() / "expected.xml");
  }();
  ASSERT_TRUE(file.Save(folder.path() / "saved.xml", error)) << error;
  const auto canonicalSaved = CanonicalMspFile(folder.path() / "saved.xml");
  if (!canonicalExpected || !canonicalSaved) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(*canonicalExpected, *canonicalSaved);
}

TEST(MspProjectFile, NewElementsTakeTheirSchemaPlace) {
  MspProjectFile file;
  std::string error;
  ASSERT_TRUE(file.LoadText(WriteMspProjectXml(MspTwoTasks()), error)) << error;
  XmlElement& task = file.Collection("Tasks", false)->children[2];  // B, after the project's summary task
  // Guards the index above: if the generator's order changed, the checks below would be looking at
  // another task.
  ASSERT_EQ(ChildText(task, "Name"), "B & C");
  // A custom field value follows the links and comes before anything the
  // schema lists after it; a deadline goes before the links.
  XmlElement& value = InsertChildInOrder(task, "ExtendedAttribute");
  // The new element is filled before the deadline goes into the same child list ahead of it; the
  // reference is not used after that.
  value.AppendChild("FieldID", "188743986");
  value.AppendChild("Value", "3");
  SetChildText(task, "Deadline", "2024-04-01T17:00:00");
  std::vector<std::string> names;
  for (const XmlElement& child : task.children) names.push_back(child.name);
  // Gives the index of the first child with that name, or names.size() if there is none, so an
  // absent element compares as last.
  const auto position = [&](std::string_view name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  EXPECT_LT(position("PredecessorLink"), position("ExtendedAttribute"));
  EXPECT_LT(position("ConstraintType"), position("Deadline"));
  EXPECT_LT(position("Deadline"), position("PredecessorLink"));
  EXPECT_EQ(names.back(), "ExtendedAttribute");
}

// One refused document. The name becomes part of the test's name, so it must be unique and hold
// only letters and digits.
struct BadFile {
  const char* name;
  std::string text;
  const char* named;  // what the refusal names
};

class MspProjectFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(MspProjectFileRefuses, NothingIsKept) {
  // Starts from a project that already has content, so a refused load that cleared or half
  // replaced it would show in Text().
  MspProjectFile file = MspProjectFile::NewProject();
  const std::string before = file.Text();
  std::string error;
  EXPECT_FALSE(file.LoadText(GetParam().text, error));
  EXPECT_NE(error.find(GetParam().named), std::string::npos) << error;
  EXPECT_EQ(file.Text(), before);
}

// Wraps the elements in a valid root and namespace, so that the refusal can only come from the
// value under test.
std::string MspFileWithTask(const std::string& elements) {
  return "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks><Task>" + elements +
         "</Task></Tasks></Project>";
}

// The cases go from the document inwards: broken XML, then a wrong root or namespace, then single
// values. For a value the message has to name its element, so a bad lag is reported as LinkLag.
// The out-of-range numbers are well written but too large: 99999999999 does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MspProjectFileRefuses,
    ::testing::Values(BadFile{"NotWellFormed", "<Project xmlns=\"http://schemas.microsoft.com/project\"><Tasks>", "well-formed"},
                      BadFile{"CutShort", WriteMspProjectXml(MspTwoTasks()).substr(0, 300), "well-formed"},
                      BadFile{"OtherNamespace", "<Project xmlns=\"urn:other\"/>", "not a Project XML"},
                      BadFile{"NoNamespace", "<Project/>", "not a Project XML"},
                      BadFile{"OtherRoot", "<Plan xmlns=\"http://schemas.microsoft.com/project\"/>", "not a Project XML"},
                      BadFile{"UidOutOfRange", MspFileWithTask("<UID>99999999999</UID>"), "UID"},
                      BadFile{"UidNotANumber", MspFileWithTask("<UID>x1</UID>"), "UID"},
                      BadFile{"DurationNotADuration", MspFileWithTask("<UID>1</UID><Duration>5 days</Duration>"), "Duration"},
                      BadFile{"DurationOutOfRange", MspFileWithTask("<UID>1</UID><RemainingDuration>PT99999999999H0M0S</RemainingDuration>"),
                              "RemainingDuration"},
                      BadFile{"LagNotANumber", MspFileWithTask("<UID>1</UID><PredecessorLink><LinkLag>x</LinkLag></PredecessorLink>"),
                              "LinkLag"}),
    [](const ::testing::TestParamInfo<BadFile>& c) { return std::string(c.param.name); });

TEST(MspProjectFile, SaveIntoAnUnwritableFolderLeavesTheOldFile) {
  TempDir folder;
  const fs::path locked = folder.path() / "locked";
  fs::create_directories(locked);
  const fs::path target = locked / "plan.xml";
  WriteMspFileBytes(target, "old");
  // Only the folder loses its write permission; plan.xml keeps its own. Overwriting the file in
  // place would still work, while creating a new file beside it cannot.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  const bool saved = MspProjectFile::NewProject().Save(target, error);
  // Restored before any check can leave the test, so that the temporary folder can be removed.
  fs::permissions(locked, fs::perms::owner_all);
  // An administrator account is not held back by permission bits, so the save succeeds there and
  // proves nothing.
  if (saved) GTEST_SKIP() << "running with rights over every folder";
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadMspFileBytes(target), "old");
}

TEST(MspDurations, ReadAndWritten) {
  struct Case {
    const char* text;
    double minutes;
  };
  // A day in a duration text is 24 hours, not a working day: P2DT4H30M0S is 2 * 1440 + 270 = 3150
  // minutes. A leading minus applies to the whole text, and fractions are allowed.
  for (const Case& c : {Case{"PT8H0M0S", 480}, Case{"P2DT4H30M0S", 2 * 1440 + 270}, Case{"-PT1H0M0S", -60},
                        Case{"PT0H0M30S", 0.5}, Case{"PT7.5H0M0S", 450}}) {
    double minutes = 0;
    EXPECT_TRUE(ParseMspDuration(c.text, minutes)) << c.text;
    EXPECT_DOUBLE_EQ(minutes, c.minutes) << c.text;
  }
  // Refused are a missing P, a P or PT with nothing after it, an unknown unit, a number without
  // its unit and a doubled T.
  for (const char* bad : {"", "P", "PT", "8H", "PT8X", "PT8H0M0", "5 days", "PTT1H"}) {
    double minutes = 0;
    EXPECT_FALSE(ParseMspDuration(bad, minutes)) << bad;
  }
  EXPECT_EQ(FormatMspDuration(2400), "PT40H0M0S");
  // Hours are the largest unit written, so 2400 minutes give 40 hours and no days. The sign stands
  // once in front: 90.5 minutes are 1 hour, 30 minutes and 30 seconds.
  EXPECT_EQ(FormatMspDuration(-90.5), "-PT1H30M30S");
}

}  // namespace
}  // namespace quel
