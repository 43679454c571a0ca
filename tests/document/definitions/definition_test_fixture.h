/*
 * Prepares separate folders, context options and a plan for each test, and offers helpers that put
 * files into the folders. SetUp has to finish before Plan is used, so a derived SetUp calls this
 * one first.
 */
#pragma once
// A new plan with a user and a shared library folder in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/file_exception.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_files.h"
#include "model/fields/task_fields.h"
#include "model/filters/filter.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class DefinitionTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(User());
    std::filesystem::create_directories(Shared());
    // The options name the folders before the plan is made, so the plan starts with them in place.
    Context().options.otherPath = User().string();
    Context().options.globalOthersPath = Shared().string();
    plan_ = test_.MakeNewPlan();
  }

  ApplicationContext& Context() { return test_.Context(); }
  CBrenmoDoc& Plan() { return *plan_; }
  std::filesystem::path User() const { return folders_.path() / "user"; }
  std::filesystem::path Shared() const { return folders_.path() / "shared"; }

  // The content is no real definition, so this suits tests that go by file names. The folder must
  // exist, since ofstream creates none.
  static void Touch(const std::filesystem::path& file) { std::ofstream(file) << "x"; }

  // A filter with one criterion (Description contains the text), saved as
  // "<folder>/<file>.flt".
  std::filesystem::path SaveFilter(const std::filesystem::path& folder, const std::string& file,
                                   const std::string& description, const std::string& selection = "conc") {
    CFilter filter(&Plan().GetTaskFields());
    filter.SetDescription(description);
    FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
    criterion.FieldName = CFieldName(Plan().GetTaskFields(), 2);
    criterion.Selection = selection;
    const std::filesystem::path path = folder / (file + ".flt");
    CFileException error;
    // An EXPECT, because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(WriteFilterFile(path, filter, error));
    return path;
  }

  // Members are destroyed in reverse order: the plan goes before the context, and the folders go
  // last.
  TempDir folders_;
  DocumentTestContext test_;
  std::unique_ptr<CBrenmoDoc> plan_;
};

}  // namespace quel
