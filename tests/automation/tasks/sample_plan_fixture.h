/*
 * Gives each test its own opened copy of the sample plan and short helpers that call members by
 * name. SetUp copies the plan file into a fresh folder, creates the application object on the
 * headless host, and walks from Plans through OpenPlan to the plan and its Tasks object. The
 * helpers pass their arguments to CallMember and differ in the invoke kind and in how the argument
 * list is built. TearDown lets go of the objects before it deletes the folder.
 */
#pragma once
// A copy of the sample plan opened through Application.Plans of the headless
// host, with late-bound calls on its objects: the base of the task objects'
// tests.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "automation/plans/ccom_plan.h"
#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "tests/support/program_folder.h"

namespace quel {

class SamplePlanAutomationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart, and the suite and test names keep apart the suites
    // that share this base.
    folder_ = std::filesystem::temp_directory_path() /
              ("quel_sample_objects_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_suite()->name() + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(BuildProgramFolder() / "Samples" / "Building Plan.plan", folder_ / "Building Plan.plan");
    host_.EventHub().SetStartupComplete(true);
    app_ = CCOMApplication::Create(host_);
    const Ref<Dispatch> plans(Get(*app_, "Plans").value.ObjectValue());
    plan_ = Ref<Dispatch>(Call(*plans, "OpenPlan", {Variant::Text((folder_ / "Building Plan.plan").string())})
                              .value.ObjectValue());
    tasks_ = Ref<Dispatch>(Get(*plan_, "Tasks").value.ObjectValue());
  }
  void TearDown() override {
    // The assignment runs from right to left, so plan_ is emptied before tasks_; the application
    // object follows.
    tasks_ = plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    // With an error_code a failed removal doesn't throw, and its result is ignored.
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  InvokeResult Get(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::PropertyGet, std::move(args));
  }
  InvokeResult Put(Dispatch& object, std::string_view name, Variant value) {
    return CallMember(object, name, InvokeKind::PropertyPut, {std::move(value)});
  }
  // An object property's reference put (Set x.Member = object).
  InvokeResult PutRef(Dispatch& object, std::string_view name, Variant value) {
    return CallMember(object, name, InvokeKind::PropertyPutRef, {std::move(value)});
  }
  // A parameterised property: its parameters, then the value.
  InvokeResult PutWith(Dispatch& object, std::string_view name, std::vector<Variant> args) {
    return CallMember(object, name, InvokeKind::PropertyPut, std::move(args));
  }
  InvokeResult Call(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    return CallMember(object, name, InvokeKind::Method, std::move(args));
  }
  // An object a member gives, expected to be given.
  Ref<Dispatch> Object(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
    const InvokeResult got = Get(object, name, std::move(args));
    // A failed expectation doesn't stop the helper; the caller still gets a Ref of whatever the
    // result holds.
    EXPECT_EQ(got.hr, S_OK) << name;
    return Ref<Dispatch>(got.value.ObjectValue());
  }
  CBrenmoDoc& Document() {
    CBrenmoDoc* document = dynamic_cast<CCOMPlan&>(*plan_).GetDocument();
    if (document == nullptr) throw std::logic_error("the plan closed");
    return *document;
  }

  std::filesystem::path folder_;
  // Declared before host_, whose initializer takes it; the Refs below are destroyed before both.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> tasks_;
};

}  // namespace quel
