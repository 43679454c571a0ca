// The linker's helpers: fields of a delimited text, the file check with its
// message, and the open dialog's answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "modules/common/module_host.h"
#include "modules/user_field_linker/link_tool_box.h"
#include "tests/support/scripted_prompt.h"

namespace quel::userfields {
namespace {

// The linker's free functions are tested without a window. Where they need the user, a local
// ModuleHost supplies a scripted prompt or a file chooser, and SetModuleHost makes it current.
// Each such test sets the host back to nullptr before its local objects go out of scope, or the
// module would keep a dangling pointer.
TEST(LinkToolBox, FieldsAreCountedFromOneAndEmptyPastTheEnd) {
  struct Case {
    const char* text;
    int number;
    const char* field;
  };
  // An empty field between two delimiters still counts, so in "a##c" field 2 is empty and "c" is
  // field 3. Zero, negative numbers and numbers past the end give an empty text.
  const Case cases[] = {{"a#b#c", 2, "b"}, {"a#b#c", 3, "c"}, {"a#b#c", 4, ""}, {"a", 0, ""},
                        {"a##c", 2, ""},   {"a##c", 3, "c"},  {"a", 1, "a"},    {"a#b", -1, ""}};
  for (const Case& c : cases) EXPECT_EQ(LinkField(c.text, c.number, "#"), c.field) << c.text << " " << c.number;
  // The delimiter is matched by case: the capital X does not split, so the fields are "aXb" and
  // "c".
  EXPECT_EQ(LinkField("aXbxc", 2, "x"), "c");
}

TEST(LinkToolBox, AMissingFileIsToldWhenAskedAndAFolderCountsAsMissing) {
  ScriptedPrompt prompt;
  ModuleHost host;
  host.prompt = &prompt;
  SetModuleHost(&host);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel_link_tool_box";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "links.xlsx") << "x";
  EXPECT_FALSE(LinkFileExists("", false));
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_FALSE(LinkFileExists("", true));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "The file '' does not exist.");
  EXPECT_EQ(prompt.Shown()[0].caption, "Link User Fields");
  EXPECT_TRUE(LinkFileExists((folder / "links.xlsx").string(), true));
  // A pattern counts as existing when a file matches it, here links.xlsx.
  EXPECT_TRUE(LinkFileExists((folder / "*.xlsx").string(), true));
  EXPECT_FALSE(LinkFileExists(folder.string(), false));
  // Still the one message from the missing file; found files and silent checks add none.
  EXPECT_EQ(prompt.Shown().size(), 1u);
  SetModuleHost(nullptr);
  std::filesystem::remove_all(folder);
}

TEST(LinkToolBox, TheDialogsAnswerIsTrimmedAndItsFilterDefaultsToAllFiles) {
  ModuleHost host;
  ModuleFileRequest asked;
  std::string inFolder;
  host.chooseFileIn = [&](const ModuleFileRequest& request, const std::string& folder, bool) {
    asked = request;
    inFolder = folder;
    // The length 18 covers two blanks, the 15 characters of the path and the null character, which
    // a plain literal would lose. Blanks and null must both be trimmed away.
    return std::string("  /tmp/links.xlsx\0", 18) + " ";
  };
  SetModuleHost(&host);
  EXPECT_EQ(ShowLinkFileDialog("Import Link User Fields", "/opt/Modules", "", "*.xls", ""), "/tmp/links.xlsx");
  EXPECT_EQ(asked.title, "Import Link User Fields");
  // Without a filter name the given "*.xls" is dropped too, and name and pattern both fall back to
  // all files.
  EXPECT_EQ(asked.filterName, "All Files (*.*)");
  EXPECT_EQ(asked.pattern, "*.*");
  EXPECT_EQ(inFolder, "/opt/Modules");
  ShowLinkFileDialog("t", "", "xls (*.xls;*.xlsx)", "*.xls;*.xlsx", "");
  EXPECT_EQ(asked.pattern, "*.xls;*.xlsx");
  host.chooseFileIn = [](const ModuleFileRequest&, const std::string&, bool) { return std::string(); };
  EXPECT_EQ(ShowLinkFileDialog("t", "", "", "", ""), "");
  SetModuleHost(nullptr);
}

}  // namespace
}  // namespace quel::userfields
