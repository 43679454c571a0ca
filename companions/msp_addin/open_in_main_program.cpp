#include "companions/msp_addin/open_in_main_program.h"

#include <spawn.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "companions/common/program_connection.h"
#include "companions/common/registry_access.h"
#include "companions/msp_addin/addin_commands.h"
#include "companions/msp_addin/addin_host.h"
#include "companions/msp_addin/addin_messages.h"
#include "companions/msp_addin/addin_settings.h"
#include "companions/msp_addin/main_window_command.h"
#include "companions/msp_addin/project_checks.h"
#include "core/prompt.h"
#include "core/text.h"
#include "platform/automation/dispatch.h"

extern char** environ;

namespace quel {

namespace {

constexpr int kWindowStateMinimized = 1;

Variant CallOrThrow(Dispatch& object, std::string_view member, InvokeKind kind, std::vector<Variant> args = {}) {
  InvokeResult result = CallMember(object, member, kind, std::move(args));
  if (Failed(result.hr))
    throw std::runtime_error(result.error ? result.error->description
                                          : "The main program refused " + std::string(member) + ".");
  return result.value;
}

// The program started for automation (the "MSP_toolbar" start), not waited for.
void StartMainProgram(const std::filesystem::path& folder) {
  const std::filesystem::path program = folder / "VarendelRiskAnalysis";
  std::string programText = program.string();
  std::string argument = "MSP_toolbar";
  std::vector<char*> argv{programText.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = ::posix_spawn(&pid, programText.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0)
    throw std::runtime_error(programText + ": " + std::strerror(error));
}

// The program's Application once it serves automation; null meanwhile.
Ref<Dispatch> RunningMainProgram() {
  Ref<Dispatch> application;
  if (Failed(GetRunningApplication(application, std::chrono::seconds(5))))
    return nullptr;
  return application;
}

}  // namespace

void ActivateMainProgram(Dispatch& mainProgram, const std::string& profileKey) {
  const Variant state = CallOrThrow(mainProgram, "WindowState", InvokeKind::PropertyGet);
  CallOrThrow(mainProgram, "Visible", InvokeKind::PropertyPut, {Variant::Bool(true)});
  CallOrThrow(mainProgram, "WindowState", InvokeKind::PropertyPut, {Variant::I4(kWindowStateMinimized)});
  CallOrThrow(mainProgram, "WindowState", InvokeKind::PropertyPut,
              {Variant::I4(static_cast<std::int32_t>(state.IntValue()))});
  const std::string main = GetRegValue(RegistryRoot::CurrentUser, profileKey + "\\hwnd", "main", "");
  long handle = 0;
  const auto [end, error] = std::from_chars(main.data(), main.data() + main.size(), handle);
  if (main.empty() || error != std::errc() || end != main.data() + main.size())
    throw std::runtime_error("Type mismatch");
}

void OpenInMainProgram(OpenInMainProgramPorts& ports, const AddinSettings& settings, Ref<Dispatch>& mainProgram) {
  IAddinHost& host = ports.host;
  if (!host.HasActiveProject() || !CheckActiveProject(host, ports.prompt, false))
    return;
  const std::string fullName = host.FullName();
  const std::string extension = MakeLower(Utf16Length(fullName) >= 3 ? Utf16Right(fullName, 3) : fullName);
  // The stand-in keeps projects as Project XML files, which the main
  // program imports as it does ".mpp" files.
  if (extension != "mpp" && extension != "xml") {
    ShowAddinMessage(ports.prompt, "To import into Quellarion please save the file to mpp format.",
                     PromptIcon::Information);
    return;
  }
  // Without a working key the values would land at the profile's root.
  if (settings.profileKey.empty()) {
    ShowAddinMessage(ports.prompt, "No working key in 'Quellarion.ini' file.", PromptIcon::Warning);
    return;
  }
  const std::string& key = settings.profileKey;
  try {
    if (LiveMainProgram(key) == 0 || !(mainProgram = RunningMainProgram())) {
      StartMainProgram(GetRegValue(RegistryRoot::CurrentUser, key + "\\Network", "Exe_Path", ""));
      host.RestoreHostWindow();
      // The program serves automation only once it has started up.
      mainProgram = nullptr;
      const bool answered = ports.wait(
          [&mainProgram] { return static_cast<bool>(mainProgram = RunningMainProgram()); },
          std::chrono::duration_cast<std::chrono::milliseconds>(kMainProgramStartLimit));
      if (!answered || !mainProgram)
        throw std::runtime_error("Varendel Risk Analysis did not answer within " +
                                 std::to_string(kMainProgramStartLimit.count()) + " seconds.");
    }
    CallOrThrow(*mainProgram, "Visible", InvokeKind::PropertyPut, {Variant::Bool(false)});
    ActivateMainProgram(*mainProgram, key);
    if (!SetRegValue(RegistryRoot::CurrentUser, key + "\\MspRiskAddin", "ProjPath", kRegSz,
                     ProjectFilePath(host.FullName())))
      throw std::runtime_error("The project's path could not be written to the profile.");
    PostMainWindowCommand(kOpenMspFileCommand, key);
  } catch (const std::exception& error) {
    ShowAddinMessage(ports.prompt, error.what(), PromptIcon::None);
    try {
      if (mainProgram)
        ActivateMainProgram(*mainProgram, key);
    } catch (const std::exception&) {
      // Only the first failure is shown.
    }
  }
}

}  // namespace quel
