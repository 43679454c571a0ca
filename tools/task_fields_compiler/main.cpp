// Compiles the built-in task field table (one TAB-separated row per field id)
// into a C++ source file. Every row is checked, and the ids must cover 0 to
// the built-in count exactly once, so a bad edit stops the build with the
// file and line instead of shifting field ids at run time.
#include <array>
#include <cctype>
#include <charconv>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "tools/common/generated_source.h"
#include "tools/common/table_file.h"

namespace {

constexpr int kBuiltInFieldCount = 203;
constexpr long long kUnlimitedLength = std::numeric_limits<int>::max();
constexpr std::size_t kColumnCount = 17;
constexpr std::size_t kFlagCount = 7;
constexpr std::size_t kCodeLength = 4;

struct Row {
  int id = 0;
  std::string code;
  long long maxLength = 0;
  int type = 0;
  int editable = 0;
  int totalKind = 0;
  int numberStyle = 0;
  std::array<int, kFlagCount> flags{};
  int width = 0;
  int category = 0;
  std::string name;
};

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    columns.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return columns;
    start = tab + 1;
  }
}

// A whole decimal number within [low, high]; anything else is refused.
bool ParseInt(const std::string& text, long long low, long long high, long long& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end && value >= low && value <= high;
}

// Four characters padded with trailing blanks, or a longer code without
// blanks; printable ASCII only, as it is written into a C++ literal.
bool IsValidCode(const std::string& code) {
  if (code.size() < kCodeLength || code[0] == ' ') return false;
  const std::size_t blank = code.find(' ');
  if (blank != std::string::npos) {
    if (code.size() != kCodeLength || code.find_first_not_of(' ', blank) != std::string::npos) return false;
  }
  for (const char c : code) {
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  }
  return true;
}

// The field's name in code: a letter, then letters and digits.
bool IsValidName(const std::string& name) {
  if (name.empty() || std::isalpha(static_cast<unsigned char>(name[0])) == 0) return false;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

const char* Bool(int value) { return value != 0 ? "true" : "false"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quel_task_fields_compiler task_fields.tsv output.cpp\n";
    return 2;
  }
  TableFile file(argv[1]);
  if (!file.IsOpen()) return 1;
  std::vector<Row> rows(kBuiltInFieldCount);
  std::vector<bool> seen(kBuiltInFieldCount, false);
  std::set<std::string> names;
  auto fail = [&](const std::string& what) { file.Fail(what); };
  file.ForEachRow([&](const std::string& line) {
    const std::vector<std::string> columns = SplitTabs(line);
    if (columns.size() != kColumnCount) {
      fail("expected " + std::to_string(kColumnCount) + " columns, found " + std::to_string(columns.size()));
      return;
    }
    Row row;
    bool ok = true;
    auto number = [&](std::size_t column, const char* name, long long low, long long high, auto& out) {
      long long value = 0;
      if (!ParseInt(columns[column], low, high, value)) {
        fail(std::string(name) + " must be " + std::to_string(low) + "-" + std::to_string(high) + ": '" +
             columns[column] + "'");
        ok = false;
        return;
      }
      out = static_cast<std::remove_reference_t<decltype(out)>>(value);
    };
    number(0, "id", 0, kBuiltInFieldCount - 1, row.id);
    row.code = columns[1];
    if (!IsValidCode(row.code)) {
      fail("code must be four characters padded with blanks, or a longer code without blanks: '" + row.code + "'");
      ok = false;
    }
    if (columns[2] == "max") {
      row.maxLength = kUnlimitedLength;
    } else {
      number(2, "max length", 0, kUnlimitedLength, row.maxLength);
    }
    number(3, "type", 0, 8, row.type);
    number(4, "editable", 0, 1, row.editable);
    number(5, "total kind", 0, 4, row.totalKind);
    number(6, "number style", 0, 4, row.numberStyle);
    if (ok && row.numberStyle == 3) {
      fail("number style must be 0, 1, 2 or 4: '3'");
      ok = false;
    }
    for (std::size_t flag = 0; flag < kFlagCount; ++flag) number(7 + flag, "offer flag", 0, 1, row.flags[flag]);
    number(14, "default width", 0, 255, row.width);
    number(15, "category", 0, 7, row.category);
    row.name = columns[16];
    if (!IsValidName(row.name)) {
      fail("name must be a letter followed by letters and digits: '" + row.name + "'");
      ok = false;
    } else if (!names.insert(row.name).second) {
      fail("name " + row.name + " used twice");
      ok = false;
    }
    if (!ok) return;
    const auto index = static_cast<std::size_t>(row.id);
    if (seen[index]) {
      fail("field id " + std::to_string(row.id) + " defined twice");
      return;
    }
    seen[index] = true;
    rows[index] = row;
  });
  int missing = 0;
  for (int id = 0; id < kBuiltInFieldCount; ++id) {
    if (!seen[static_cast<std::size_t>(id)]) {
      std::cerr << argv[1] << ": field id " << id << " is missing\n";
      ++missing;
    }
  }
  if (file.Failures() != 0 || missing != 0) return 1;

  std::ostringstream out;
  out << "// Generated from resources/task_fields.tsv; do not edit.\n"
      << "#include \"model/fields/task_field_table.h\"\n\n"
      << "namespace quel {\n\n"
      << "const BuiltInTaskFieldRow kBuiltInTaskFieldRows[] = {\n";
  for (const Row& row : rows) {
    out << "    {" << row.id << ", \"" << row.code << "\", " << row.maxLength << ", " << row.type << ", "
        << Bool(row.editable) << ", " << row.totalKind << ", " << row.numberStyle;
    for (const int flag : row.flags) out << ", " << Bool(flag);
    out << ", " << row.width << ", " << row.category << "},\n";
  }
  out << "};\n"
      << "const std::size_t kBuiltInTaskFieldRowCount = " << rows.size() << ";\n\n"
      << "}  // namespace quel\n";

  return WriteGeneratedSourceIfChanged(argv[2], out.str()) ? 0 : 1;
}
