// Compiles the string table (number TAB text per line) into a C++ source file.
// A text the code refers to by name carries two more columns: the folder whose
// string_ids.h names it and the name (the constant is kStr<name>); they are
// checked here and compared with those headers by a test.
// A number followed by 'p' marks a plain text, shown as it stands and never
// used as a format: its '%' signs are not placeholders.
// Each text is checked: escapes must be \n, \r, \t or \\, and every '%' must
// start a well-formed printf placeholder, because texts are used as formats.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/text/printf_placeholders.h"
#include "tools/common/generated_source.h"
#include "tools/common/table_file.h"

namespace {

bool Unescape(const std::string& in, std::string& out, std::string& error) {
  out.clear();
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out += in[i];
      continue;
    }
    if (i + 1 >= in.size()) {
      error = "lone backslash at end of text";
      return false;
    }
    switch (in[++i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default:
        error = std::string("unknown escape \\") + in[i];
        return false;
    }
  }
  return true;
}

std::string CppLiteral(const std::string& text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", c);
      out += buffer;
    }
  }
  return out + "\"";
}

// Folders that hold a string_ids.h, lowest layer first.
bool IsNamingFolder(const std::string& folder) {
  static const std::set<std::string> folders{"core",     "platform", "model",        "scheduling", "risk",
                                             "document", "register", "exchange", "outputs", "reports", "views", "app"};
  return folders.count(folder) != 0;
}

// A name in code: an upper-case letter, then letters and digits.
bool IsValidName(const std::string& name) {
  if (name.empty() || std::isupper(static_cast<unsigned char>(name[0])) == 0) return false;
  for (const char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: quel_strings_compiler strings.tsv output.cpp\n";
    return 2;
  }
  TableFile file(argv[1]);
  if (!file.IsOpen()) return 1;
  std::map<long, std::pair<std::string, bool>> table;
  std::set<std::string> names;
  file.ForEachRow([&](const std::string& line) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) {
      file.Fail("missing tab between number and text");
      return;
    }
    const std::string numberText = line.substr(0, tab);
    char* end = nullptr;
    const long number = std::strtol(numberText.c_str(), &end, 10);
    const bool plain = *end == 'p';
    if (plain) ++end;
    if (numberText.empty() || *end != '\0' || number < 0 || number > 65535) {
      file.Fail("string number must be 0-65535: '" + numberText + "'");
      return;
    }
    // Texts never hold a raw tab (it is written \t), so a further tab starts the name columns.
    const std::size_t textEnd = line.find('\t', tab + 1);
    if (textEnd != std::string::npos) {
      const std::size_t nameTab = line.find('\t', textEnd + 1);
      const std::string folder = line.substr(textEnd + 1, nameTab == std::string::npos ? nameTab : nameTab - textEnd - 1);
      const std::string name = nameTab == std::string::npos ? std::string() : line.substr(nameTab + 1);
      if (!IsNamingFolder(folder)) {
        file.Fail("string " + numberText + ": unknown folder for the name: '" + folder + "'");
        return;
      }
      if (!IsValidName(name)) {
        file.Fail("string " + numberText + ": name must be an upper-case letter followed by letters and digits: '" +
                  name + "'");
        return;
      }
      if (!names.insert(name).second) {
        file.Fail("string " + numberText + ": name " + name + " used twice");
        return;
      }
    }
    std::string text;
    std::string error;
    if (!Unescape(line.substr(tab + 1, textEnd == std::string::npos ? textEnd : textEnd - tab - 1), text, error) || (!plain && !quel::CheckPrintfPlaceholders(text, &error))) {
      file.Fail("string " + numberText + ": " + error);
      return;
    }
    if (!table.emplace(number, std::make_pair(text, plain)).second) file.Fail("string " + numberText + " defined twice");
  });
  if (file.Failures() != 0) return 1;

  std::ostringstream out;
  out << "// Generated from resources/strings.tsv; do not edit.\n"
      << "#include \"core/compiled_strings.h\"\n\n"
      << "namespace quel {\n\n"
      << "const CompiledString kCompiledStrings[] = {\n";
  for (const auto& [number, entry] : table)
    out << "    {" << number << ", " << CppLiteral(entry.first) << ", " << (entry.second ? "true" : "false") << "},\n";
  if (table.empty()) out << "    {0, \"\", true},\n";
  out << "};\n"
      << "const std::size_t kCompiledStringCount = " << table.size() << ";\n\n"
      << "}  // namespace quel\n";

  return WriteGeneratedSourceIfChanged(argv[2], out.str()) ? 0 : 1;
}
