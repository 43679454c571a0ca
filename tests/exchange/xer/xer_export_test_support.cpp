/*
 * Drives the XER writer on a small plan and turns the written file back into rows keyed by column
 * name, so that a test can check a value without knowing its position. The fixture fixes the clock
 * before it makes the plan, tests then add tasks and parents, and writing comes last. Reading back
 * goes line by line: a table line sets the current table, a field line its column names, and each
 * record line is stored under both.
 */
#include "tests/exchange/xer/xer_export_test_support.h"

#include <gtest/gtest.h>

#include <ctime>

#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/xer_table_access.h"

namespace quel {

// An absent table gives a shared empty list, so the returned reference stays valid and callers can
// loop without a check.
const std::vector<XerRow>& XerFileTables::Rows(const std::string& table) const {
  static const std::vector<XerRow> none;
  const auto found = rows.find(table);
  return found == rows.end() ? none : found->second;
}

XerFileTables ReadXerTables(const std::filesystem::path& file) {
  XerFileTables tables;
  const std::string bytes = ReadImportTestFile(file);
  std::vector<std::string> names;
  std::string table;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(at, end - at);
    at = end + 2;
    std::vector<std::string> values;
    SplitXerRecordLine(line, 1000, values);
    if (line.starts_with("%T\t")) {
      table = line.substr(3);
      tables.order.push_back(table);
      // Enters the table even when no record follows, so an empty table still has its key.
      tables.rows[table];
    } else if (line.starts_with("%F\t")) {
      names = values;
    } else if (line.starts_with("%R\t")) {
      XerRow row;
      // Names and values pair up by position; a record shorter than the field line simply lacks
      // the last keys.
      for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) row[names[i]] = values[i];
      tables.rows[table].push_back(row);
    }
  }
  return tables;
}

XerExportTest::XerExportTest() {
  // Local noon of 18 March 2024: the header carries the local date, which
  // must be that day in whatever time zone the tests run.
  std::tm noon{};
  noon.tm_year = 2024 - 1900;
  noon.tm_mon = 2;
  noon.tm_mday = 18;
  noon.tm_hour = 12;
  // -1 lets mktime work out whether daylight saving time applies on that day.
  noon.tm_isdst = -1;
  test_.Clock().Set(std::chrono::system_clock::from_time_t(std::mktime(&noon)));
  // The new plan starts today by that clock.
  plan_ = test_.MakeNewPlan();
}

std::filesystem::path XerExportTest::Write(const std::string& name, int version) {
  const std::filesystem::path file = test_.Files() / name;
  const CXERExport writer(*plan_, file, version);
  EXPECT_TRUE(writer.Written());
  return file;
}

int XerExportTest::AddTask(const std::string& id, int remaining, int type) {
  const int index = AppendImportTestTask(*plan_, id, type);
  plan_->GetTask(index)->RemainingDuration = remaining;
  return index;
}

void XerExportTest::MakeChild(int child, const std::string& parentId) {
  std::string error;
  int code = 0;
  ASSERT_TRUE(plan_->SetTaskParentFromText(child, parentId, false, false, error, code, true)) << error;
}

}  // namespace quel
