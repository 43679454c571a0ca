#include "bench/exchange/xer_bench_file.h"

#include <memory>
#include <string>

#include "core/app/choice_prompt.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "exchange/xer/xer_profile.h"
#include "platform/profile/profile.h"

namespace quel {
namespace {

// Answers the project choice with every project of the file ticked; any
// other request with its default.
class AllProjectsPrompt final : public IPrompt, public IChoicePrompt {
 public:
  PromptAnswer Ask(const PromptRequest& request) override { return PromptAnswer{request.defaultResult, false}; }
  ChoicePromptAnswer AskChoice(const ChoicePromptRequest& request) override {
    ChoicePromptAnswer answer = DefaultChoiceAnswer(request);
    // The first check box of the project choice: import all projects.
    if (!request.checks.empty() && request.checks.front().label.starts_with("Import all projects")) {
      answer.checks.front() = true;
      answer.result = kChoicePromptOk;
    }
    return answer;
  }
};

}  // namespace

// The choices of a run, as the profile holds them.
void SetXerBenchChoices(ApplicationContext& context, const std::filesystem::path& file, bool byWbs, int unit) {
  const auto profile = std::make_shared<Profile>(file.parent_path() / (file.stem().string() + ".ini"));
  profile->WriteProfileInt(kXerSection, kXerImportWbsKey, byWbs ? 1 : 0);
  profile->WriteProfileString(kXerSection, kXerImportUnitKey, std::to_string(unit));
  context.SetProfile(profile);
  context.SetPrompt(std::make_shared<AllProjectsPrompt>());
}

}  // namespace quel
