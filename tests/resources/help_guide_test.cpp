// The user guide in the build's program folder: every help topic the
// program asks for is in the topic table, every page the table names exists,
// and every link and picture of every page resolves to a file of the guide
// (and an anchor in it), so no Help button and no page leads nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/help_topics.h"
#include "tests/support/program_folder.h"
#include "tests/support/source_tree.h"
#include "tests/support/std_regex.h"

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

TEST(HelpGuideTest, EveryPageTheTopicTableNamesExists) {
  const std::filesystem::path help = BuildProgramFolder() / "Help";
  for (const HelpTopicPage& entry : HelpTopicPages())
    EXPECT_TRUE(std::filesystem::is_regular_file(help / entry.page)) << entry.topic << " -> " << entry.page;
  EXPECT_EQ(GuidePageOfTopic("dlgp_calendar.html"), "calendars.html");
  EXPECT_EQ(GuidePageOfTopic("keys.html"), "keys.html");
}

// Pages the program writes for the user (reports, logs), not help topics.
bool IsWrittenPage(const std::string& name) {
  return name == "Import_Log.html" || name == "RiskPIDSummary.html" || name == "RiskScores.html";
}

// Every "<name>.html" text of the program's sources: the help topics its
// windows ask for, and the pages it writes.
std::vector<std::pair<std::string, std::filesystem::path>> HtmlNamesOfTheSources() {
  static const std::regex quoted(R"re("([A-Za-z0-9_]+\.html)")re");
  std::vector<std::pair<std::string, std::filesystem::path>> names;
  for (const char* top : {"app", "core", "platform", "model", "scheduling", "risk", "document", "register", "exchange",
                          "outputs", "reports", "views"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceTreePath(top))) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      // The table itself names the guide's pages.
      if (entry.path().filename() == "help_topics.cpp") continue;
      const std::string text = ReadPage(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it)
        names.emplace_back((*it)[1].str(), entry.path());
    }
  }
  return names;
}

TEST(HelpGuideTest, EveryHelpTopicOfTheProgramIsInTheTopicTable) {
  const auto names = HtmlNamesOfTheSources();
  ASSERT_GT(names.size(), 40u);
  for (const auto& [name, source] : names) {
    if (IsWrittenPage(name)) continue;
    bool listed = false;
    for (const HelpTopicPage& entry : HelpTopicPages()) listed = listed || entry.topic == name;
    EXPECT_TRUE(listed) << name << " (" << source.string() << ") is not in platform/help_topics.cpp";
  }
}

TEST(HelpGuideTest, EveryLinkOfTheGuideResolves) {
  const std::vector<std::filesystem::path> pages = GuidePages();
  ASSERT_GE(pages.size(), 15u);
  int links = 0;
  int pictures = 0;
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
#ifndef QUEL_GUIDE_PICTURES
      // Without the windows built there is no program to take the pictures.
      if (resolved.extension() == ".png") continue;
#endif
      ASSERT_TRUE(std::filesystem::is_regular_file(resolved)) << page.filename() << ": " << target;
      if (resolved.extension() == ".png") ++pictures;
      EXPECT_EQ(std::filesystem::weakly_canonical(resolved).parent_path(),
                std::filesystem::weakly_canonical(page).parent_path())
          << page.filename() << ": " << target << " leaves the guide";
      if (hash != std::string::npos) {
        EXPECT_TRUE(HasAnchor(ReadPage(resolved), target.substr(hash + 1))) << page.filename() << ": " << target;
      }
    }
  }
  EXPECT_GT(links, 0);
#ifdef QUEL_GUIDE_PICTURES
  // The pages show the windows they describe, as the program drew them.
  EXPECT_GE(pictures, 20);
#else
  static_cast<void>(pictures);
#endif
}

}  // namespace
}  // namespace quel
