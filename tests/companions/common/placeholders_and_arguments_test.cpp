// Placeholders filled in order, and the argument lists companions start
// one another with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "companions/common/argument_lists.h"
#include "companions/common/placeholders.h"

namespace quel {
namespace {

// Checks two small sets of text helpers by value, with no fixture or shared state.
// FillPlaceholders puts a list of values into a text, and the argument helpers turn a command text
// into an argument list and join argv back into one text.
TEST(Placeholders, FilledInTurnFromTheStart) {
  EXPECT_EQ(FillPlaceholders("The batch input file has been saved at %x.txt", {"C:\\DATA\\ABCD"}),
            "The batch input file has been saved at C:\\DATA\\ABCD.txt");
  // Placeholders left over stay as written, surplus values are dropped.
  EXPECT_EQ(FillPlaceholders("%x of %x", {"1"}), "1 of %x");
  EXPECT_EQ(FillPlaceholders("%x", {"a", "b"}), "a");
  EXPECT_EQ(FillPlaceholders("%X and %x", {"v"}), "%X and v");
  // A value holding "%x" takes the next value.
  EXPECT_EQ(FillPlaceholders("[%x] %x", {"%x!", "b", "c"}), "[b!] c");
}

TEST(ArgumentLists, OneArgumentOutAndOneBlankIn) {
  EXPECT_EQ(ArgumentsForCommandText("/r/Open risks.xrb;1;Title"),
            (std::vector<std::string>{"/r/Open risks.xrb;1;Title"}));
  EXPECT_TRUE(ArgumentsForCommandText("").empty());
  const char* argv[] = {"ReportDesigner", "/r/Open", "risks.xrb;1", ""};
  EXPECT_EQ(CommandTextOfArguments(3, argv), "/r/Open risks.xrb;1");
  // The empty fourth argument still brings its joining blank.
  EXPECT_EQ(CommandTextOfArguments(4, argv), "/r/Open risks.xrb;1 ");
  EXPECT_EQ(CommandTextOfArguments(1, argv), "");
  EXPECT_EQ(CompanionExecutable("/opt/q", "ReportBrowser.exe"), std::filesystem::path("/opt/q/ReportBrowser"));
  EXPECT_EQ(CompanionExecutable("/opt/q", "ReportBrowser.EXE"), std::filesystem::path("/opt/q/ReportBrowser"));
  EXPECT_EQ(CompanionExecutable("/opt/q", "Organizer"), std::filesystem::path("/opt/q/Organizer"));
  // A name that is nothing but the suffix keeps it.
  EXPECT_EQ(CompanionExecutable("/opt/q", ".exe"), std::filesystem::path("/opt/q/.exe"));
}

}  // namespace
}  // namespace quel
