/*
 * Builds a fresh program instance for each test and drives it through late-bound calls by member
 * name. SetUp creates the folder, profile, application and plan in that order, since each step
 * uses the one before it. The helpers then read and change the one plan held in plan_, while
 * Setting goes through the application. TearDown releases those references before it deletes the
 * folder.
 */
#pragma once
// A new plan of the headless program with tasks A100, A200 and A300, a
// profile in a temporary folder for the module settings, and links made
// through the object model.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/user_field_linker/link_data.h"
#include "platform/profile/profile.h"

namespace quel::userfields {

class LinkPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name are both part of the folder name, so tests run in parallel
    // processes do not share files.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_link_data_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    context_.SetProfile(std::make_shared<Profile>(folder_ / "profile.ini"));
    host_.EventHub().SetStartupComplete(true);
    app_ = CCOMApplication::Create(host_);
    plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
    // The order fixes the task rows: tests that open row 1 expect A100 and row 3 A300.
    for (const char* id : {"A100", "A200", "A300"}) {
      const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan_, "Tasks"), "Add").ObjectValue());
      PutValue(*task, "ID", {Variant::Text(id)});
    }
  }
  void TearDown() override {
    plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    // With an error_code the removal reports failure without throwing, so a leftover folder does
    // not fail a test.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  Ref<Dispatch> Task(const std::string& id) {
    return GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::Text(id)});
  }
  // A400 beside the three tasks, each described "Task <ID>", and the links
  // A100→A300 (fs), A200→A300 (ss), A300→A400 (ff).
  void AddLinkedTasks() {
    const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan_, "Tasks"), "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text("A400")});
    for (const char* id : {"A100", "A200", "A300", "A400"})
      PutValue(*Task(id), "Description", {Variant::Text(std::string("Task ") + id)});
    Link("A100", "A300", 2);
    Link("A200", "A300", 0);
    Link("A300", "A400", 3);
  }
  // The link is added to the successors of `from`, which makes `to` the later task; an end task is
  // named by its ID, not by an object.
  Ref<Dispatch> Link(const std::string& from, const std::string& to, std::int32_t type) {
    const Ref<Dispatch> succeeding = GetObjectValue(*GetObjectValue(*Task(from), "Links"), "Succeeding");
    return Ref<Dispatch>(CallMethod(*succeeding, "Add", {Variant::Text(to), Variant::I4(type)}).ObjectValue());
  }
  void Setting(const std::string& entry, const std::string& value) {
    CallMethod(*app_, "SaveModuleSetting", {Variant::Text("User_Field_Linker"), Variant::Text("Custom_Fields"),
                                            Variant::Text(entry), Variant::Text(value)});
  }
  std::string Stored() { return CallMethod(*plan_, "GetCustomData", {Variant::Text("UserFieldLinker")}).TextValue(); }
  // xmllint's verdict on the text.
  int Lint(const std::string& text) {
    const std::filesystem::path file = folder_ / "stored.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before xmllint opens it.
    std::ofstream(file, std::ios::binary) << text;
    // Zero means well-formed; a missing xmllint also gives a nonzero status.
    return std::system(("xmllint --noout '" + file.string() + "'").c_str());
  }

  std::filesystem::path folder_;
  // Declared before host_, which is constructed from it; members are destroyed in reverse order,
  // so the host goes first.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
};

}  // namespace quel::userfields
