// The template text: its exact written form, what survives a write and a
// read, what is refused, and template files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/file_exception.h"
#include "document/risk/quick/quick_risk_template.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Writes templates to text, reads them back, and compares rows, settings and filters, both in
// memory and through a file. TemplateRow supplies a row with default percentages so that a test
// states just the field, the value and perhaps a description. Reading fills a template passed in
// by the caller, and the tests also fix what it holds after a refused or incomplete text.
std::array<std::string, kQuickRiskColumnCount> TemplateRow(std::string field, std::string value,
                                                           std::string description = "") {
  return {field, "=", value, "12", "Triangle", "75%", "100%", "125%", "none", description};
}

TEST(QuickRiskTemplateText, TheOneRowExampleIsWrittenByteForByte) {
  QuickRiskTemplate quickTemplate;
  quickTemplate.isSaved = 1;
  quickTemplate.rows.push_back(TemplateRow("Phase", "Design"));
  // An empty description still leaves its tab at the end of the row, and the last line of the text
  // has no line break.
  const std::string expected =
      "[DETAILS]\r\nversion=1.0\r\ntitle=Quick Risk Template\r\n"
      "[SETTINGS]\r\nIsSaved=1\r\noverwrite=0\r\n"
      "[ROWS]\r\ncount=1\r\n1=U\tPhase\t=\tDesign\t12\tTriangle\t75%\t100%\t125%\tnone\t\r\n"
      "[FILTERS]\r\ncount=0";
  EXPECT_EQ(WriteQuickRiskTemplate(quickTemplate), expected);
}

TEST(QuickRiskTemplateText, RowsAndSettingsSurviveAWriteAndARead) {
  QuickRiskTemplate quickTemplate;
  quickTemplate.overwrite = true;
  // A real line break would cut the row's line in two, so it is written as <CRLF> and turned back
  // on reading.
  quickTemplate.rows.push_back(TemplateRow("Phase", "Design", "first line\r\nsecond line"));
  quickTemplate.rows.push_back(TemplateRow("Advanced Filter", "Site works"));
  const std::string text = WriteQuickRiskTemplate(quickTemplate);
  EXPECT_NE(text.find("first line<CRLF>second line"), std::string::npos);
  // A rule on a filter is marked F, a rule on a field such as Phase is marked U.
  EXPECT_NE(text.find("2=F\tAdvanced Filter"), std::string::npos);
  QuickRiskTemplate read;
  ASSERT_TRUE(ReadQuickRiskTemplate(text, nullptr, read));
  EXPECT_TRUE(read.overwrite);
  EXPECT_EQ(read.isSaved, 0);
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0], quickTemplate.rows[0]);
  EXPECT_EQ(read.rows[1], quickTemplate.rows[1]);
}

TEST(QuickRiskTemplateText, AFilterKeepsAllItsCriteriaAndOptions) {
  QuickRiskTemplate quickTemplate;
  QuickRiskFilterEntry entry;
  entry.filter.SetDescription("Site works");
  entry.filter.SetCaseSensitive(true);
  entry.local = true;
  // Twelve criteria carry the numbering into two digits, where an order by text would put 10
  // before 2.
  for (int c = 0; c < 12; ++c) {
    FilterCriterion& criterion = entry.filter.GetCriterion(entry.filter.AppendCriterion());
    criterion.Selection = "value " + std::to_string(c);
    criterion.Test = c % 6;
    criterion.Logic = c % 2;
    criterion.Position = c;
  }
  quickTemplate.filters.push_back(entry);
  QuickRiskTemplate read;
  ASSERT_TRUE(ReadQuickRiskTemplate(WriteQuickRiskTemplate(quickTemplate), nullptr, read));
  ASSERT_EQ(read.filters.size(), 1u);
  const CFilter& filter = read.filters[0].filter;
  EXPECT_EQ(filter.GetDescription(), "Site works");
  EXPECT_TRUE(filter.GetCaseSensitive());
  EXPECT_FALSE(filter.GetIgnoreFilter());
  EXPECT_TRUE(read.filters[0].local);
  ASSERT_EQ(filter.GetCriteriaCount(), 12);
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(filter.GetCriterion(c).Selection, "value " + std::to_string(c));
    EXPECT_EQ(filter.GetCriterion(c).Test, c % 6);
    EXPECT_EQ(filter.GetCriterion(c).Position, c);
    // The field name was not set above, so its default text has to survive the round trip.
    EXPECT_EQ(filter.GetCriterion(c).FieldName.ToText(), "^^   0^^");
  }
}

TEST(QuickRiskTemplateText, ATextThatIsNoTemplateChangesNothing) {
  QuickRiskTemplate kept;
  kept.rows.push_back(TemplateRow("Phase", "Design"));
  // Refused are an empty text, a title in the wrong letter case and a text with no title at all.
  for (const std::string& text : {std::string(), std::string("[DETAILS]\r\ntitle=quick risk template"),
                                 std::string("[ROWS]\r\ncount=3")}) {
    // Starts from a filled template each time, because a refused read has to leave the caller's
    // rows as they were.
    QuickRiskTemplate read = kept;
    EXPECT_FALSE(ReadQuickRiskTemplate(text, nullptr, read)) << text;
    EXPECT_EQ(read.rows.size(), 1u);
  }
}

TEST(QuickRiskTemplateText, AShortRowFillsOnlyItsFirstColumns) {
  QuickRiskTemplate read;
  ASSERT_TRUE(ReadQuickRiskTemplate(
      "[DETAILS]\r\ntitle=Quick Risk Template\r\n[ROWS]\r\ncount=2\r\n1=U\tPhase\t=\tBuild", nullptr, read));
  // The count decides the number of rows: it says 2 while one row line is given, so the second row
  // comes back empty.
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(read.rows[0][2], "Build");
  EXPECT_EQ(read.rows[0][4], "");
  EXPECT_EQ(read.rows[1][0], "");
  // Without a settings section isSaved reads as 1, whereas a written 0 is kept.
  EXPECT_EQ(read.isSaved, 1);
}

TEST(QuickRiskTemplateFile, ATemplateComesBackFromItsFile) {
  const TempDir temp;
  const std::filesystem::path& folder = temp.path();
  const std::string path = (folder / "Site.qrt").string();
  QuickRiskTemplate quickTemplate;
  // The two bytes are the letter ä in UTF-8. In the file the letter is the single byte E4, and
  // loading has to turn it back.
  quickTemplate.rows.push_back(TemplateRow("Phase", "Entwurf \xC3\xA4", "two\r\nlines"));
  const std::string text = WriteQuickRiskTemplate(quickTemplate);
  CFileException error;
  ASSERT_TRUE(SaveQuickRiskTemplateFile(path, text, error));
  {
    // Binary mode shows the bytes as stored, and the inner block closes the stream before the file
    // is loaded.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_NE(bytes.str().find("Entwurf \xE4"), std::string::npos);  // 8-bit code page
  }
  std::string loaded;
  ASSERT_TRUE(LoadQuickRiskTemplateFile(path, loaded, error));
  EXPECT_EQ(loaded, text);
  // A missing file is reported by the return value and by the cause in the error object, not by a
  // throw.
  EXPECT_FALSE(LoadQuickRiskTemplateFile((folder / "missing.qrt").string(), loaded, error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

}  // namespace
}  // namespace quel
