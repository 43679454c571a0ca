// The desktop shell starts our programs with their argument whole and in
// the working folder asked for, without a command shell.
#include "platform/ui/qt_shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>


namespace quel {
namespace {

TEST(QtShell, StartsAProgramWithItsArgumentWholeInTheWorkingFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel_qt_shell_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  QtShell shell;
  // A shell would split the argument and expand the '$'; a direct start keeps it.
  ASSERT_TRUE(shell.StartProgram("/usr/bin/touch", "a b $HOME", folder));
  const std::filesystem::path expected = folder / "a b $HOME";
  for (int i = 0; i < 200 && !std::filesystem::exists(expected); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(expected));
  std::filesystem::remove_all(folder);
}

TEST(QtShell, AMissingProgramIsReportedAsNotStarted) {
  QtShell shell;
  EXPECT_FALSE(shell.StartProgram("/nonexistent/program", "", std::filesystem::temp_directory_path()));
}

// Sets the variables for the object's life and puts back what they were.
class ScopedShellVariables {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedShellVariables() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->had)
        ::setenv(it->name, it->value.c_str(), 1);
      else
        ::unsetenv(it->name);
    }
  }

 private:
  struct Saved {
    const char* name;
    bool had;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// Without the desktop's opener or associations a guide page goes to the
// user's browser, which gets the page as its argument.
TEST(QtShell, AWebPageWithoutTheDesktopsAssociationsOpensInTheUsersBrowser) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quel_qt_shell_browser_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "bin");
  const std::filesystem::path browser = folder / "bin" / "mybrowser";
  const std::filesystem::path marker = folder / "opened.txt";
  std::ofstream(browser) << "#!/bin/sh\necho \"$1\" > '" << marker.string() << "'\n";
  std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
  {
    ScopedShellVariables variables;
    variables.Set("PATH", (folder / "bin").string());
    variables.Set("BROWSER", "mybrowser");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"})
      variables.Set(name, (folder / "empty").string());
    QtShell shell;
    ASSERT_TRUE(shell.OpenWebPage(folder / "index.html"));
    variables.Set("BROWSER", "");
    EXPECT_FALSE(shell.OpenWebPage(folder / "index.html"));
  }
  for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ifstream in(marker);
  std::string opened;
  std::getline(in, opened);
  EXPECT_EQ(opened, (folder / "index.html").string());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quel
