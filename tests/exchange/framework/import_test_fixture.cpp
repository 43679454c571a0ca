/*
 * Writes and reads test files byte for byte and appends tasks to a plan, for the import tests to
 * build their input and look at results.
 */
#include "tests/exchange/framework/import_test_fixture.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "model/records/plan_records.h"

namespace quel {

std::filesystem::path ImportTestContext::WriteFile(const std::string& name, const std::string& content) {
  const std::filesystem::path file = files_.path() / name;
  // The unnamed stream closes at the end of this statement, so writing has ended before the path
  // is returned.
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

std::string ReadImportTestFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int AppendImportTestTask(CBrenmoDoc& plan, const std::string& id, std::int32_t type) {
  CTask task = plan.GetRecords().GetDefaultTask();
  task.ID = id;
  task.TaskType = type;
  EXPECT_TRUE(plan.AppendTask(task, false));
  return plan.GetTaskCount() - 1;
}

}  // namespace quel
