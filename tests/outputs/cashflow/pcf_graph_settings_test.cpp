/*
 * Exercises CPCFSettings from its built-in defaults, through its XML text, to the default settings
 * file and back. LoadPcfSettings takes a stored text and a file path, and the tests pin which of
 * the two supplies the values and when the built-in defaults remain. WritePcfDefaultSettings
 * reports failure through its return value and an error text. Tests that touch the disk work
 * inside their own TempDir, so none relies on a file left by another.
 */
#include "outputs/cashflow/pcf_graph_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files/atomic_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// EXPECT_TRUE records a failure without ending the test, so after a failed read the caller still
// gets a string and goes on to its own comparison.
std::string ReadPcfTestFile(const std::filesystem::path& path) {
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << error;
  return bytes;
}

TEST(PcfGraphSettings, DefaultsOfAllKeys) {
  const CPCFSettings settings;
  EXPECT_EQ(settings.m_bChanged, 0);
  EXPECT_TRUE(settings.GetBool(kPcfCumProbPercentiles));
  EXPECT_TRUE(settings.GetBool(kPcfCumProbMean));
  EXPECT_TRUE(settings.GetBool(kPcfScatter));
  for (int key : {kPcfCumDetPreferred, kPcfPPProbMean, kPcfPPSettingsDiff, kPcfAnnEVCPIAndSPI,
                  kPcfShowPercentilesInReverse, kPcfXAxisCustomStart})
    EXPECT_EQ(settings.GetValue(key), "false") << key;
  EXPECT_EQ(settings.GetValue(kPcfPercentiles), "20, 80");
  EXPECT_EQ(settings.GetValue(kPcfSelectedResource), "_COST");
  EXPECT_EQ(settings.GetValue(kPcfTitle), "Probabilistic Cash Flow");
  EXPECT_EQ(settings.GetValue(kPcfCumYLabel), "Cumulative");
  EXPECT_EQ(settings.GetValue(kPcfNonCumYLabel), "Non-Cumulative");
  EXPECT_EQ(settings.GetValue(kPcfXLabel), "Time");
  // GetValue returns text, so the six decimals are part of the expected value; "-1.0" would not
  // match.
  EXPECT_EQ(settings.GetValue(kPcfXAxisStart), "-1.000000");
  EXPECT_EQ(settings.GetValue(kPcfDisplayPeriod), "");
  // The empty text reads as the number 0.
  EXPECT_EQ(settings.GetInt(kPcfDisplayPeriod), 0);
  // Key numbers run from 0 to kPcfKeyCount - 1 without a gap, so a key in that range that lacks a
  // name fails here.
  for (int key = 0; key < kPcfKeyCount; ++key) EXPECT_FALSE(settings.GetKeyName(key).empty()) << key;
}

TEST(PcfGraphSettings, WritesTitleVersionThenKeysInOrder) {
  CPCFSettings settings;
  settings.SetBool(kPcfPPDetLate, true, false);
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml(settings.BuildXmlText()));
  const CXmlNodeWrapper root = document.GetRoot();
  EXPECT_EQ(root.GetBaseName(), "PCFSettings");
  EXPECT_EQ(root.GetChildText("title"), "Probabilistic Cash Flow");
  EXPECT_EQ(root.GetChildText("version"), "1.0");
  EXPECT_EQ(root.GetChildText("XAxisStart"), "-1.000000");
  EXPECT_EQ(root.GetChildText("PPDetLate"), "true");
  // DisplayPeriod is empty by default, yet its element is still written.
  EXPECT_TRUE(root.FindNode("DisplayPeriod").IsValid());
  const std::string text = settings.BuildXmlText();
  EXPECT_LT(text.find("<version>"), text.find("<CumProbPercentiles>"));
  EXPECT_LT(text.find("<XAxisFinish>"), text.find("<ShowPercentilesInReverse>"));
}

