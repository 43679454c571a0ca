/*
 * Checks how plan templates are found in the shared and user folders, how a listed item is turned
 * back into a path, and how the user's choice becomes a new plan. ListPlanTemplates reads the
 * folders named in the options, and PlanTemplatePath resolves an item against the same options.
 * ActOnNewPlanChoice passes the resulting path to a PlanOpener. ListNewPlanChoices adds the
 * program's default when both folders are without templates.
 */
#include "app/plans/plan_templates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "app/plans/plan_opener.h"
#include "app/plans/recent_file_list.h"
#include "document/brenmo_doc.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

class PlanTemplatesTest : public ::testing::Test {
 protected:
  PlanTemplatesTest() {
    options().templatesPath = (folder.path() / "user").string();
    options().globalTemplatesPath = (folder.path() / "shared").string();
    fs::create_directories(folder.path() / "user");
    fs::create_directories(folder.path() / "shared");
  }
  ApplicationOptions& options() { return test.Context().options; }
  // The path comes back so that a test can write a plan and name it in one step.
  fs::path WritePlan(const fs::path& path) {
    EXPECT_TRUE(test.MakeNewPlan()->OnSaveDocument(path)) << path;
    return path;
  }
  static std::vector<std::string> Texts(const std::vector<PlanTemplateItem>& items) {
    std::vector<std::string> texts;
    for (const PlanTemplateItem& item : items) texts.push_back(item.text);
    return texts;
  }

  DocumentTestContext test;
  TempDir folder;
};

TEST_F(PlanTemplatesTest, SharedTemplatesComeFirstAndEachOpensItsOwnFolder) {
  // Of these four, notes.txt has the wrong ending, while Road.PLAN counts in spite of its
  // capitals.
  for (const char* name : {"Bridge.plan", "New Plan.plan", "notes.txt", "Road.PLAN"})
    std::ofstream(folder.path() / "shared" / name) << "x";
  std::ofstream(folder.path() / "user" / "New Plan.plan") << "x";
  std::ofstream(folder.path() / "user" / ".plan") << "x";  // no name before the ending
  // A folder whose name ends like a plan must not be listed.
  fs::create_directories(folder.path() / "user" / "Folder.plan");

  const std::vector<PlanTemplateItem> items = ListPlanTemplates(options());
  // Shared names come first in alphabetical order, then the user's. "New Plan" appears twice
  // because equal names from the two folders are not merged.
  EXPECT_EQ(Texts(items), (std::vector<std::string>{"Bridge", "New Plan", "Road", "New Plan"}));
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].kind, PlanTemplateKind::Shared);
  EXPECT_EQ(items[3].kind, PlanTemplateKind::User);
  // The text alone cannot tell the two "New Plan" items apart; the kind decides which folder the
  // path is built from.
  EXPECT_EQ(PlanTemplatePath(options(), items[1]), folder.path() / "shared" / "New Plan.plan");
  EXPECT_EQ(PlanTemplatePath(options(), items[3]), folder.path() / "user" / "New Plan.plan");
}

TEST_F(PlanTemplatesTest, OnlyReadableFilesAreListedAndEachPathIsTheFileFound) {
  const fs::path shared = folder.path() / "shared";
  std::ofstream(shared / "Road.PLAN") << "x";
  std::ofstream(shared / "Bridge.plan") << "x";
  // A link to a real file is listed like a file; the next one points at nothing and is left out.
  fs::create_symlink(shared / "Bridge.plan", shared / "Linked.plan");
  fs::create_symlink(shared / "gone.plan", shared / "Broken.plan");
  // Opening a pipe for reading waits until someone writes to it, so the listing has to leave it
  // out by its file type.
  ASSERT_EQ(::mkfifo((shared / "Pipe.plan").c_str(), 0600), 0);

  const std::vector<PlanTemplateItem> items = ListPlanTemplates(options());
  EXPECT_EQ(Texts(items), (std::vector<std::string>{"Bridge", "Linked", "Road"}));
  // The shown text has lost its ending, yet the path for "Road" must lead to Road.PLAN, not to a
  // Road.plan that is not there on a file system that minds case.
  for (const PlanTemplateItem& item : items)
    EXPECT_TRUE(fs::is_regular_file(PlanTemplatePath(options(), item))) << PlanTemplatePath(options(), item);
}

