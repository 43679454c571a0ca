// The register modules' toolbox: message templates, the file check and the
// readings of cell texts.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "modules/common/register_toolbox.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Pins the small helpers the register modules share, each by a table or a list of direct calls.
// Filling a template is a single pass from left to right, while the conversions either return a
// value or throw, so callers can tell a bad text from a zero. The file check needs a prompt only
// when it is asked to report.
TEST(RegisterToolbox, ReplaceParamsFillsTheTemplatesOwnMarkersInOrder) {
  // Spare markers stay as they are when the values run out. A marker inside an inserted value is
  // not filled: "A%xB" keeps its own, and "C" goes to the template's second one.
  const struct {
    const char* templateText;
    std::vector<std::string> values;
    const char* expected;
  } cases[] = {
      {"(%x) Exporting Quantitative Risk - %x (%x of %x)", {"3", "R1", "2", "10"},
       "(3) Exporting Quantitative Risk - R1 (2 of 10)"},
      {"%x of %x", {"1"}, "1 of %x"},
      {"%x and %x", {"A%xB", "C"}, "A%xB and C"},
      {"none", {"x"}, "none"},
      {"%x", {}, "%x"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceParams(c.templateText, c.values), c.expected) << c.templateText;
}

// Whole numbers round halves to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. For flags a
// nonzero number such as "-1" is true.
TEST(RegisterToolbox, NumbersAndFlagsOfTexts) {
  EXPECT_EQ(StrToLong("2.5"), 2);
  EXPECT_EQ(StrToLong("3.5"), 4);
  EXPECT_EQ(StrToLong(""), 0);
  EXPECT_EQ(StrToDouble(""), 0.0);
  EXPECT_EQ(StrToDouble("12.25"), 12.25);
  EXPECT_TRUE(StrToBool("true"));
  EXPECT_TRUE(StrToBool("TRUE"));
  EXPECT_TRUE(StrToBool("-1"));
  EXPECT_FALSE(StrToBool("0"));
  EXPECT_FALSE(StrToBool("False"));
  EXPECT_FALSE(StrToBool(""));
  // Texts that are no numbers are errors for the caller, never a silent 0.
  EXPECT_THROW(StrToDouble("abc"), std::invalid_argument);
  EXPECT_THROW(StrToBool("maybe"), std::invalid_argument);
  // 1e12 is a readable number that is too large for the result, hence a different exception from
  // the one for "abc".
  EXPECT_THROW(StrToLong("1e12"), std::out_of_range);
}

// The flag decides whether a failure is reported: the folder is refused silently with false, the
// empty path gives one message with true.
TEST(RegisterToolbox, FileExistsTellsAMissingFileAndRefusesFolders) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "register.xlsx";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // checked.
  std::ofstream(file) << "x";
  ScriptedPrompt prompt;
  EXPECT_TRUE(RegisterFileExists(file.string(), true, &prompt, "RegisterImport"));
  EXPECT_FALSE(RegisterFileExists(dir.path().string(), false, &prompt, "RegisterImport"));
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_FALSE(RegisterFileExists("", true, &prompt, "RegisterImport"));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "The file '' does not exist.");
  EXPECT_EQ(prompt.Shown()[0].icon, PromptIcon::None);
}

}  // namespace
}  // namespace quel
