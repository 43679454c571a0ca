#include "app/shell/msp_template_install.h"

#include <chrono>
#include <system_error>
#include <vector>

#include "app/string_ids.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "platform/outside_program.h"

namespace quel {

namespace {

// The registration only writes the add-in's entry; a companion that takes
// longer is stuck and is stopped.
constexpr std::chrono::seconds kRegistrationLimit{30};

bool IsProgramFile(const std::filesystem::path& program) {
  std::error_code error;
  return std::filesystem::is_regular_file(program, error);
}

}  // namespace

MspTemplateInstall InstallIntoMicrosoftProject(IPrompt& prompt, const std::string& caption,
                                               const std::filesystem::path& programFolder) {
  MspTemplateInstall done;
  PromptRequest question;
  question.text = LoadResString(kStrMspTemplateInstallQuestion);
  question.caption = caption;
  question.buttons = PromptButtons::YesNo;
  question.icon = PromptIcon::Question;
  question.defaultResult = PromptResult::Yes;
  if (prompt.Ask(question).result != PromptResult::Yes) return done;

  // The updater has no window; it runs beside the program and reports by
  // its own message boxes, so nothing waits for it.
  const std::filesystem::path updater = programFolder / kTemplateUpdaterProgram;
  std::string reason;
  if (IsProgramFile(updater)) done.updaterStarted = StartDetachedProgram(updater, {}, programFolder, reason);

  const std::filesystem::path addin = programFolder / kMsProjectAddinProgram;
  if (IsProgramFile(addin)) {
    const OutsideProgramResult run = RunOutsideProgram(addin, {"--register"}, kRegistrationLimit);
    done.registered = run.exited && run.exitCode == 0;
  }
  return done;
}

}  // namespace quel
