// The retrieval switches in the options file beside a view file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_config_dir.h"
#include "views/common/version7/retrieve_view_options.h"

namespace quel {
namespace {

TEST(RetrieveViewOptions, MissingOrNonNumericKeysKeepTheDefaults) {
  // The text mixes good lines with a value that is no number, an empty value, blanks round the
  // sign, a bare LF, an unknown key and a line without a sign. One bad line must not stop the
  // lines after it from being read.
  const RetrieveViewOptions read =
      RetrieveViewOptions::FromText("FILTER=0\r\nSORT=abc\r\nPERT=1\r\nTITLES=\r\nGRAPH = 1 \nUNKNOWN=5\r\nbroken line");
  EXPECT_EQ(read.Get("FILTER"), 0);
  // The value abc is no number, so SORT keeps its 1.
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
  // A reverse search from position 0 can match only at the start, so this checks what the text
  // begins with.
  EXPECT_EQ(text.rfind("COLUMNS=1\r\nFILTER=1\r\n", 0), 0U);
  std::size_t lines = 0;
  // The search goes on two characters past each find, so each CR LF is counted once. The 15 are
  // the twelve switches that are on and the three that are off in ExpectReaderDefaults.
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
  // The four cases are the whole truth table: the dialog stays away only for a hide value of 1
  // without the override.
  for (const Case c : {Case{0, false, true}, Case{0, true, true}, Case{1, false, false}, Case{1, true, true}}) {
    RetrieveViewOptions options;
    options.Set("HIDEDIALOG", c.hide);
    EXPECT_EQ(options.ShowDialog(c.overrideOption), c.shown) << c.hide << c.overrideOption;
  }
}

// The switches the version-7 view reader starts from.
void ExpectReaderDefaults(const RetrieveViewOptions& options) {
  // These defaults are not those of FromText: TIMESCALE starts at 1 here, while a choice read for
  // the dialog from a file without that key has 0.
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
  // The first four letters of the fifteen keys all differ, which this matching depends on:
  // COLUMNSXYZ still sets COLUMNS, but COL is too short to match. Unlike FromText, a key without a
  // sign gives 0. The NUL case passes its length of 16, since the literal would otherwise stop at
  // the NUL. In the last case 990 blanks, the line feed and eight letters end at byte 999, so the
  // line still counts.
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
  // An expected 1 in the table means the line was passed over, since the switches asked for there
  // start at 1.
  for (const auto& entry : cases)
    EXPECT_EQ(RetrieveViewOptions::ReaderOptionsOf(entry.text).Get(entry.key), entry.expected) << entry.what;
}

TEST(RetrieveViewOptionsFile, TheFileBesideIsTheFilesPathWithVroAppended) {
  TempDir folder;
  std::ofstream(folder.path() / "Bridge.pln.vro", std::ios::binary) << "timescale=0\r\nDeleteTextPics=1\r\n";
  // A decoy: if the extension were replaced instead of appended, this file would be read and
  // COLUMNS would be 0.
  std::ofstream(folder.path() / "Bridge.vro", std::ios::binary) << "COLUMNS=0\r\n";
  const RetrieveViewOptions read = RetrieveViewOptions::ReadBeside(folder.path() / "Bridge.pln");
  EXPECT_EQ(read.Get("TIMESCALE"), 0);
  EXPECT_EQ(read.Get("DELETETEXTPICS"), 1);
  EXPECT_EQ(read.Get("COLUMNS"), 1);
}

// The options file beside a view file, read by a retrieval and written
// back when the user answers the dialog.
class RetrieveViewChoiceTest : public ::testing::Test {
 protected:
  // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
  // before the next read. Binary mode keeps the CR LF pairs as given.
  void WriteOptions(const std::string& text) const { std::ofstream(file_, std::ios::binary) << text; }
  std::string ReadOptions() const {
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The dialog as a user answers it, counting its showings.
  RetrieveViewOptionsAsk Dialog(bool ok, int hide = -1) {
    // The FILTER value is noted before anything is changed, so it shows what the dialog was
    // offered. TIMESCALE, otherwise 0 in these tests, then marks choices that went through the
    // dialog. A hide of -1 leaves HIDEDIALOG alone, and a false result is a cancel.
    return [this, ok, hide](RetrieveViewOptions& options) {
      ++shown_;
      seenFilter_ = options.Get("FILTER");
      options.Set("TIMESCALE", 1);
      if (hide >= 0) options.Set("HIDEDIALOG", hide);
      return ok;
    };
  }

  TempDir dir_;
  // Built from the folder above, which therefore has to be declared first.
  std::filesystem::path file_ = dir_.path() / "costs.opt";
  int shown_ = 0;
  // Stays -1 until a dialog has been shown.
  int seenFilter_ = -1;
};

TEST_F(RetrieveViewChoiceTest, AHiddenDialogTakesTheStoredChoiceUnlessTheOverrideIsSet) {
  struct Case {
    bool overrideOption;
    int shown;
    int timescale;
  };
  for (const Case c : {Case{false, 0, 0}, Case{true, 1, 1}}) {
    // Written anew for each case, because a dialog answered with OK writes the file back.
    WriteOptions("HIDEDIALOG=1\r\nFILTER=0\r\n");
    shown_ = 0;
    const RetrieveViewChoice choice = ChooseRetrieveViewOptions(file_, c.overrideOption, Dialog(true));
    EXPECT_TRUE(choice.retrieve);
    EXPECT_EQ(shown_, c.shown) << c.overrideOption;
    EXPECT_EQ(choice.options.Get("FILTER"), 0);
    EXPECT_EQ(choice.options.Get("TIMESCALE"), c.timescale);
  }
}

TEST_F(RetrieveViewChoiceTest, OkWithTheHideBoxWritesAllFifteenLinesAndTheNextRetrievalAsksNothing) {
  WriteOptions("FILTER=0\r\nSORT=abc\r\n");
  const RetrieveViewChoice choice = ChooseRetrieveViewOptions(file_, false, Dialog(true, 1));
  EXPECT_TRUE(choice.retrieve);
  EXPECT_EQ(seenFilter_, 0);
  EXPECT_EQ(choice.error, "");
  const std::string written = ReadOptions();
  EXPECT_EQ(written, choice.options.ToText());
  EXPECT_NE(written.find("HIDEDIALOG=1\r\n"), std::string::npos);
  // SORT=abc is not kept as it stood: the file is rewritten from the values as read.
  EXPECT_NE(written.find("SORT=1\r\n"), std::string::npos);  // the default for a broken value

  shown_ = 0;
  const RetrieveViewChoice again = ChooseRetrieveViewOptions(file_, false, Dialog(true));
  EXPECT_EQ(shown_, 0);
  // The dialog did not run this time, so the 1 can only come from the file written by the first
  // choice.
  EXPECT_EQ(again.options.Get("TIMESCALE"), 1);
}

TEST_F(RetrieveViewChoiceTest, CancelGivesUpAndWritesNothingAndAMissingFileGivesTheDefaults) {
  const RetrieveViewChoice cancelled = ChooseRetrieveViewOptions(file_, false, Dialog(false));
  EXPECT_FALSE(cancelled.retrieve);
  // With no file the dialog was offered FILTER at its default of 1.
  EXPECT_EQ(seenFilter_, 1);
  EXPECT_FALSE(std::filesystem::exists(file_));

  // A folder where the file should be: the choice still goes, with the reason.
  const std::filesystem::path folder = dir_.path() / "taken";
  // A file cannot be opened for writing where a folder has the same name, which makes the write
  // fail on any platform.
  std::filesystem::create_directory(folder);
  const RetrieveViewChoice unwritable = ChooseRetrieveViewOptions(folder, false, Dialog(true));
  EXPECT_TRUE(unwritable.retrieve);
  EXPECT_FALSE(unwritable.error.empty());
}


}  // namespace
}  // namespace quel
