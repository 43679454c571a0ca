#pragma once
// An application context for document tests: a profile in a temporary
// configuration folder, a scripted prompt and a fixed clock at local noon of
// the given day, so the plan's "today" is that day in every time zone.
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "core/application_context.h"
#include "core/app/clock.h"
#include "document/brenmo_doc.h"
#include "platform/profile/profile.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

class DocumentTestContext {
 public:
  // Today is 2024-03-15 unless another day is given.
  explicit DocumentTestContext(std::chrono::sys_days today = std::chrono::sys_days{
                                   std::chrono::year{2024} / std::chrono::March / 15})
      : prompt_(std::make_shared<ScriptedPrompt>()),
        profile_(std::make_shared<Profile>(std::string(kDefaultProfileCompany), "document-tests")) {
    context_.SetPrompt(prompt_);
    context_.SetProfile(profile_);
    context_.SetClock(std::make_shared<FixedClock>(LocalNoon(today)));
  }

  static std::chrono::system_clock::time_point LocalNoon(std::chrono::sys_days day) {
    const std::chrono::year_month_day date{day};
    std::tm parts{};
    parts.tm_year = static_cast<int>(date.year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    parts.tm_hour = 12;
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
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

}  // namespace quel
