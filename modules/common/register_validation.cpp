/*
 * Decides whether a register document passes: the settings file can switch the check off, and
 * otherwise the schema verdict becomes either true or one error message and false.
 */
#include "modules/common/register_validation.h"

#include "companions/common/companion_ini.h"
#include "companions/common/xml_toolbox.h"
#include "core/prompt.h"
#include "platform/xml/xml_document_wrapper.h"

namespace quel {
namespace {

constexpr std::string_view kRegisterNamespaceText = "urn:quellarion:riskregister";

// The answer is dropped because the message only informs; the caller returns false whatever the
// user presses.
void ShowValidationMessage(IPrompt& prompt, std::string text, std::string_view caption) {
  PromptRequest request;
  request.text = std::move(text);
  request.caption = std::string(caption);
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

}  // namespace

bool ValidateRegisterDocument(CXmlDocumentWrapper& document, const std::filesystem::path& programFolder,
                              const std::filesystem::path& schema, IPrompt& prompt, std::string_view caption) {
  if (ReadIni("XML", "SchemaValidationOn", programFolder / "quellarion.ini", "FALSE") == "FALSE") return true;
  // Read only for the Invalid verdict, where it supplies the message text.
  XmlParseError violation;
  switch (document.CheckSchema(schema, kRegisterNamespaceText, violation)) {
    case XmlSchemaVerdict::Valid:
      return true;
    case XmlSchemaVerdict::Invalid:
      ShowValidationMessage(prompt, XMLParseErrorText(violation, "XML"), "MSXMLParser");
      return false;
    // Leaves the switch to reach the general message, which has no parse error to quote.
    case XmlSchemaVerdict::Failed:
      break;
  }
  ShowValidationMessage(prompt, "Error in ValidateXMLDocumentWithSchema", caption);
  return false;
}

}  // namespace quel
