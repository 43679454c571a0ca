/*
 * Runs what a chosen menu entry is bound to, and keeps the macro security level in the profile.
 * RunModuleCommand finds the action by its id and takes the first thing it names: module method,
 * program, then COM method. The result tells which kind was tried, not whether it succeeded.
 */
#include "app/shell/module_commands.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "app/shell/menu_actions.h"
#include "core/text.h"
#include "platform/automation/ipc/create_object.h"
#include "platform/outside_program.h"
#include "platform/profile/profile.h"

namespace quel {

bool LaunchAddInMethod(const std::string& project, const std::string& className, const std::string& method) {
  Ref<Dispatch> module;
  if (Failed(CreateObject(project + "." + className, module)) || !module) return false;
  DispId id = DISPID_UNKNOWN;
  if (Failed(module->GetIDsOfNames(method, id))) return false;
  CallArguments none;
  const HRESULT result = module->Invoke(id, InvokeKind::Method, none).hr;
  // A launched module object lives until the program ends: what it started
  // (a window, a listener) may outlast the call. The list is never
  // destroyed, so no object is released after its library may be gone.
  static auto* const launched = new std::vector<Ref<Dispatch>>;
  // The object is kept even when the call failed; only a failed creation or an unknown method name
  // returns earlier.
  launched->push_back(std::move(module));
  return Succeeded(result);
}

ModuleCommandRun RunModuleCommand(const MenuActionList& actions, int id, const AddInLauncher& launchAddIn) {
  const CMenuAction* action = actions.FindByCommand(id);
  if (action == nullptr) return ModuleCommandRun::Nothing;
  if (!action->m_strProject.empty()) {
    launchAddIn(action->m_strProject, action->m_strClass, action->m_strMethod);
    return ModuleCommandRun::AddInMethod;
  }
  if (!action->m_strExeName.empty()) {
    const std::filesystem::path folder(action->m_strExeFolder);
    std::error_code error;
    std::filesystem::path program = folder / action->m_strExeName;
    // A program the menu files name as the other system does ("X.exe") is
    // the file "X" here.
    if (!std::filesystem::is_regular_file(program, error) && MakeLower(program.extension().string()) == ".exe")
      program.replace_extension();
    // Tested again because the name may have changed above; a folder or a missing file starts
    // nothing.
    if (!std::filesystem::is_regular_file(program, error)) return ModuleCommandRun::Nothing;
    std::string reason;
    StartDetachedProgram(program, SplitProgramParameters(action->m_strExeParameters), folder, reason);
    return ModuleCommandRun::Program;
  }
  if (!action->m_strCOMProject.empty()) {
    launchAddIn(action->m_strCOMProject, action->m_strClass, action->m_strMethod);
    return ModuleCommandRun::AddInMethod;
  }
  return ModuleCommandRun::Nothing;
}

std::vector<std::string> SplitProgramParameters(std::string_view text) {
  std::vector<std::string> arguments;
  std::string current;
  bool inQuotes = false;
  bool started = false;
  for (char c : text) {
    if (c == '"') {
      inQuotes = !inQuotes;
      // A quote alone begins an argument, so "" passes an empty one. Quotes join with the text
      // around them: a"b c"d becomes the single argument ab cd. An unclosed quote holds blanks up
      // to the end of the text.
      started = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (started) arguments.push_back(current);
      current.clear();
      started = false;
    } else {
      current += c;
      started = true;
    }
  }
  if (started) arguments.push_back(current);
  return arguments;
}

// The stored number is returned as it is, without a check against the three levels.
int ReadMacroSecurity(const Profile& profile) { return profile.GetProfileInt("Macro", "Security", kAlwaysWarn); }

void WriteMacroSecurity(Profile& profile, int level) { profile.WriteProfileInt("Macro", "Security", level); }

}  // namespace quel
