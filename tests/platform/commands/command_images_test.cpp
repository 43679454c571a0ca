// The command pictures: every button of the program's toolbars and of the
// task selector's has one, each named picture is a file of the program's
// one 16 x 16 style, and no file lies unused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/commands/command_images.h"
#include "platform/commands/menu_definitions.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path& CommandImagesFolder() {
  static const std::filesystem::path folder = SourceTreePath("resources/toolbar");
  return folder;
}

std::string ReadCommandImage(const std::string& name) {
  std::ifstream in(CommandImagesFolder() / (name + ".svg"));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CommandImages, EveryToolbarButtonHasAPictureOfTheOneStyle) {
  std::set<int> ids;
  for (const ToolbarDefinition& bar : ApplicationToolbars())
    for (const ToolbarButton& button : bar.buttons)
      if (button.id != 0) ids.insert(button.id);
  // The task selector's toolbar and the risk register's.
  for (const int id : {35935, 35936, 35847, 35848, 35937, 35955, 33599, 33600, 33597, 33598, 33601, 33602})
    ids.insert(id);
  for (const int id : ids) {
    const std::string name(CommandImageName(id));
    ASSERT_FALSE(name.empty()) << id;
    const std::string text = ReadCommandImage(name);
    EXPECT_EQ(text.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\"", 0), 0u)
        << name;
    EXPECT_NE(text.find("</svg>"), std::string::npos) << name;
  }
  EXPECT_TRUE(CommandImageName(33060).empty());  // Plan Information... has none
}

TEST(CommandImages, EveryPictureFileServesACommand) {
  std::set<std::string> named;
  for (int id = 1; id < 65536; ++id)
    if (const std::string_view name = CommandImageName(id); !name.empty()) named.emplace(name);
  for (const auto& entry : std::filesystem::directory_iterator(CommandImagesFolder()))
    EXPECT_TRUE(named.count(entry.path().stem().string()) == 1) << entry.path();
}

}  // namespace
}  // namespace quel
