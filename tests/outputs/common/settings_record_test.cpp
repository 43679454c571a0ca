/*
 * Checks the keyed settings record, which holds its values as texts: how each kind of value is
 * written and parsed, when the changed flag goes up, and how keys travel to and from XML. AddKey
 * gives a key its element name, and WriteKeys and ReadKeys then work through a given number of
 * keys. Stores with a last argument of true, and LoadValue, leave the flag alone, and reading from
 * XML clears it.
 */
#include "outputs/common/settings_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// A record of three keys as the graph windows build theirs: defaults stored
// non-silently, then the flag cleared.
class SampleRecord : public CSettings {
 public:
  SampleRecord() {
    AddKey(0, "Count");
    AddKey(1, "Caption");
    // This key gets a name but no value, which the tests use to tell a missing value from a stored
    // one.
    AddKey(2, "Empty");
    SetInt(0, 5, false);
    SetValue(1, "Hits", false);
    // The two stores above raise the flag, so without this line a fresh record would already count
    // as changed.
    m_bChanged = 0;
  }
  // The 3 here and in ReadXml has to match the number of AddKey calls; a fourth key would
  // otherwise be neither written nor read.
  void WriteXml(CXmlNodeWrapper& node) const override { WriteKeys(node, 3); }
  void ReadXml(const CXmlNodeWrapper& node) override { ReadKeys(node, 3); }
};

TEST(SettingsRecordTest, FreshRecordHasDefaultsAndIsUnchanged) {
  SampleRecord record;
  EXPECT_EQ(record.GetValue(0), "5");
  EXPECT_EQ(record.GetValue(1), "Hits");
  EXPECT_EQ(record.GetValue(2), "");
  EXPECT_EQ(record.GetKeyName(1), "Caption");
  EXPECT_EQ(record.GetKeyName(7), "");
  EXPECT_EQ(record.m_bChanged, 0);
}

struct FlagCase {
  const char* name;
  std::function<void(CSettings&)> change;
  int expectedFlag;
};

TEST(SettingsRecordTest, OnlyNonSilentStoresOfAnotherTextSetTheFlag) {
  // The comparison is between texts and respects case, so 5 over "5" is no change but "hits" over
  // "Hits" is. An empty text over a missing value also counts as no change.
  const std::vector<FlagCase> cases = {
      {"same int", [](CSettings& r) { r.SetInt(0, 5, false); }, 0},
      {"other int", [](CSettings& r) { r.SetInt(0, 6, false); }, 1},
      {"other int silently", [](CSettings& r) { r.SetInt(0, 6, true); }, 0},
      {"empty over no value", [](CSettings& r) { r.SetValue(2, "", false); }, 0},
      {"case differs", [](CSettings& r) { r.SetValue(1, "hits", false); }, 1},
      {"load value", [](CSettings& r) { r.LoadValue(1, "Other"); }, 0},
  };
  for (const FlagCase& c : cases) {
    SampleRecord record;
    c.change(record);
    EXPECT_EQ(record.m_bChanged, c.expectedFlag) << c.name;
  }
}

TEST(SettingsRecordTest, ValueFormsAreWrittenAndReadInTheirFixedTexts) {
  CSettings record;
  record.SetDouble(0, 50, true);
  EXPECT_EQ(record.GetValue(0), "50.000000");
  record.SetDouble(0, -1, true);
  EXPECT_EQ(record.GetValue(0), "-1.000000");
  record.SetColour(1, MakeRgb(255, 255, 0), true);
  EXPECT_EQ(record.GetValue(1), "#FFFF00");
  record.SetBool(2, true, true);
  EXPECT_EQ(record.GetValue(2), "true");
  record.SetInt(3, -1, true);
  EXPECT_EQ(record.GetValue(3), "-1");

  struct ReadCase {
    const char* text;
    int asInt;
    double asDouble;
    bool asBool;
    ColourRef asColour;
  };
  const ColourRef white = MakeRgb(255, 255, 255);
  // Numbers are read from the front and stop at the first character that does not fit, so "-7
  // days" gives -7 and "red" gives 0. Just the exact text "true" is true, not "True" or "1".
  // Colours accept lower-case hex digits, and a text that is no colour gives white.
  const std::vector<ReadCase> reads = {
      {"12.5abc", 12, 12.5, false, white},
      {"True", 0, 0.0, false, white},
      {"1", 1, 1.0, false, white},
      {"true", 0, 0.0, true, white},
      {"", 0, 0.0, false, white},
      {"#ff0000", 0, 0.0, false, MakeRgb(255, 0, 0)},
      {"red", 0, 0.0, false, white},
      {"-7 days", -7, -7.0, false, white},
  };
  for (const ReadCase& c : reads) {
    record.LoadValue(4, c.text);
    EXPECT_EQ(record.GetInt(4), c.asInt) << c.text;
    EXPECT_DOUBLE_EQ(record.GetDouble(4), c.asDouble) << c.text;
    EXPECT_EQ(record.GetBool(4), c.asBool) << c.text;
    EXPECT_EQ(record.GetColour(4), c.asColour) << c.text;
  }
  EXPECT_EQ(record.GetColour(99), white);  // no value at all
}

