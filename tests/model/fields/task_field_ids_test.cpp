// The named task field ids are written out in model/fields/task_field_ids.h;
// the field table's name column is where they come from. This test keeps the
// two in step, so a renamed or added field cannot leave a stale constant.
#include "model/fields/task_field_ids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "model/fields/task_fields.h"
#include "tests/support/source_tree.h"
#include "tests/support/std_regex.h"

namespace quel {
namespace {

std::string SourceFile(const char* relative) {
  std::ifstream in(SourceTreePath(relative));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Field id by name, from the name column (the last) of the field table.
std::map<std::string, int> TableNames() {
  std::map<std::string, int> names;
  std::istringstream lines(SourceFile("resources/task_fields.tsv"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t lastTab = line.rfind('\t');
    names["k" + line.substr(lastTab + 1)] = std::stoi(line.substr(0, line.find('\t')));
  }
  return names;
}

std::map<std::string, int> HeaderNames() {
  std::map<std::string, int> names;
  const std::string header = SourceFile("model/fields/task_field_ids.h");
  const std::regex constant(R"(inline constexpr int (k\w+) = (\d+);)");
  for (auto it = std::sregex_iterator(header.begin(), header.end(), constant); it != std::sregex_iterator(); ++it) {
    names[(*it)[1].str()] = std::stoi((*it)[2].str());
  }
  return names;
}

TEST(TaskFieldIds, HeaderNamesEveryFieldOfTheTableAsTheTableDoes) {
  const std::map<std::string, int> table = TableNames();
  ASSERT_EQ(table.size(), static_cast<std::size_t>(kBuiltInFieldCount));
  EXPECT_EQ(HeaderNames(), table);
}

}  // namespace
}  // namespace quel
