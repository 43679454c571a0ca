// Schema validation of CXmlDocumentWrapper.
#include <libxml/schemasInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <memory>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "platform/files/atomic_file.h"
#include "platform/string_ids.h"
#include "platform/xml/reports_folder.h"
#include "platform/xml/xml_document_state.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_messages.h"
#include "platform/xml/xml_nodes.h"
#include "platform/xml/xml_parse.h"

namespace quel {
namespace {

constexpr std::string_view kWorkingFileName = "XMLSchemaTest.xml";

using SchemaVerdict = XmlSchemaVerdict;

// Swallows the errors met while reading the schema itself: a schema that cannot be read shows only
// as the null result of the parse, which becomes Failed.
void IgnoreSchemaError(void*, xmlError*) {}

// Keeps the first violation.
void KeepFirstViolation(void* target, xmlError* error) {
  auto* violation = static_cast<XmlParseError*>(target);
  // A filled reason marks that a violation is already held, so later ones are dropped. An error
  // without a message leaves the reason empty, and the next one then takes its place.
  if (error == nullptr || !violation->reason.empty()) return;
  violation->code = error->code;
  violation->reason = error->message != nullptr ? error->message : "";
  while (!violation->reason.empty() && violation->reason.back() == '\n') violation->reason.pop_back();
  violation->line = error->line;
  violation->linePosition = error->int2;
}

struct SchemaParserDeleter {
  void operator()(xmlSchemaParserCtxt* parser) const { xmlSchemaFreeParserCtxt(parser); }
};
struct SchemaDeleter {
  void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
struct SchemaValidatorDeleter {
  void operator()(xmlSchemaValidCtxt* validator) const { xmlSchemaFreeValidCtxt(validator); }
};

// Failed means that no verdict was reached, Invalid that the document was checked and broke the
// schema. `violation` must come in with an empty reason, or nothing is written to it; its url
// stays as the caller set it.
SchemaVerdict CheckAgainstSchema(xmlDoc* doc, const std::filesystem::path& schemaFile, std::string_view nameSpace,
                                 XmlParseError& violation) {
  std::unique_ptr<xmlSchemaParserCtxt, SchemaParserDeleter> parser(xmlSchemaNewParserCtxt(schemaFile.c_str()));
  if (!parser) return SchemaVerdict::Failed;
  xmlSchemaSetParserStructuredErrors(parser.get(), IgnoreSchemaError, nullptr);
  std::unique_ptr<xmlSchema, SchemaDeleter> schema(xmlSchemaParse(parser.get()));
  if (!schema) return SchemaVerdict::Failed;
  // The schema must be the one of the namespace asked for.
  if (XmlString(schema->targetNamespace) != nameSpace) return SchemaVerdict::Failed;
  // The validator works on the schema without owning it. Declared later, it is destroyed first, so
  // the schema outlives it on each return.
  std::unique_ptr<xmlSchemaValidCtxt, SchemaValidatorDeleter> validator(xmlSchemaNewValidCtxt(schema.get()));
  if (!validator) return SchemaVerdict::Failed;
  xmlSchemaSetValidStructuredErrors(validator.get(), KeepFirstViolation, &violation);
  const int result = xmlSchemaValidateDoc(validator.get(), doc);
  if (result == 0) return SchemaVerdict::Valid;
  // libxml answers a positive error code for a document that breaks the schema and -1 for a
  // failure of its own.
  return result > 0 ? SchemaVerdict::Invalid : SchemaVerdict::Failed;
}

// The text of the 1-based line of the file.
std::string FileLine(const std::filesystem::path& file, int line) {
  std::string bytes;
  std::string error;
  return ReadWholeFile(file, bytes, error) ? XmlLineText(bytes, line) : std::string();
}

}  // namespace

bool IsXmlSchemaCheckOn(const ApplicationContext* context) {
  // Off without a context. The comparison is exact, so a setting read as "false" or "0" counts as
  // on.
  return context != nullptr && context->GetIniString("XML", "SchemaValidationOn", "FALSE") != "FALSE";
}

// True also comes back when the check is switched off, so it does not prove that the document was
// validated.
bool CXmlDocumentWrapper::ValidateAgainstSchema(const std::filesystem::path& schema, std::string_view nameSpace) {
  ApplicationContext* context = GetContext();
  if (!IsXmlSchemaCheckOn(context)) return true;
  const std::filesystem::path workingFile = GetHtmlReportPath(kWorkingFileName);
  if (!state_ || workingFile.empty()) {
    ShowXmlMessage(context, LoadResString(kStrValidationProblem));
    return false;
  }
  // Validated as written, so that line numbers point into the working file.
  Save(workingFile);
  Load(workingFile.string());
  XmlBusyScope busy(context, kStrValidating);
  XmlParseError violation;
  violation.url = workingFile.string();
  switch (CheckAgainstSchema(state_->Doc(), schema, nameSpace, violation)) {
    case SchemaVerdict::Valid:
      return true;
    case SchemaVerdict::Invalid:
      violation.sourceText = FileLine(workingFile, violation.line);
      // Kept in the state as well as shown, so the violation can still be read after the call.
      state_->parseError = violation;
      ShowXmlParseError(context, violation);
      return false;
    case SchemaVerdict::Failed:
      break;
  }
  ShowXmlMessage(context, LoadResString(kStrValidationProblem));
  return false;
}

XmlSchemaVerdict CXmlDocumentWrapper::CheckSchema(const std::filesystem::path& schema, std::string_view nameSpace,
                                                  XmlParseError& violation) const {
  // Unlike ValidateAgainstSchema, this checks the tree in memory: it asks no setting, writes no
  // file and shows no message, and it leaves the violation's sourceText unfilled.
  if (!state_ || state_->Doc() == nullptr) return XmlSchemaVerdict::Failed;
  return CheckAgainstSchema(state_->Doc(), schema, nameSpace, violation);
}

}  // namespace quel