TEST(SettingsRecordTest, FontTextReadsItsFourteenFieldsByPosition) {
  CSettings record;
  // Counted from 0, the bars separate the character set at 0, clip precision at 1, face at 3,
  // height at 4, output precision at 7, pitch and family at 8, quality at 9 and weight at 12.
  record.LoadValue(0, "0|2|0|Arial|-13|0|0|3|34|1|0|0|400|0|#");
  const LOGFONT font = record.GetFont(0);
  EXPECT_EQ(font.lfCharSet, 0);
  EXPECT_EQ(font.lfClipPrecision, 2);
  EXPECT_EQ(font.lfFaceName, "Arial");
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfOutPrecision, 3);
  EXPECT_EQ(font.lfPitchAndFamily, 34);
  EXPECT_EQ(font.lfQuality, 1);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfWidth, 0);

  // An empty face keeps the later fields where they are.
  record.LoadValue(1, "0|2|0||-20|1|0|3|34|1|0|0|700|0|#");
  // A split that skipped empty fields would put "-20" into the face and shift the weight as well.
  EXPECT_EQ(record.GetFont(1).lfFaceName, "");
  EXPECT_EQ(record.GetFont(1).lfHeight, -20);
  EXPECT_EQ(record.GetFont(1).lfWeight, 700);
  // Missing fields read as 0.
  record.LoadValue(2, "1|2|3|Face");
  EXPECT_EQ(record.GetFont(2).lfCharSet, 1);
  EXPECT_EQ(record.GetFont(2).lfFaceName, "Face");
  EXPECT_EQ(record.GetFont(2).lfHeight, 0);
  EXPECT_EQ(record.GetFont(2).lfWeight, 0);

  record.SetFont(3, font, true);
  // Writing the font gives the same text back, including the closing "#", so a font read and saved
  // unchanged keeps its text.
  EXPECT_EQ(record.GetValue(3), "0|2|0|Arial|-13|0|0|3|34|1|0|0|400|0|#");
}

TEST(SettingsRecordTest, TextsStayUtf8) {
  CSettings record;
  // The characters are spelled as bytes, so the check does not depend on the encoding of the
  // source, and the record must return them byte for byte.
  const std::string text = "\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE7\xA8\x8B";  // "Été € 日程"
  record.SetValue(0, text, false);
  EXPECT_EQ(record.GetValue(0), text);
}

TEST(SettingsRecordTest, KeyWithoutValueIsWrittenEmptyAndReadingItKeepsTheDefault) {
  SampleRecord written;
  written.SetValue(1, "Frequency", true);
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Record", root);
  written.WriteXml(root);
  // All three keys get an element in key order, even the one that has no value.
  ASSERT_EQ(root.GetChildCount(), 3);
  EXPECT_EQ(root.GetChildAt(0).GetBaseName(), "Count");
  EXPECT_EQ(root.GetChildAt(2).GetBaseName(), "Empty");
  EXPECT_EQ(root.GetChildAt(2).GetText(), "");

  SampleRecord read;
  // LoadValue supplies a value that the empty element must not overwrite.
  read.LoadValue(2, "default");
  // This raises the flag and changes the count, so the checks below show that ReadXml puts 5 back
  // and clears the flag.
  read.SetValue(0, "9", false);
  read.ReadXml(root);
  EXPECT_EQ(read.GetValue(0), "5");
  EXPECT_EQ(read.GetValue(1), "Frequency");
  EXPECT_EQ(read.GetValue(2), "default");
  EXPECT_EQ(read.m_bChanged, 0);
}

TEST(SettingsRecordTest, WritingTwiceGivesEveryElementTwiceAndReadingTakesTheFirst) {
  SampleRecord first;
  first.SetInt(0, 1, true);
  SampleRecord second;
  second.SetInt(0, 2, true);
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Record", root);
  first.WriteXml(root);
  // Both records write into the same node; the second adds its three elements after the first's
  // and replaces none, which makes six.
  second.WriteXml(root);
  EXPECT_EQ(root.GetChildCount(), 6);
  EXPECT_EQ(root.SelectNodes("Count").GetCount(), 2);

  SampleRecord read;
  read.ReadXml(root);
  EXPECT_EQ(read.GetInt(0), 1);
}

TEST(SettingsRecordTest, CopiesKeepValuesNamesFlagAndDocument) {
  SampleRecord record;
  record.SetInt(0, 8, false);
  const SampleRecord copy(record);
  EXPECT_EQ(copy.GetInt(0), 8);
  EXPECT_EQ(copy.GetKeyName(0), "Count");
  // The copy takes over the raised flag together with the values, so copying does not count as
  // saving.
  EXPECT_EQ(copy.m_bChanged, 1);
  EXPECT_EQ(copy.m_pDoc, nullptr);
}

}  // namespace
}  // namespace quel
