// The designer's tool box: paths with either separator, file tests, the
// dialog's results, fields and the conversions of stored texts.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <string>

#include "companions/common/tool_box.h"
#include "platform/file_dialog_system.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// Checks the tool box's path, file, dialog, field and conversion helpers against literal cases and
// a temporary folder. For the dialog tests this class takes the place of the real one: Choose and
// Cancel queue answers, Run records the request and uses up one answer per call, and FileDialog
// turns that answer into the text the test compares.
class ScriptedToolBoxDialogs final : public IFileDialogSystem {
 public:
  void Choose(std::string path) { answers_.push_back(std::move(path)); }
  void Cancel() { answers_.push_back(std::nullopt); }
  FileDialogAnswer Run(const FileDialogRequest& request) override {
    asked.push_back(request);
    FileDialogAnswer answer;
    // A cancel is queued as an empty optional, so there are two things to test. A queue that has
    // run out answers like a cancel.
    if (!answers_.empty() && answers_.front()) {
      answer.accepted = true;
      answer.paths = {*answers_.front()};
    }
    // Cancels are taken off too, which keeps answers and calls in step.
    if (!answers_.empty()) answers_.pop_front();
    return answer;
  }
  std::vector<FileDialogRequest> asked;

 private:
  std::deque<std::optional<std::string>> answers_;
};

// The last separator of either kind ends the folder, which keeps it, and the last dot after that
// starts the extension. So "a.b.xrb" gives "a.b", and the dot in "C:\\R.d/Summary" is left alone.
TEST(ToolBox, PathParts) {
  const struct {
    const char* path;
    const char* title;
    const char* titleWithExtension;
    const char* folder;
  } cases[] = {
      {"/r/Open risks.xrb", "Open risks", "Open risks.xrb", "/r/"},
      {"C:\\R\\Open risks.xrb", "Open risks", "Open risks.xrb", "C:\\R\\"},
      {"a.b.xrb", "a.b", "a.b.xrb", ""},
      {"C:\\R.d/Summary", "Summary", "Summary", "C:\\R.d/"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileTitle(c.path), c.title) << c.path;
    EXPECT_EQ(FileTitle(c.path, true), c.titleWithExtension) << c.path;
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
  }
}

TEST(ToolBox, FilesAndFolders) {
  TempDir dir;
  std::ofstream(dir.path() / "Report.xsl") << "x";
  std::ofstream(dir.path() / ".hidden") << "x";
  fs::create_directory(dir.path() / "Sub");
  const std::string root = dir.path().string();
  EXPECT_TRUE(FileExists(root + "/Report.xsl"));
  EXPECT_TRUE(FileExists(root + "\\Report.xsl"));
  EXPECT_TRUE(FileExists(root + "/*.xsl"));
  EXPECT_FALSE(FileExists(root + "/*.xrb"));
  // Names with a leading dot count as not existing, and so do folders.
  EXPECT_FALSE(FileExists(root + "/.hidden"));
  EXPECT_FALSE(FileExists(root + "/Sub"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(FolderExists(root + "/Sub"));
  // A plain file passes as well, so a true result doesn't prove that the path is a folder.
  EXPECT_TRUE(FolderExists(root + "/Report.xsl"));
  EXPECT_FALSE(FolderExists(root + "/None"));
  EXPECT_FALSE(FolderExists(""));

  ScriptedPrompt prompt;
  // A prompt alone shows nothing; the flag has to ask for the message.
  EXPECT_FALSE(FileExists(root + "/None.xsl", false, &prompt, "Report Designer"));
  EXPECT_TRUE(prompt.Shown().empty());
  EXPECT_FALSE(FileExists(root + "/None.xsl", true, &prompt, "Report Designer"));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_EQ(prompt.Shown()[0].text, "The file '" + root + "/None.xsl' does not exist.");
  EXPECT_EQ(prompt.Shown()[0].caption, "Report Designer");
}

TEST(ToolBox, FileDialogResults) {
  ScriptedToolBoxDialogs dialogs;
  dialogs.Cancel();
  // A cancelled save gives the bare extension and not an empty text, so callers have to compare
  // with that.
  EXPECT_EQ(FileDialog(dialogs, "Save New Report", "/r", ".xrb", "*.xrb", "", true), ".xrb");
  dialogs.Choose("/r/A.XRB");
  // The extension is compared with regard to case, so "A.XRB" gets a second one.
  EXPECT_EQ(FileDialog(dialogs, "Save New Report", "/r", ".xrb", "*.xrb", "", true), "/r/A.XRB.xrb");
  dialogs.Choose("  /r/a.xrb ");
  // Blanks are trimmed first; otherwise the one at the end would hide the extension.
  EXPECT_EQ(FileDialog(dialogs, "Save New Report", "/r", ".xrb", "*.xrb", "", true), "/r/a.xrb");
  dialogs.Cancel();
  EXPECT_EQ(FileDialog(dialogs, "Load StyleSheet", "/r", "*.xsl", "*.xsl", "", false), "");
  // A path of 301 characters is too long and is treated like a cancel.
  dialogs.Choose("/" + std::string(300, 'n'));
  EXPECT_EQ(FileDialog(dialogs, "Load StyleSheet", "/r", "", "", "", false), "");
  ASSERT_EQ(dialogs.asked.size(), 5u);
  EXPECT_TRUE(dialogs.asked[0].save);
  EXPECT_EQ(dialogs.asked[0].filter, ".xrb|*.xrb||");
  EXPECT_EQ(dialogs.asked[0].title, "Save New Report");
  EXPECT_EQ(dialogs.asked[0].initialFolder, "/r");
  EXPECT_FALSE(dialogs.asked[3].save);
  EXPECT_EQ(dialogs.asked[4].filter, "All Files (*.*)|*.*||");
}

TEST(ToolBox, FieldsAndConversions) {
  // Fields count from 1, and a number outside the text gives an empty field.
  EXPECT_EQ(GetField("x;y;z", 3, ";"), "z");
  EXPECT_EQ(GetField("x;y", 3, ";"), "");
  EXPECT_EQ(GetField("x;y", 0, ";"), "");
  EXPECT_EQ(GetField("Arial,10,1", 2, ","), "10");
  EXPECT_EQ(GetField("a::b", 2, "::"), "b");
  EXPECT_EQ(CountFields("x;y", ";"), 2);
  EXPECT_EQ(CountFields("", ";"), 1);
  EXPECT_EQ(CountFields(";;", ";"), 3);
  // Each search starts one character past the last find.
  EXPECT_EQ(CountFields("aaa", "aa"), 3);

  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. 1e12 doesn't fit the whole
  // number and gives 0, yet it is still true.
  const struct {
    const char* text;
    bool boolean;
    int whole;
  } cases[] = {
      {"", false, 0},     {"True", true, 0},  {"fALSE", false, 0}, {"0", false, 0},  {"2", true, 2},
      {"3.5", true, 4},   {"2.5", true, 2},   {"-2.5", true, -2},  {"abc", false, 0}, {" 7 ", true, 7},
      {"1e12", true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToBool(c.text), c.boolean) << c.text;
    EXPECT_EQ(ToLong(c.text), c.whole) << c.text;
  }
}

}  // namespace
}  // namespace quel
