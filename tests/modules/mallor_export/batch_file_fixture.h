#pragma once
// A batch writer on a file of its own folder; Lines() closes the file and
// reads it back as the older planner would: CR LF lines of code page 1252.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/dates/ole_date_time.h"
#include "modules/mallor_export/batch/batch_operations.h"

namespace quel::mallor::testing {

inline double BatchTestDate(int year, int month, int day, int hour = 0, int minute = 0) {
  return OleDateTime(year, month, day, hour, minute).GetValue();
}

class BatchFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("mallor_batch_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "ABCD.txt").string();
    writer_.SetProjectName("ABCD");
    writer_.SetUserName("PLANNER");
    writer_.CreateTextFile(path_);
  }
  void TearDown() override {
    writer_.AbandonTextFile();
    std::filesystem::remove_all(folder_);
  }

  std::string Bytes() {
    writer_.CloseTextFile();
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The lines without their CR LF endings; a line without CR LF fails.
  std::vector<std::string> Lines() {
    const std::string bytes = Bytes();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
      const std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) {
        ADD_FAILURE() << "a line without CR LF: " << bytes.substr(start);
        break;
      }
      lines.push_back(bytes.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }
  std::string OnlyLine() {
    const auto lines = Lines();
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? std::string() : lines.front();
  }

  std::filesystem::path folder_;
  std::string path_;
  BatchOperations writer_;
};

}  // namespace quel::mallor::testing
