// The named string numbers are written out in one string_ids.h per folder; the
// string table's folder and name columns are where they come from. These tests
// keep the two in step, so a renamed, moved or added name cannot leave a stale
// constant, and show that the table with its name columns still reads as a
// language file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/resource_strings.h"
#include "tests/support/source_tree.h"
#include "tests/support/std_regex.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

const char* const kNamingFolders[] = {"core",     "platform", "model",        "scheduling", "risk",
                                      "document", "register", "exchange", "outputs", "reports", "views", "app"};

std::filesystem::path SourcePath(const std::string& relative) { return SourceTreePath(relative); }

std::string SourceFile(const std::string& relative) {
  std::ifstream in(SourcePath(relative), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using NamedNumbers = std::map<std::string, unsigned int>;

// Per folder, kStr<name> → number, from the rows of the table that carry a name.
std::map<std::string, NamedNumbers> TableNames() {
  std::map<std::string, NamedNumbers> names;
  std::istringstream lines(SourceFile("resources/strings.tsv"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t textEnd = line.find('\t', line.find('\t') + 1);
    if (textEnd == std::string::npos) continue;
    const std::size_t nameTab = line.find('\t', textEnd + 1);
    const std::string folder = line.substr(textEnd + 1, nameTab - textEnd - 1);
    names[folder]["kStr" + line.substr(nameTab + 1)] = static_cast<unsigned int>(std::stoul(line));
  }
  return names;
}

NamedNumbers HeaderNames(const std::string& folder) {
  NamedNumbers names;
  const std::string header = SourceFile(folder + "/string_ids.h");
  const std::regex constant(R"(inline constexpr unsigned int (kStr\w+) = (\d+);)");
  for (auto it = std::sregex_iterator(header.begin(), header.end(), constant); it != std::sregex_iterator(); ++it) {
    names[(*it)[1].str()] = static_cast<unsigned int>(std::stoul((*it)[2].str()));
  }
  return names;
}

TEST(StringIds, EachFolderHeaderNamesExactlyTheTableRowsOfThatFolder) {
  std::map<std::string, NamedNumbers> table = TableNames();
  ASSERT_FALSE(table.empty());
  for (const char* folder : kNamingFolders) {
    EXPECT_EQ(HeaderNames(folder), table[folder]) << folder << "/string_ids.h";
    table.erase(folder);
  }
  EXPECT_TRUE(table.empty()) << "a row names an unknown folder: " << table.begin()->first;
}

TEST(StringIds, TheTableWithItsNameColumnsReadsAsALanguageFileWithTheSameTexts) {
  std::map<unsigned int, std::string> builtIn;
  std::istringstream lines(SourceFile("resources/strings.tsv"));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line[0] != '#') builtIn.emplace(std::stoul(line), std::string());
  }
  for (auto& [number, text] : builtIn) text = LoadResString(number);
  std::string error;
  ASSERT_TRUE(LoadStringOverlay(SourcePath("resources/strings.tsv"), error)) << error;
  for (const auto& [number, text] : builtIn) EXPECT_EQ(LoadResString(number), text) << number;
  ClearStringOverlay();
}

TEST(StringIds, ALanguageFileMayKeepTheNameColumnsOfTheTable) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "lang.tsv";
  std::ofstream(file, std::ios::binary) << "8700\tUnbekanntes Feld\tmodel\tUnknownField\n8693\tBenutzertext %d\n";
  std::string error;
  ASSERT_TRUE(LoadStringOverlay(file, error)) << error;
  EXPECT_EQ(LoadResString(8700), "Unbekanntes Feld");
  EXPECT_EQ(LoadResString(8693), "Benutzertext %d");
  ClearStringOverlay();
}

// A raw tab that does not start the name columns stays in the text, as
// language files written before the columns existed expect.
TEST(StringIds, ARawTabOtherThanTheNameColumnsStaysInTheText) {
  const TempDir dir;
  const std::filesystem::path file = dir.path() / "lang.tsv";
  std::ofstream(file, std::ios::binary) << "8700\tUnbekannt\tFeld\n8438\tEins\tzwei\tdrei vier\n";
  std::string error;
  ASSERT_TRUE(LoadStringOverlay(file, error)) << error;
  EXPECT_EQ(LoadResString(8700), "Unbekannt\tFeld");
  EXPECT_EQ(LoadResString(8438), "Eins\tzwei\tdrei vier");
  ClearStringOverlay();
}

}  // namespace
}  // namespace quel
