/*
 * Checks texts looked up by number, the overlay file that replaces some of them, and the
 * placeholder check. An overlay line holds a number, a tab and a text; once loaded, it changes
 * what LoadResString returns until ClearStringOverlay brings the built-in texts back.
 */
#include "core/resource_strings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/text/printf_placeholders.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

TEST(LoadResString, GivesTheTextOrNothing) {
  EXPECT_EQ(LoadResString(8700), "** Unknown Field **");
  EXPECT_EQ(LoadResString(8693), "User Text %d");
  EXPECT_EQ(LoadResString(3), "");
  EXPECT_EQ(LoadResString(65535), "");
}

class StringOverlay : public ::testing::Test {
 protected:
  // A loaded overlay outlives the test that loaded it, so leaving it in place would change the
  // texts later tests get.
  void TearDown() override { ClearStringOverlay(); }
  std::filesystem::path Write(const std::string& content) {
    const auto file = dir_.path() / "lang.tsv";
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
  TempDir dir_;
};

TEST_F(StringOverlay, ReplacesTextsWithTheSamePlaceholders) {
  std::string error;
  // In the file the second text holds a backslash and a t, which the loader turns into a tab. 8438
  // is not listed and keeps its built-in text.
  ASSERT_TRUE(LoadStringOverlay(Write("8693\tBenutzertext %d\n8700\tUnbekannt\\tFeld\n"), error)) << error;
  EXPECT_EQ(LoadResString(8693), "Benutzertext %d");
  EXPECT_EQ(LoadResString(8700), "Unbekannt\tFeld");
  EXPECT_EQ(LoadResString(8438), "Unknown");
  ClearStringOverlay();
  EXPECT_EQ(LoadResString(8693), "User Text %d");
}

TEST_F(StringOverlay, PlainTextsKeepTheirPercentSignsAndNeedNoPlaceholders) {
  EXPECT_EQ(LoadResString(7009), "Percent Complete#%#Complete");
  std::string error;
  // The p after the number marks a plain text, whose percent signs are not checked as
  // placeholders.
  ASSERT_TRUE(LoadStringOverlay(Write("7009p\tFertig in %#%#Fertig\n"), error)) << error;
  EXPECT_EQ(LoadResString(7009), "Fertig in %#%#Fertig");
}

TEST_F(StringOverlay, RefusesABrokenFileAndKeepsThePreviousTexts) {
  std::string error;
  ASSERT_TRUE(LoadStringOverlay(Write("8700\tfirst\n"), error));
  const char* broken[] = {"8693\tText %s\n", "8693\tText %d %d\n", "abc\ttext\n", "8693 no tab\n", "8700\tbad \\q\n",
                          "70000\tx\n"};
  for (const char* content : broken) {
    EXPECT_FALSE(LoadStringOverlay(Write(content), error)) << content;
    EXPECT_NE(error.find("lang.tsv, line 1"), std::string::npos) << error;
    EXPECT_EQ(LoadResString(8700), "first");
  }
  EXPECT_FALSE(LoadStringOverlay(dir_.path() / "missing.tsv", error));
}

TEST(PrintfPlaceholders, AcceptOnlyWellFormedPlaceholders) {
  std::string signature;
  EXPECT_TRUE(CheckPrintfPlaceholders("%s %s (%.3d%%)", nullptr, &signature));
  // One letter for each value taken: the two %s give ss, %.3d gives i, and %% takes no value.
  EXPECT_EQ(signature, "ssi");
  EXPECT_TRUE(CheckPrintfPlaceholders("%-10.2f %I64d %ld %c", nullptr, &signature));
  EXPECT_EQ(signature, "fiic");
  std::string error;
  EXPECT_FALSE(CheckPrintfPlaceholders("50%! done", &error));
  // The offset is that of the percent sign, which follows the 5 and the 0.
  EXPECT_NE(error.find("offset 2"), std::string::npos);
  EXPECT_FALSE(CheckPrintfPlaceholders("trailing %", &error));
  EXPECT_FALSE(CheckPrintfPlaceholders("%*d", &error));
}

}  // namespace

}  // namespace quel
