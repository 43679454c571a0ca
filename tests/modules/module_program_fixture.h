#pragma once
// A module's surroundings as the program gives them: a headless program
// whose live Application is reached through the process's class registry,
// the build's Modules/ registrations loaded, and the module host with a
// scripted prompt and a log. Suites add their window port.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/application/ccom_application.h"
#include "automation/headless/headless_host.h"
#include "companions/common/locale_values.h"
#include "core/application_context.h"
#include "modules/common/module_host.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class ModuleProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The user's own symbol is the point unless a test says otherwise.
    SetLocaleValue(kLocaleDecimalSymbol, ".");
    context_.SetPrompt(prompt_);
    host_.EventHub().SetStartupComplete(true);
    const CoClassInfo& info = ApplicationClassInfo();
    registry_.LoadText("class\t" + info.clsid + "\t" + info.description + "\nprogid\t" + info.progId + "\t" +
                           info.clsid + "\nprogid\tQuellarion8.Application\t" + info.clsid + "\t" + info.progId + "\n",
                       "program");
    registry_.LoadFolder(BuildProgramFolder() / "Modules");
    registry_.RegisterRunningFactory(info.clsid, [this] { return Ref<Dispatch>(CCOMApplication::Create(host_)); });
    SetProcessClassRegistry(&registry_);
    moduleHost_.prompt = prompt_.get();
    moduleHost_.log = [this](const std::string& line) { log_.push_back(line); };
    SetModuleHost(&moduleHost_);
  }
  void TearDown() override {
    SetModuleHost(nullptr);
    SetProcessClassRegistry(nullptr);
    SetLocaleValue(kLocaleDecimalSymbol, ".");
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const PromptRequest& request : prompt_->Shown()) texts.push_back(request.text);
    return texts;
  }

  ApplicationContext context_;
  HeadlessHost host_{context_};
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  ClassRegistry registry_;
  ModuleHost moduleHost_;
  std::vector<std::string> log_;
};

}  // namespace quel
