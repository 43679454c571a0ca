/*
 * Starts the headless program for each test, adds a new plan through late-bound calls and keeps
 * that plan and its Resources collection for the helpers. SetUp installs the module host before
 * the application is created, and TearDown lets the objects go before it takes the host away. The
 * helpers that add something return the new object, so a test can go on setting values on it.
 */
#pragma once
// A new plan of the headless program whose resources are made through the
// object model, and the module's prompt scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/common/locale_values.h"
#include "core/application_context.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_host.h"
#include "modules/resource_tree/resource_tree_model.h"
#include "tests/support/scripted_prompt.h"

namespace quel::restree {

class ResourceTreePlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLocaleValue(kLocaleDecimalSymbol, ".");
    host_.EventHub().SetStartupComplete(true);
    moduleHost_.prompt = &prompt_;
    SetModuleHost(&moduleHost_);
    app_ = CCOMApplication::Create(host_);
    plan_ = GetObjectValue(*GetObjectValue(*app_, "Plans"), "Add");
    resources_ = GetObjectValue(*plan_, "Resources");
  }
  void TearDown() override {
    // Released from the innermost object outwards, while the module host is still set.
    resources_ = Ref<Dispatch>();
    plan_ = Ref<Dispatch>();
    app_ = Ref<CCOMApplication>();
    SetModuleHost(nullptr);
    SetLocaleValue(kLocaleDecimalSymbol, ".");
  }
  Ref<Dispatch> AddResource(const std::string& name, const std::string& description) {
    const Ref<Dispatch> resource(CallMethod(*resources_, "Add", {Variant::Text(name)}).ObjectValue());
    PutValue(*resource, "Description", {Variant::Text(description)});
    return resource;
  }
  Ref<Dispatch> AddPart(Dispatch& resource, const std::string& part) {
    return Ref<Dispatch>(CallMethod(*GetObjectValue(resource, "SubResources"), "Add", {Variant::Text(part)}).ObjectValue());
  }
  // The root's child whose text is `text`; a new plan also has its own
  // system resources there.
  static const ResourceTreeNode* BasicNode(const ResourceTreeModel& tree, const std::string& text) {
    // Looks at the root's direct children by exact text and gives the first match. The pointer
    // goes into `tree`, so the model must outlive it.
    for (const ResourceTreeNode& child : tree.root.children)
      if (child.text == text) return &child;
    return nullptr;
  }
  // 2026-01-01 and 2026-02-01.
  void TwoEscalationDates() {
    PutValue(*resources_, "EscalationDateCount", {Variant::I4(2)});
    // Indexes count from 1, and dates are days since 1899-12-30: 46023 plus the 31 days of January
    // is 46054.
    PutValue(*resources_, "EscalationDate", {Variant::I4(1), Variant::Date(46023)});
    PutValue(*resources_, "EscalationDate", {Variant::I4(2), Variant::Date(46054)});
  }

  // host_ is built from context_, so context_ must stay declared before it.
  ApplicationContext context_;
  HeadlessHost host_{context_};
  ScriptedPrompt prompt_;
  ModuleHost moduleHost_;
  Ref<CCOMApplication> app_;
  Ref<Dispatch> plan_;
  Ref<Dispatch> resources_;
};

}  // namespace quel::restree
