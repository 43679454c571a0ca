#include "document/definitions/definition_menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/brenmo_doc.h"
#include "tests/document/definitions/definition_test_fixture.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

using DefinitionMenusTest = DefinitionTestFixture;

TEST_F(DefinitionMenusTest, SixtyUserFiltersGiveFiftyEntries) {
  for (int i = 0; i < 60; ++i) SaveFilter(User(), "f" + std::to_string(i), "Filter " + std::to_string(100 + i));
  SaveFilter(Shared(), "late", "Late tasks");
  Plan().RebuildDefinitionMenus();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().filters;
  ASSERT_EQ(menu.Entries().size(), 50u);
  EXPECT_EQ(menu.Entries().front().id, kFilterMenuFirstId);
  EXPECT_EQ(menu.Entries().back().id, kFilterMenuFirstId + kDefinitionMenuSize - 1);
  EXPECT_EQ(menu.Entries().front().text, "Filter 100");
  for (const DefinitionMenuEntry& entry : menu.Entries()) EXPECT_EQ(entry.text.find("Global"), std::string::npos);
  EXPECT_EQ(menu.FindFile(kFilterMenuFirstId + kDefinitionMenuSize), nullptr);
}

TEST_F(DefinitionMenusTest, UserEntriesComeFirstSharedOnesAreMarkedAndEqualTextsKeepTheirFiles) {
  SaveFilter(Shared(), "late", "Late tasks");
  const fs::path a = SaveFilter(User(), "a", "Late tasks");
  const fs::path b = SaveFilter(User(), "b", "late tasks");
  SaveFilter(User(), "c", "Concrete");
  std::ofstream(User() / "broken.flt") << "not a filter";
  Plan().RebuildFilterMenu();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().filters;
  ASSERT_EQ(menu.Entries().size(), 4u);
  EXPECT_EQ(menu.Entries()[0].text, "Concrete");
  EXPECT_EQ(menu.Entries()[3].text, "Global: Late tasks");
  EXPECT_EQ(*menu.FindFile(1128), Shared() / "late.flt");
  const fs::path first = *menu.FindFile(1126);
  const fs::path second = *menu.FindFile(1127);
  EXPECT_NE(first, second);
  EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
}

TEST_F(DefinitionMenusTest, QuickRisksAreListedByFileNameAndNeverPassTheirRange) {
  for (int i = 0; i < 60; ++i) Touch(User() / ("q" + std::to_string(i) + ".qrt"));
  Touch(Shared() / "shared.qrt");
  Plan().RebuildQuickRiskMenu();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().quickRisks;
  ASSERT_EQ(menu.Entries().size(), 50u);
  EXPECT_EQ(menu.Entries().back().id, 1276);
  for (const DefinitionMenuEntry& entry : menu.Entries()) {
    EXPECT_LE(entry.id, 1276);
    EXPECT_EQ(*menu.FindFile(entry.id), User() / (entry.text + ".qrt"));
  }
}

TEST_F(DefinitionMenusTest, SharedQuickRisksFollowTheUserOnes) {
  Touch(User() / "mine.qrt");
  Touch(Shared() / "theirs.qrt");
  Plan().RebuildDefinitionMenus();
  const DefinitionMenu& menu = Plan().GetDefinitionMenus().quickRisks;
  ASSERT_EQ(menu.Entries().size(), 2u);
  EXPECT_EQ(menu.Entries()[0].text, "mine");
  EXPECT_EQ(menu.Entries()[1].text, "Global: theirs");
  EXPECT_EQ(menu.Entries()[1].id, 1228);
  EXPECT_EQ(*menu.FindFile(1228), Shared() / "theirs.qrt");
}

TEST_F(DefinitionMenusTest, EmptyFolderSettingsGiveEmptyMenus) {
  SaveFilter(User(), "a", "A");
  Context().options.otherPath.clear();
  Context().options.globalOthersPath.clear();
  Plan().RebuildDefinitionMenus();
  EXPECT_TRUE(Plan().GetDefinitionMenus().filters.Entries().empty());
  EXPECT_TRUE(Plan().GetDefinitionMenus().sorts.Entries().empty());
}

}  // namespace
}  // namespace quel
