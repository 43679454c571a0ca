// The user guide in the build's program folder: the pages the Help menu
// opens exist, and every link and picture of every page resolves to a file
// of the guide (and an anchor in it), so no page leads nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_folder.h"

namespace quel {
namespace {

std::string ReadPage(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::filesystem::path> GuidePages() {
  std::vector<std::filesystem::path> pages;
  for (const auto& entry : std::filesystem::directory_iterator(BuildProgramFolder() / "Help"))
    if (entry.path().extension() == ".html") pages.push_back(entry.path());
  return pages;
}

// The values of every href and src attribute of the page.
std::vector<std::string> LinkTargets(const std::string& page) {
  static const std::regex attribute(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
  std::vector<std::string> targets;
  for (std::sregex_iterator it(page.begin(), page.end(), attribute), end; it != end; ++it)
    targets.push_back((*it)[1].str());
  return targets;
}

bool HasAnchor(const std::string& page, const std::string& anchor) {
  return page.find("id=\"" + anchor + "\"") != std::string::npos;
}

TEST(HelpGuideTest, TheHelpMenusPagesExist) {
  const std::filesystem::path help = BuildProgramFolder() / "Help";
  for (const char* page : {"index.html", "tutorials.html", "c00_1welcome.html", "dlgf_openDialog.html"})
    EXPECT_TRUE(std::filesystem::is_regular_file(help / page)) << page;
}

TEST(HelpGuideTest, EveryLinkOfTheGuideResolves) {
  const std::vector<std::filesystem::path> pages = GuidePages();
  ASSERT_GE(pages.size(), 9u);
  int links = 0;
  for (const std::filesystem::path& page : pages) {
    const std::string text = ReadPage(page);
    EXPECT_NE(text.find("<title>"), std::string::npos) << page;
    for (const std::string& target : LinkTargets(text)) {
      ++links;
      // The guide is read from disk, offline: it leads only to its own pages.
      EXPECT_EQ(target.find(':'), std::string::npos) << page.filename() << ": " << target;
      const std::size_t hash = target.find('#');
      const std::string file = target.substr(0, hash);
      const std::filesystem::path resolved = file.empty() ? page : page.parent_path() / file;
      ASSERT_TRUE(std::filesystem::is_regular_file(resolved)) << page.filename() << ": " << target;
      EXPECT_EQ(std::filesystem::weakly_canonical(resolved).parent_path(),
                std::filesystem::weakly_canonical(page).parent_path())
          << page.filename() << ": " << target << " leaves the guide";
      if (hash != std::string::npos) {
        EXPECT_TRUE(HasAnchor(ReadPage(resolved), target.substr(hash + 1))) << page.filename() << ": " << target;
      }
    }
  }
  EXPECT_GT(links, 0);
}

}  // namespace
}  // namespace quel
