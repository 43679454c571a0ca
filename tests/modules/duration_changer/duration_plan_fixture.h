/*
 * Builds a plan through the automation calls and reads it back the same way, so the tests see what
 * an automation client would see. SetUp registers the scripted prompt through the module host
 * before the plan exists; tests queue answers on it and compare the recorded texts with kQuestion.
 * A derived fixture that overrides SetUp must call this one before it adds tasks.
 */
#pragma once
// A new plan of the headless program with the calendar "Night" beside the
// plan's own, normal tasks on each, and the module's prompt scripted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/common/locale_values.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "tests/support/scripted_prompt.h"

namespace quel::durations {

class DurationPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The factor is parsed with this symbol, so it is fixed here and put back in TearDown.
    SetLocaleValue(kLocaleDecimalSymbol, ".");
    host_.EventHub().SetStartupComplete(true);
    moduleHost_.prompt = &prompt_;
    SetModuleHost(&moduleHost_);
    app_ = CCOMApplication::Create(host_);
    plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
    night_ = Ref<Dispatch>(CallMethod(*GetObjectValue(*plan_, "Calendars"), "Add", {Variant::Text("Night")}).ObjectValue());
  }
  void TearDown() override {
    // References go in the reverse order of their making, while host_ is still alive. The module
    // host is then unregistered because moduleHost_ dies with the fixture.
    night_ = Ref<Dispatch>();
    plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    SetModuleHost(nullptr);
    SetLocaleValue(kLocaleDecimalSymbol, ".");
  }
  // A task of the given type and remaining duration on `calendar` (none:
  // the plan's default).
  Ref<Dispatch> AddTask(const std::string& id, std::int32_t remaining, const Ref<Dispatch>& calendar,
                        std::int32_t type = 0) {
    const Ref<Dispatch> task(CallMethod(*GetObjectValue(*plan_, "Tasks"), "Add").ObjectValue());
    PutValue(*task, "ID", {Variant::Text(id)});
    if (type != 0) PutValue(*task, "TaskType", {Variant::I4(type)});
    // The remaining duration is written for type 0 only; for another type the argument is ignored.
    if (type == 0) PutValue(*task, "RemainingDuration", {Variant::I4(remaining)});
    if (calendar) {
      EXPECT_EQ(CallMember(*task, "Calendar", InvokeKind::PropertyPutRef, {Variant::Object(calendar)}).hr, S_OK);
    }
    return task;
  }
  std::int32_t Remaining(const std::string& id) {
    return GetLong(*GetObjectValue(*GetObjectValue(*plan_, "Tasks"), "Item", {Variant::Text(id)}), "RemainingDuration");
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const PromptRequest& shown : prompt_.Shown()) texts.push_back(shown.text);
    return texts;
  }

  // Order matters: host_ is built over context_, and moduleHost_ points at prompt_, so the later
  // member is destroyed before what it uses.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  ScriptedPrompt prompt_;
  ModuleHost moduleHost_;
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> night_;
};

inline const std::string kQuestion =
    "This will change the remaining durations of the tasks assigned the selected calendar and cannot be "
    "undone.\n\nAre you sure you want to continue?";

}  // namespace quel::durations
