// The retrieval switches in the options file beside a view file.
#include <gtest/gtest.h>

#include <string>

#include "views/common/retrieve_view_options.h"

namespace quel {
namespace {

// The text mixes good, malformed and unknown lines. SORT has a value that is not a number and is
// expected at 1, COLUMNS is absent and also 1, while HIDEDIALOG is absent and 0, so the defaults
// differ by key. GRAPH has blanks round its parts and ends in a bare line feed.
TEST(RetrieveViewOptions, MissingOrNonNumericKeysKeepTheDefaults) {
  const RetrieveViewOptions read =
      RetrieveViewOptions::FromText("FILTER=0\r\nSORT=abc\r\nPERT=1\r\nTITLES=\r\nGRAPH = 1 \nUNKNOWN=5\r\nbroken line");
  EXPECT_EQ(read.Get("FILTER"), 0);
  EXPECT_EQ(read.Get("SORT"), 1);
  EXPECT_EQ(read.Get("PERT"), 1);
  EXPECT_EQ(read.Get("TITLES"), 0);
  EXPECT_EQ(read.Get("GRAPH"), 1);
  EXPECT_EQ(read.Get("COLUMNS"), 1);
  EXPECT_EQ(read.Get("HIDEDIALOG"), 0);
  // Comparing the written text checks all the keys at once.
  EXPECT_EQ(RetrieveViewOptions::FromText("").ToText(), RetrieveViewOptions().ToText());
}

TEST(RetrieveViewOptions, AllFifteenLinesAreWrittenWithCrLfAndReadBack) {
  RetrieveViewOptions options;
  options.Set("HIDEDIALOG", 1);
  options.Set("OUTLINECOLS", 1);
  const std::string text = options.ToText();
  // With a start position of 0, rfind matches only at the very beginning, so this is a prefix test
  // that also fixes the order of the first two keys.
  EXPECT_EQ(text.rfind("COLUMNS=1\r\nFILTER=1\r\n", 0), 0U);
  std::size_t lines = 0;
  // The search resumes two characters on, past the pair just found, so each line end counts once.
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  EXPECT_EQ(lines, 15U);
  EXPECT_NE(text.find("HIDEDIALOG=1\r\n"), std::string::npos);
  EXPECT_EQ(RetrieveViewOptions::FromText(text).ToText(), text);
}

TEST(RetrieveViewOptions, AHiddenDialogShowsOnlyWithTheOverride) {
  struct Case {
    int hide;
    bool overrideOption;
    bool shown;
  };
  // Of the four combinations only a set HIDEDIALOG without the override hides the dialog.
  for (const Case c : {Case{0, false, true}, Case{0, true, true}, Case{1, false, false}, Case{1, true, true}}) {
    RetrieveViewOptions options;
    options.Set("HIDEDIALOG", c.hide);
    EXPECT_EQ(options.ShowDialog(c.overrideOption), c.shown) << c.hide << c.overrideOption;
  }
}

}  // namespace
}  // namespace quel