TEST(PcfGraphSettings, ReadsStoredTexts) {
  // An empty Percentiles element leaves the default "20, 80" in place, and so does text that
  // breaks off. The root's name is not checked, as the Other row shows. Element names are
  // case-sensitive: lower-case title is the heading BuildXmlText writes, not the kPcfTitle key.
  const struct {
    const char* text;
    int key;
    const char* value;
  } cases[] = {
      {"<PCFSettings><Percentiles></Percentiles></PCFSettings>", kPcfPercentiles, "20, 80"},
      {"<PCFSettings><CumProbMean>false</CumProbMean></PCFSettings>", kPcfCumProbMean, "false"},
      {"<Other><Percentiles>5, 95</Percentiles></Other>", kPcfPercentiles, "5, 95"},
      {"<PCFSettings><DisplayPeriod/></PCFSettings>", kPcfDisplayPeriod, ""},
      {"<PCFSettings><title>Mine</title></PCFSettings>", kPcfTitle, "Probabilistic Cash Flow"},
      {"<PCFSettings><Percentiles>10", kPcfPercentiles, "20, 80"},  // does not parse
  };
  TempDir dir;
  for (const auto& c : cases) {
    // Nothing creates none.xml, so each expected value comes from the row's text or the built-in
    // defaults.
    const CPCFSettings settings = LoadPcfSettings(c.text, dir.path() / "none.xml");
    EXPECT_EQ(settings.GetValue(c.key), c.value) << c.text;
    EXPECT_EQ(settings.m_bChanged, 0);
  }
}

TEST(PcfGraphSettings, PlanTextWinsOverTheDefaultFile) {
  TempDir dir;
  const auto file = dir.path() / std::string(kPcfDefaultSettingsFileName);
  CPCFSettings stored;
  stored.SetValue(kPcfPercentiles, "1, 99", false);
  stored.SetBool(kPcfScatter, false, false);
  std::string error;
  ASSERT_TRUE(WritePcfDefaultSettings(file, stored.BuildXmlText(), error)) << error;
  const CPCFSettings fromFile = LoadPcfSettings("", file);
  EXPECT_EQ(fromFile.GetValue(kPcfPercentiles), "1, 99");
  EXPECT_FALSE(fromFile.GetBool(kPcfScatter));
  // The two sources are not merged. The file says Scatter is false, but the plan text omits it, so
  // the result is the built-in true.
  const CPCFSettings fromPlan = LoadPcfSettings("<PCFSettings><Percentiles>30</Percentiles></PCFSettings>", file);
  EXPECT_EQ(fromPlan.GetValue(kPcfPercentiles), "30");
  EXPECT_TRUE(fromPlan.GetBool(kPcfScatter));
}

TEST(PcfGraphSettings, FailedDefaultWriteKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir.path() / std::string(kPcfDefaultSettingsFileName);
  std::string error;
  ASSERT_TRUE(WritePcfDefaultSettings(file, "<PCFSettings/>", error));
  // A file where the folder should be cannot hold it.
  const auto blocked = file / std::string(kPcfDefaultSettingsFileName);
  EXPECT_FALSE(WritePcfDefaultSettings(blocked, "<PCFSettings><Title>x</Title></PCFSettings>", error));
  EXPECT_FALSE(error.empty());
  // The failed write went to a path below this file, whose bytes must be unchanged.
  EXPECT_EQ(ReadPcfTestFile(file), "<PCFSettings/>");
}

TEST(PcfGraphSettings, TheFirstDefaultMakesItsFolder) {
  TempDir dir;
  const auto file = dir.path() / "data" / "Quellarion8" / std::string(kPcfDefaultSettingsFileName);
  std::string error;
  ASSERT_TRUE(WritePcfDefaultSettings(file, "<PCFSettings/>", error)) << error;
  EXPECT_EQ(ReadPcfTestFile(file), "<PCFSettings/>");
}

}  // namespace
}  // namespace quel
