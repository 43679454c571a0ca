#pragma once
// The designer's start-up: the program key, the decimal point, the running
// flag, the active plan and its register, the folders and the field and
// level catalogues, in that order; and the one end of the designer.
#include <filesystem>
#include <string>

#include "companions/report_designer/field_catalogue.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {

class IDesignerProgram;
class IPrompt;

// What start-up found, read by the rest of the designer.
struct DesignerSession {
  std::string programKey;
  std::string savedDecimalSeparator;
  bool separatorChanged = false;
  bool runningFlagWritten = false;
  std::filesystem::path programFolder;
  std::filesystem::path othersFolder;
  std::filesystem::path defaultLogoPath;
  std::string planDecPlaces = "0";
  CXmlDocumentWrapper registerDocument;
  CXmlNodeWrapper registerRoot;
  CXmlDocumentWrapper lookup;
  LevelCatalogue catalogue;
};

struct StartupOutcome {
  bool run = false;
  // Why start-up ended (also for the ends the user is not told of).
  std::string reason;
};

// The running flag's place: the program key + "\RiskRegister".
inline constexpr const char* kBuilderAppRunning = "BuilderAppRunning";

// Runs the start-up steps; messages go to the prompt. `program` may be null
// (no running program). On an end the caller runs EndDesignerSteps.
StartupOutcome StartUpDesigner(IPrompt& prompt, IDesignerProgram* program, const std::filesystem::path& designerFolder,
                               DesignerSession& session);
// The end: the user's decimal separator back and the running flag "false"
// (each only when start-up had changed it).
void EndDesignerSteps(const DesignerSession& session);

// Thrown by the engine where the designer ends at once; the program's main
// runs the end steps and exits.
struct DesignerEnded {};

}  // namespace quel
