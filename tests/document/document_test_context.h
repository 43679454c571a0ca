#pragma once
// An application context for document tests: a profile in a temporary
// configuration folder, a scripted prompt and a fixed clock (noon UTC, so the
// local date is the same in every time zone a test machine uses).
#include <chrono>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "core/clock.h"
#include "document/brenmo_doc.h"
#include "platform/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

class DocumentTestContext {
 public:
  // Today is 2024-03-15 unless another day is given.
  explicit DocumentTestContext(std::chrono::sys_days today = std::chrono::sys_days{
                                   std::chrono::year{2024} / std::chrono::March / 15})
      : prompt_(std::make_shared<ScriptedPrompt>()),
        profile_(std::make_shared<Profile>(std::string(kDefaultProfileCompany), "document-tests")) {
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
    context_.SetClock(std::make_shared<FixedClock>(today + std::chrono::hours{12}));
  }

  ApplicationContext& Context() { return context_; }
  Profile& GetProfile() { return *profile_; }
  ScriptedPrompt& Prompt() { return *prompt_; }
  // The context without a profile: the built-in defaults only.
  void DropProfile() { context_.SetProfile(nullptr); }

  std::unique_ptr<CBrenmoDoc> MakeDocument() { return std::make_unique<CBrenmoDoc>(context_); }
  std::unique_ptr<CBrenmoDoc> MakeNewPlan() {
    auto document = MakeDocument();
    document->OnNewDocument();
    return document;
  }

 private:
  ScopedConfigHome home_;
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_;
  std::shared_ptr<Profile> profile_;
};
