/*
 * Brings the designer from nothing to a filled session, or ends with a reason, and undoes its
 * changes to the user's settings. StartUpDesigner works strictly in order: the program key locates
 * the later registry values, the plan supplies the register, and the register extends the lookup
 * from which the level catalogue is read. Flags in the session record which settings were changed,
 * and EndDesignerSteps reads them, so it fits an end at any step.
 */
#include "companions/report_designer/designer_startup.h"

#include <iostream>

#include "companions/common/companion_ini.h"
#include "companions/common/locale_values.h"
#include "companions/common/registry_access.h"
#include "companions/common/tool_box.h"
#include "companions/common/xml_toolbox.h"
#include "companions/report_designer/designer_program.h"
#include "core/prompt.h"

namespace quel {

namespace {

void Inform(IPrompt& prompt, const std::string& text) {
  PromptRequest request;
  request.text = text;
  request.icon = PromptIcon::Information;
  prompt.Ask(request);
}

StartupOutcome Ended(std::string reason, bool told) {
  // With told true nothing is logged here, because the caller has already dealt with the message.
  if (!told) std::cerr << "RegisterReportDesigner: " << reason << "\n";
  return {false, std::move(reason)};
}

// The active plan has a file: a plan never saved is saved first.
bool CheckPlanSaved(IPrompt& prompt, IDesignerProgram* program) {
  try {
    if (!program || !program->HasActivePlan()) throw ProgramCallError("No plan is open.");
    if (program->ActivePlanPath().empty()) {
      Inform(prompt, "Please save the plan before continuing.");
      program->SaveActivePlan();
    }
    return true;
  } catch (const ProgramCallError& error) {
    std::cerr << "RegisterReportDesigner: " << error.what() << "\n";
    Inform(prompt, "No plan loaded.");
    return false;
  }
}

}  // namespace

StartupOutcome StartUpDesigner(IPrompt& prompt, IDesignerProgram* program, const std::filesystem::path& designerFolder,
                               DesignerSession& session) {
  session.programKey = GetRegPath(designerFolder.parent_path(), prompt);
  // Ends before any setting is touched, so both flags are still false and EndDesignerSteps changes
  // nothing.
  if (session.programKey.empty()) return Ended("No working key in 'Quellarion.ini' file.", true);
  const std::string& key = session.programKey;

  // The user's separator has to be read before the point is set, or there would be nothing to put
  // back.
  session.savedDecimalSeparator = GetLocaleValue(kLocaleDecimalSymbol);
  SetLocaleValue(kLocaleDecimalSymbol, ".");
  session.separatorChanged = true;

  SetRegValue(RegistryRoot::CurrentUser, key + "\\RiskRegister", kBuilderAppRunning, kRegSz, std::string("true"));
  session.runningFlagWritten = true;

  // Also the guard for a null program: CheckPlanSaved returns false for it, so the calls through
  // program further down need no test of their own.
  if (!CheckPlanSaved(prompt, program)) return Ended("No plan loaded.", true);

  const std::string exePath = GetRegValue(RegistryRoot::CurrentUser, key + "\\Network", "Exe_Path", "");
  if (exePath.empty() || !FolderExists(exePath)) return Ended("The program folder '" + exePath + "' does not exist.", false);
  session.programFolder = exePath;

  const std::string others = GetRegValue(RegistryRoot::CurrentUser, key + "\\Options", "OtherPath", "");
  // An empty OtherPath falls back to the Others folder below the program folder.
  session.othersFolder = others.empty() ? session.programFolder / "Others" : std::filesystem::path(others);

  // A logo in the others folder wins. Otherwise the path is built from the program's answer
  // without testing that the file is there.
  const std::filesystem::path logo = session.othersFolder / "Logo.gif";
  if (FileExists(logo.string())) {
    session.defaultLogoPath = logo;
  } else {
    std::filesystem::path programFolder = session.programFolder;
    try {
      programFolder = program->ExePath();
    } catch (const ProgramCallError&) {
      // The folder the profile names stands in for the program's own answer.
    }
    session.defaultLogoPath = programFolder / "Others" / "Logo.gif";
  }

  std::string registerText;
  try {
    // The register comes as text stored in the plan. A failed call and an empty text are told
    // apart: the first is reported as no plan, the second as a register that does not exist yet.
    registerText = program->GetCustomData("RR2-XML");
  } catch (const ProgramCallError& error) {
    Inform(prompt, "No plan loaded.");
    return Ended(error.what(), true);
  }
  if (registerText.empty()) {
    Inform(prompt, "A xml version of the risk register does not currently exist.");
    return Ended("A xml version of the risk register does not currently exist.", true);
  }
  if (!LoadXMLDoc(session.registerDocument, registerText, RiskRegisterSelectionNamespaces()))
    return Ended("The risk register does not parse: " + session.registerDocument.GetParseError().reason, false);

  session.planDecPlaces = GetRegValue(RegistryRoot::CurrentUser, key + "\\RiskRegister", "PlanDecPlaces", "0");
  session.registerRoot = session.registerDocument.GetRoot();

  // Must come before ReadLevelCatalogue, which sees the impact and user fields only once they have
  // been added to the lookup.
  if (!BuildFieldCatalogue(session.lookup, session.registerRoot, session.programFolder))
    return Ended("The report lookup file cannot be loaded.", false);
  session.catalogue = ReadLevelCatalogue(session.lookup);
  if (!session.catalogue.problem.empty()) return Ended(session.catalogue.problem, false);
  return {true, {}};
}

void EndDesignerSteps(const DesignerSession& session) {
  // The session is const, so the flags stay set; a second call just writes the same two values
  // again.
  if (session.separatorChanged) SetLocaleValue(kLocaleDecimalSymbol, session.savedDecimalSeparator);
  if (session.runningFlagWritten)
    SetRegValue(RegistryRoot::CurrentUser, session.programKey + "\\RiskRegister", kBuilderAppRunning, kRegSz,
                std::string("false"));
}

}  // namespace quel