TEST_F(PlanTemplatesTest, MissingOrUnsetFoldersListNothing) {
  options().templatesPath = (folder.path() / "gone").string();
  options().globalTemplatesPath.clear();
  EXPECT_TRUE(ListPlanTemplates(options()).empty());
}

TEST_F(PlanTemplatesTest, TheChoiceMakesANewPlanOrNothing) {
  const fs::path base = WritePlan(folder.path() / "user" / "Base.plan");
  RecentFileList recent{&test.GetProfile()};
  PlanDocumentList plans{test.Context(), recent};
  PlanOpener opener{test.Context(), plans};

  // The mode decides: a usable path beside Cancelled still makes nothing.
  EXPECT_EQ(ActOnNewPlanChoice(opener, {SmartOpenMode::Cancelled, base}), nullptr);
  EXPECT_TRUE(plans.Plans().empty());

  // A template or a browsed file is the base of a new, untitled plan that
  // leaves the recent files as they were.
  CBrenmoDoc* plan = ActOnNewPlanChoice(opener, {SmartOpenMode::NewPlan, base});
  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plan->GetPathName().empty());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the number open.
  EXPECT_EQ(plan->GetTitle().rfind("Untitled Plan ", 0), 0u) << plan->GetTitle();
  EXPECT_TRUE(recent.Entries().empty());

  // A template that cannot be read makes nothing.
  EXPECT_EQ(ActOnNewPlanChoice(opener, {SmartOpenMode::NewPlan, folder.path() / "user" / "gone.plan"}), nullptr);
  // The count is still the one plan made above, so the failed try left no document and, unlike
  // File > New, fell back to no other template.
  EXPECT_EQ(plans.Plans().size(), 1u);
}

// With no template in either folder the dialog still has a choice: the
// program's default, which makes the plan File > New makes without the
// dialog (the program folder's template, with its message).
TEST_F(PlanTemplatesTest, WithoutTemplatesTheProgramsDefaultIsOfferedAndMakesAPlan) {
  const std::vector<PlanTemplateItem> choices = ListNewPlanChoices(options());
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].text, "New Plan");
  EXPECT_TRUE(choices[0].programDefault);
  // The default has no path of its own. The empty path is what ActOnNewPlanChoice receives below,
  // and it leads to the program folder's template.
  EXPECT_TRUE(PlanTemplatePath(options(), choices[0]).empty());

  test.Context().m_strProgramFolder = folder.path() / "program";
  fs::create_directories(folder.path() / "program");
  WritePlan(folder.path() / "program" / "New Plan.plan");
  RecentFileList recent{&test.GetProfile()};
  PlanDocumentList plans{test.Context(), recent};
  PlanOpener opener{test.Context(), plans};
  CBrenmoDoc* plan = ActOnNewPlanChoice(opener, {SmartOpenMode::NewPlan, PlanTemplatePath(options(), choices[0])});
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetTitle().rfind("Untitled Plan ", 0), 0u) << plan->GetTitle();
  // Exactly one message: the installation folder's template was found, so no blank plan had to be
  // announced.
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_NE(test.Prompt().Shown()[0].text.find("installation folder will be used"), std::string::npos)
      << test.Prompt().Shown()[0].text;

  // Once a folder holds a template, only the templates are offered.
  WritePlan(folder.path() / "shared" / "Road.plan");
  // The default disappears from the choices as soon as there is a real template.
  EXPECT_EQ(Texts(ListNewPlanChoices(options())), std::vector<std::string>{"Road"});
}

TEST_F(PlanTemplatesTest, ShowSmartOpenIsShownUnlessStoredOtherwise) {
  // Without a profile, or without a stored value, the answer is to show the dialog.
  EXPECT_TRUE(ReadShowSmartOpen(nullptr));
  EXPECT_TRUE(ReadShowSmartOpen(&test.GetProfile()));
  WriteShowSmartOpen(&test.GetProfile(), false);
  EXPECT_FALSE(ReadShowSmartOpen(&test.GetProfile()));
  // The -1 default separates a stored 0 from an entry that was not written.
  EXPECT_EQ(test.GetProfile().GetProfileInt("dont_tell_me", "ShowSmartOpen", -1), 0);
}

}  // namespace
}  // namespace quel
