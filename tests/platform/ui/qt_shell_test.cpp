// The desktop shell starts our programs with their argument whole and in
// the working folder asked for, without a command shell.
#include "platform/ui/qt_shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>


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

}  // namespace
}  // namespace quel
