#pragma once
// The reader of ".xml" files: Microsoft Project XML through the bundled style
// sheet, any other XML through a style sheet the user chooses.
#include <optional>
#include <string_view>

#include "exchange/msp_xml/msp_xml_parameters.h"

namespace quel {

class ApplicationContext;
class CXmlDocumentWrapper;
class ImportReaders;

inline constexpr std::string_view kMspNamespace = "http://schemas.microsoft.com/project";
// The shipped style sheet that writes a plan as Project XML, in the Others folder.
inline constexpr std::string_view kMspExportStyleSheet = "Microsoft Project XML.xsl";
// The dialog template of the planning-units choice.
inline constexpr int kMspUnitsDialogId = 2378;

// Registers CImport::ImportProjectXml as the reader of the ProjectXml kind.
void RegisterProjectXmlReader(ImportReaders& readers);

// Whether the loaded document is Project XML: its root is "Project" in
// the Project namespace, whatever its "SaveVersion" (or none). Declares the
// prefix "msp" for that namespace on the document.
bool IsProjectXmlDocument(CXmlDocumentWrapper& input);

// The planning unit: the keyword of `preset` when it names one, else the
// user's choice; nothing when cancelled.
std::optional<MspPlanningUnit> AskMspPlanningUnit(ApplicationContext& context, std::string_view preset);

}  // namespace quel
