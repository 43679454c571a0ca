#pragma once
// Shared by the XER writer tests: a plan written to a file of the test's
// folder and read back as tables of named columns.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {

using XerRow = std::map<std::string, std::string>;

struct XerFileTables {
  // Table name to its rows, in file order.
  std::map<std::string, std::vector<XerRow>> rows;
  // Table names in file order.
  std::vector<std::string> order;
  const std::vector<XerRow>& Rows(const std::string& table) const;
};

// Reads the file's "%T", "%F" and "%R" lines with the reader's line splitter.
XerFileTables ReadXerTables(const std::filesystem::path& file);

class XerExportTest : public ::testing::Test {
 protected:
  XerExportTest();
  // Writes the plan in the given XER version to "name" in the test's folder.
  std::filesystem::path Write(const std::string& name, int version = 1);
  XerFileTables WriteAndRead(int version = 1) { return ReadXerTables(Write("out.xer", version)); }
  int AddTask(const std::string& id, int remaining = 1, int type = 0);
  void MakeChild(int child, const std::string& parentId);

  ImportTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

}  // namespace quel
