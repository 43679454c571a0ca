#pragma once
// The register document checked against the register's schema when the
// program's initialisation file asks for it ("SchemaValidationOn" of
// section "XML": anything but the exact "FALSE" switches it on; no key is
// "FALSE"). A document that breaks the schema is told as the parser's
// error (titled "MSXMLParser"); a schema that cannot be read as "Error in
// ValidateXMLDocumentWithSchema" under the module's caption.
#include <filesystem>
#include <string_view>

namespace quel {

class CXmlDocumentWrapper;
class IPrompt;

// True when the check is off or the document is valid.
bool ValidateRegisterDocument(CXmlDocumentWrapper& document, const std::filesystem::path& programFolder,
                              const std::filesystem::path& schema, IPrompt& prompt, std::string_view caption);

}  // namespace quel
