// The user's folders on the first starts of the program: made from the
// profile's settings, made again when one was removed, and ready for the
// first definition the user saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/brenmo_app.h"
#include "core/application_context.h"
#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "document/definitions/definition_save_model.h"
#include "document/files/native/native_file_header.h"
#include "model/sorting/sort_spec.h"
#include "tests/app/app_test_support.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// A fresh profile and a home of the test's own with a documents folder.
class UserFoldersStartTest : public ::testing::Test {
 protected:
  // The variables are set by the time the body runs, so HOME already leads to this folder and
  // Documents is there before any program starts.
  UserFoldersStartTest() { fs::create_directories(userHome_.path() / "Documents"); }

  std::unique_ptr<CBrenmoApp> Start() {
    bool started = false;
    auto app = StartTestApplication(programFolder_.path(), started);
    EXPECT_TRUE(started);
    return app;
  }

  ScopedConfigHome config_;
  // The folders come before the variables that take their paths, and outlive them.
  TempDir programFolder_, runtimeFolder_, userHome_;
  ScopedEnvironmentVariable runtimeVariable_{"XDG_RUNTIME_DIR", runtimeFolder_.path().c_str()};
  ScopedEnvironmentVariable homeVariable_{"HOME", userHome_.path().c_str()};
};

TEST_F(UserFoldersStartTest, TheSecondStartHasTheFoldersAndSaveSortAsWritesIntoOthers) {
  std::string others;
  {
    auto first = Start();
    const ApplicationOptions& options = first->Context().options;
    // Copied, because the options go away with the first program at the end of this block.
    others = options.otherPath;
    for (const std::string* folder :
         {&options.planPath, &options.otherPath, &options.templatesPath, &options.autoSavePath}) {
      EXPECT_TRUE(fs::is_directory(*folder)) << *folder;
      // rfind with a start of 0 can only match at the front, so the result 0 means the path begins
      // with the test's home.
      EXPECT_EQ(fs::path(*folder).string().rfind(userHome_.path().string(), 0), 0U) << *folder;
    }
    first->ExitInstance();
  }
  fs::remove_all(others);

  auto second = Start();
  // The setting must come back unchanged from the profile, with just the missing folder made anew.
  ASSERT_EQ(second->Context().options.otherPath, others);
  ASSERT_TRUE(fs::is_directory(others));
  CDocFileSaveModel save(second->Context(), DocTypeSort);
  save.Open();
  save.SetName("By ID");
  ASSERT_TRUE(save.Save()) << second->Context().m_strLastError;
  EXPECT_EQ(save.GetDefinitionPath().parent_path(), fs::path(others));

  CBrenmoDoc plan(second->Context());
  plan.OnNewDocument();
  CSortSpec sort(&plan.GetTaskFields());
  sort.SetName("By ID");
  CFileException error;
  // The save model supplies the path and this call writes the file, which needs the folder to
  // exist. The sort is built on the plan's task fields, so the plan has to outlive it.
  EXPECT_TRUE(WriteSortFile(save.GetDefinitionPath(), sort, error));
  EXPECT_TRUE(fs::is_regular_file(save.GetDefinitionPath()));
  second->ExitInstance();
}

}  // namespace
}  // namespace quel
