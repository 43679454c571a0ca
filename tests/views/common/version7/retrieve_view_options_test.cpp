// The retrieval switches in the options file beside a view file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_config_dir.h"
#include "views/common/version7/retrieve_view_options.h"

namespace quel {
namespace {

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
  EXPECT_EQ(RetrieveViewOptions::FromText("").ToText(), RetrieveViewOptions().ToText());
}

TEST(RetrieveViewOptions, AllFifteenLinesAreWrittenWithCrLfAndReadBack) {
  RetrieveViewOptions options;
  options.Set("HIDEDIALOG", 1);
  options.Set("OUTLINECOLS", 1);
  const std::string text = options.ToText();
  EXPECT_EQ(text.rfind("COLUMNS=1\r\nFILTER=1\r\n", 0), 0U);
  std::size_t lines = 0;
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
  for (const Case c : {Case{0, false, true}, Case{0, true, true}, Case{1, false, false}, Case{1, true, true}}) {
    RetrieveViewOptions options;
    options.Set("HIDEDIALOG", c.hide);
    EXPECT_EQ(options.ShowDialog(c.overrideOption), c.shown) << c.hide << c.overrideOption;
  }
}

// The switches the version-7 view reader starts from.
void ExpectReaderDefaults(const RetrieveViewOptions& options) {
  for (const char* on : {"COLUMNS", "FILTER", "SORT", "TITLES", "BARSTYLES", "DEFAULTSTYLES", "CUSTOMBARS",
                         "TIMESCALE", "OUTLINECOLS", "TEXTPICS", "GRAPH", "PERT"})
    EXPECT_EQ(options.Get(on), 1) << on;
  for (const char* off : {"DELETETEXTPICS", "HIDEDIALOG", "WINSIZEPOS"}) EXPECT_EQ(options.Get(off), 0) << off;
}

TEST(RetrieveViewOptionsFile, WithoutAFileBesideTheReaderTakesEverythingAndDeletesNothing) {
  TempDir folder;
  ExpectReaderDefaults(RetrieveViewOptions::ReadBeside(folder.path() / "Bridge.pln"));
  ExpectReaderDefaults(RetrieveViewOptions::ReaderOptionsOf(""));
}

TEST(RetrieveViewOptionsFile, LinesAreMatchedOnTheirFirstFourLettersInAnyCase) {
  const struct {
    const char* what;
    std::string text;
    const char* key;
    int expected;
  } cases[] = {
      {"lower case", "textpics=0", "TEXTPICS", 0},
      {"blanks round the sign", "COLUMNS = 0", "COLUMNS", 0},
      {"a longer key", "COLUMNSXYZ=0", "COLUMNS", 0},
      {"too short a key", "COL=0", "COLUMNS", 1},
      {"no equals sign", "FILTER", "FILTER", 0},
      {"a sign and trailing text", "DELETETEXTPICS= +7 px", "DELETETEXTPICS", 7},
      {"a later line wins", "SORT=0\r\nSORT=3", "SORT", 3},
      {"CR LF lines", "GRAPH=1\r\nPERT=0\r\n", "PERT", 0},
      {"after a NUL", std::string("GRAPH=1\r\n\0PERT=0", 16), "PERT", 1},
      {"past byte 1000", std::string(1000, ' ') + "\nTITLES=0", "TITLES", 1},
      {"just inside byte 1000", std::string(990, ' ') + "\nTITLES=0", "TITLES", 0},
  };
  for (const auto& entry : cases)
    EXPECT_EQ(RetrieveViewOptions::ReaderOptionsOf(entry.text).Get(entry.key), entry.expected) << entry.what;
}

TEST(RetrieveViewOptionsFile, TheFileBesideIsTheFilesPathWithVroAppended) {
  TempDir folder;
  std::ofstream(folder.path() / "Bridge.pln.vro", std::ios::binary) << "timescale=0\r\nDeleteTextPics=1\r\n";
  std::ofstream(folder.path() / "Bridge.vro", std::ios::binary) << "COLUMNS=0\r\n";
  const RetrieveViewOptions read = RetrieveViewOptions::ReadBeside(folder.path() / "Bridge.pln");
  EXPECT_EQ(read.Get("TIMESCALE"), 0);
  EXPECT_EQ(read.Get("DELETETEXTPICS"), 1);
  EXPECT_EQ(read.Get("COLUMNS"), 1);
}

}  // namespace
}  // namespace quel
