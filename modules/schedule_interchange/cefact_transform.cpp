/*
 * Runs one style sheet over one XML file and turns the outcome into a kind and a message. Source
 * and sheet are parsed in that order, then the sheet runs, and its result goes to a file or back
 * as text. The first step that fails ends the work, so the output file is touched last.
 */
#include "modules/schedule_interchange/cefact_transform.h"

#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <memory>

#include "companions/common/placeholders.h"
#include "companions/common/xml_transform_run.h"
#include "platform/files/atomic_file.h"
#include "platform/xml/xml_library.h"
#include "platform/xml/xml_parse.h"

namespace quel::cefact {

namespace {

constexpr std::string_view kParseErrorText = "ERROR: %x\r\nSOURCE: %x";
constexpr std::string_view kRunErrorText = "ERROR: '%x'";

// Lets the smart pointer free a libxml2 tree on each early return.
struct FreeDocument {
  void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, FreeDocument>;

TransformResult Result(TransformResult::Kind kind, std::string message) {
  TransformResult result;
  result.kind = kind;
  result.message = std::move(message);
  return result;
}

// A file that cannot be read is reported as the parser reports a document
// it cannot load: with the reason, and no source line.
Document ParseFile(const std::filesystem::path& file, XmlSource kind, TransformResult& failure) {
  std::string bytes;
  std::string readError;
  if (!ReadWholeFile(file, bytes, readError)) {
    failure = Result(TransformResult::Kind::NotWellFormed, FillPlaceholders(kParseErrorText, {readError, ""}));
    return nullptr;
  }
  XmlParseError error;
  Document document(ParseXml(bytes, file.string(), kind, error));
  // `failure` is filled only when there is no document, so callers test the document first.
  if (!document) {
    const std::string reason = error.reason.empty() ? "the document could not be read" : error.reason;
    failure = Result(TransformResult::Kind::NotWellFormed, FillPlaceholders(kParseErrorText, {reason, error.sourceText}));
  }
  return document;
}

// The processor's last error number, or 1 when it recorded none.
std::string LastErrorNumber() {
  const xmlError* last = xmlGetLastError();
  return std::to_string(last != nullptr && last->code != 0 ? last->code : 1);
}

// Only the end is trimmed: "Stopped" with a line break after it becomes "Stopped", and a message
// of blanks alone becomes empty.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

TransformResult TransformXmlFile(const std::filesystem::path& source, const std::filesystem::path& styleSheet,
                                 const std::vector<xslParameterStruct>& parameters,
                                 const std::filesystem::path& output, std::string* text) {
  InitialiseXmlLibrary();
  TransformResult failure;
  Document input = ParseFile(source, XmlSource::FileBytes, failure);
  if (!input) return failure;
  Document sheet = ParseFile(styleSheet, XmlSource::StyleSheet, failure);
  if (!sheet) return failure;
  // Drops errors left over from parsing, so that a number reported below does not come from there.
  xmlResetLastError();
  // The sheet's tree is handed over for good, while the source is only lent and freed here on
  // return.
  StyleSheetRun run = RunCompanionStyleSheetOn(input.get(), sheet.release(), parameters);
  if (run.outcome != StyleSheetOutcome::Done) {
    // A sheet that stops itself says why in its message; anything else is
    // the processor's failure.
    const std::string message = Trimmed(run.message);
    // A sheet that stops without giving a reason falls through and is reported as a failure with a
    // number.
    if (run.stoppedBySheet && !message.empty())
      return Result(TransformResult::Kind::Refused, message);
    std::string description = FillPlaceholders(kRunErrorText, {LastErrorNumber()});
    if (!message.empty()) description += "\r\n" + message;
    return Result(TransformResult::Kind::Failed, description);
  }
  // An empty path asks for the result as text; without `text` the run only tells whether it
  // succeeded.
  if (output.empty()) {
    if (text != nullptr) *text = std::move(run.output);
    return Result(TransformResult::Kind::Done, {});
  }
  std::string writeError;
  // A failed write has no processor error behind it, so the number is always 1.
  if (!WriteFileAtomically(output, run.output, writeError))
    return Result(TransformResult::Kind::Failed, FillPlaceholders(kRunErrorText, {"1"}) + "\r\n" + writeError);
  return Result(TransformResult::Kind::Done, {});
}

}  // namespace quel::cefact
