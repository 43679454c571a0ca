/*
 * Compiles an XSLT sheet and runs it over a document with libxslt, keeping the result as text or
 * writing it to a file. The public functions differ in where input and sheet come from and who
 * owns them; each sets up the libraries first and ends in RunCompiledSheet. Documents passed as
 * parameters travel by a detour: the run publishes them in a thread-local pointer, the parameter
 * is evaluated as a document() call with a private address, and the loader callback answers that
 * address from the pointer.
 */
#include "companions/common/xml_transform_run.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/documents.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/xml/xml_library.h"
#include "platform/xml/xsl_result_file.h"

namespace quel {

namespace {

// The loader, the read permission and the document() expression all rely on this prefix, so they
// have to keep using the same constant.
constexpr std::string_view kNodeSetScheme = "quel-param:";
// No network, no DTD loading, no entity expansion.
constexpr int kSafeParseOptions = XML_PARSE_NONET;

// The loader callback has no argument for the caller's own data, so the run leaves its documents
// here. The pointer borrows the caller's vector and is set only during a run; being per thread, it
// keeps parallel runs from seeing each other's documents.
thread_local const std::vector<NodeSetParameter>* currentNodeSets = nullptr;

const xmlChar* XmlText(const std::string& text) { return reinterpret_cast<const xmlChar*>(text.c_str()); }

xmlDocPtr ServeNodeSets(const xmlChar* uri, xmlDictPtr dict, int options, void* context, xsltLoadType type) {
  const std::string_view address(reinterpret_cast<const char*>(uri));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. For
  // "quel-param:m_Filters" the name looked up is "m_Filters".
  if (address.rfind(kNodeSetScheme, 0) == 0) {
    if (currentNodeSets == nullptr) return nullptr;
    const std::string_view name = address.substr(kNodeSetScheme.size());
    for (const NodeSetParameter& parameter : *currentNodeSets) {
      if (parameter.name == name) {
        // Each request parses the text into a new tree, which passes to the processor; nothing
        // here keeps or frees it.
        return xmlReadMemory(parameter.documentXml.data(), static_cast<int>(parameter.documentXml.size()),
                             nullptr, nullptr, kSafeParseOptions);
      }
    }
    // An unknown name ends here and does not go on to the default loader, which would take the
    // private address for a real one.
    return nullptr;
  }
  return xsltDocDefaultLoader(uri, dict, options | kSafeParseOptions, context, type);
}

// Reads of the network are refused, but for the private address of the
// node-set parameters.
int AllowOnlyNodeSets(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* value) {
  // libxslt treats an address with a scheme other than file as a network read, so the private
  // scheme needs this permission although nothing leaves the process.
  return value != nullptr && std::string_view(value).rfind(kNodeSetScheme, 0) == 0 ? 1 : 0;
}

// The EXSLT registration and the loader belong to the whole process, hence the once flag. Every
// public run calls this before it compiles a sheet, and from then on other libxslt loads in the
// process pass through ServeNodeSets too.
void InitialiseCompanionTransforms() {
  static std::once_flag once;
  std::call_once(once, [] {
    exsltRegisterAll();
    xsltSetLoaderFunc(ServeNodeSets);
  });
}

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct SheetFree {
  void operator()(xsltStylesheet* sheet) const { xsltFreeStylesheet(sheet); }
};
struct ContextFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct PrefsFree {
  void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};

// Collects what the processor says (its errors and the sheet's messages);
// the processor hands over a printf format and its values.
__attribute__((format(printf, 2, 3))) void CollectTransformMessage(void* context, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  char line[1024];
  // One message is cut at 1023 characters plus the terminator; several messages of a run are
  // joined with nothing added between them.
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  static_cast<std::string*>(context)->append(line);
}

// A run's result goes into the run's text unless a file is named.
struct ResultFile {
  const std::filesystem::path* path = nullptr;
  std::string_view trailer;
};

bool KeepResult(xmlDoc* result, xsltStylesheet* sheet, const ResultFile& file, StyleSheetRun& run) {
  if (file.path != nullptr) {
    std::string error;
    if (SaveStyleSheetResultToFile(result, sheet, *file.path, file.trailer, error)) return true;
    run.message += error;
    return false;
  }
  xmlChar* bytes = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&bytes, &length, result, sheet) != 0) return false;
  // libxslt reports success with no bytes for an empty result, so the pointer is tested and the
  // output simply stays empty.
  if (bytes != nullptr) run.output.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  xmlFree(bytes);
  return true;
}

// A sheet that strips blanks removes them from the tree it runs over, so
// the caller's document is left alone and a copy taken instead.
std::unique_ptr<xmlDoc, XmlDocFree> CopyWhenStripped(xsltStylesheet* sheet, xmlDoc* input) {
  // The question about blanks can only be put to a transform context, so one is made for it and
  // thrown away. For a sheet that strips nothing, null comes back and the caller runs over its own
  // tree.
  std::unique_ptr<xsltTransformContext, ContextFree> probe(xsltNewTransformContext(sheet, input));
  if (!probe || !xsltNeedElemSpaceHandling(probe.get())) return nullptr;
  return std::unique_ptr<xmlDoc, XmlDocFree>(xmlCopyDoc(input, 1));
}

StyleSheetRun RunCompiledSheet(xsltStylesheet* sheet, xmlDoc* input,
                               const std::vector<xslParameterStruct>& textParameters,
                               const std::vector<NodeSetParameter>& nodeSets, const ResultFile& file = {}) {
  // The run is declared before the context because the context keeps a pointer to run.message for
  // its error callback.
  StyleSheetRun run;
  std::unique_ptr<xsltTransformContext, ContextFree> context(input ? xsltNewTransformContext(sheet, input) : nullptr);
  std::unique_ptr<xsltSecurityPrefs, PrefsFree> prefs(xsltNewSecurityPrefs());
  // Failed is set before the first check, so each early return below reports a failure; only a
  // kept result turns it into Done.
  run.outcome = StyleSheetOutcome::Failed;
  if (!context || !prefs) return run;
  xsltSetTransformErrorFunc(context.get(), &run.message, CollectTransformMessage);
  for (const xsltSecurityOption option :
       {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
  xsltSetSecurityPrefs(prefs.get(), XSLT_SECPREF_READ_NETWORK, AllowOnlyNodeSets);
  if (xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0) return run;
  for (const xslParameterStruct& parameter : textParameters) {
    // Quoting makes the value a plain string for the sheet: "1+1" arrives as those three
    // characters and is not evaluated, whatever quotes the value contains.
    if (xsltQuoteOneUserParam(context.get(), XmlText(parameter.name), XmlText(parameter.value)) != 0) return run;
  }
  // The documents are read while their parameters are evaluated, here.
  currentNodeSets = &nodeSets;
  // These parameters are XPath expressions, unlike the text ones: the name "m_Filters" gives
  // document('quel-param:m_Filters'), which calls ServeNodeSets at once. The name stands between
  // apostrophes and so may not contain one.
  for (const NodeSetParameter& parameter : nodeSets) {
    const std::string select = "document('" + std::string(kNodeSetScheme) + parameter.name + "')";
    if (xsltEvalOneUserParam(context.get(), XmlText(parameter.name), XmlText(select)) != 0) {
      // The vector belongs to the caller, so the pointer is cleared on this way out as well as
      // after the transform.
      currentNodeSets = nullptr;
      return run;
    }
  }
  // Whatever the processor keeps on the input, the document's owner keeps
  // its link to it.
  void* const owner = input->_private;
  std::unique_ptr<xmlDoc, XmlDocFree> result(
      xsltApplyStylesheetUser(sheet, input, nullptr, nullptr, nullptr, context.get()));
  input->_private = owner;
  currentNodeSets = nullptr;
  // The stopped state comes from an xsl:message with terminate="yes", which lets the caller tell
  // the sheet's own refusal from a processor error.
  run.stoppedBySheet = context->state == XSLT_STATE_STOPPED;
  // libxslt can hand back a partial tree after an error, so the state is tested as well as the
  // result, and nothing incomplete reaches KeepResult.
  if (!result || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED) return run;
  if (KeepResult(result.get(), sheet, file, run)) run.outcome = StyleSheetOutcome::Done;
  return run;
}

// The sheet's file, compiled; the outcome says why there is none.
std::unique_ptr<xsltStylesheet, SheetFree> CompileSheetFile(const std::filesystem::path& styleSheet,
                                                            StyleSheetOutcome& outcome) {
  std::unique_ptr<xmlDoc, XmlDocFree> sheetDoc(xmlReadFile(styleSheet.c_str(), nullptr, kSafeParseOptions));
  if (!sheetDoc) {
    outcome = StyleSheetOutcome::NotLoaded;
    return nullptr;
  }
  // The compiled sheet takes over the document only on success; until the release below, sheetDoc
  // still owns it and frees it when compiling fails.
  std::unique_ptr<xsltStylesheet, SheetFree> sheet(xsltParseStylesheetDoc(sheetDoc.get()));
  if (!sheet) {
    outcome = StyleSheetOutcome::NotCompiled;
    return nullptr;
  }
  sheetDoc.release();  // the compiled sheet owns its document now
  return sheet;
}

}  // namespace

StyleSheetRun RunCompanionStyleSheet(const std::string& inputXml, const std::filesystem::path& styleSheet,
                                     const std::vector<xslParameterStruct>& textParameters,
                                     const std::vector<NodeSetParameter>& nodeSets) {
  InitialiseXmlLibrary();
  InitialiseCompanionTransforms();
  StyleSheetRun run;
  const auto sheet = CompileSheetFile(styleSheet, run.outcome);
  if (!sheet) return run;
  // Input that does not parse gives a null tree, which RunCompiledSheet answers with Failed.
  std::unique_ptr<xmlDoc, XmlDocFree> input(
      xmlReadMemory(inputXml.data(), static_cast<int>(inputXml.size()), nullptr, nullptr, kSafeParseOptions));
  return RunCompiledSheet(sheet.get(), input.get(), textParameters, nodeSets);
}

StyleSheetRun RunCompanionStyleSheetToFile(xmlDoc* input, const std::filesystem::path& styleSheet,
                                           const std::vector<xslParameterStruct>& textParameters,
                                           const std::vector<NodeSetParameter>& nodeSets,
                                           const std::filesystem::path& output, std::string_view trailer) {
  InitialiseXmlLibrary();
  InitialiseCompanionTransforms();
  StyleSheetRun run;
  const auto sheet = CompileSheetFile(styleSheet, run.outcome);
  if (!sheet) return run;
  // The copy, if one was needed, has to live until the run has returned, so it is held here. A
  // null input skips the check and comes back as Failed.
  const auto copy = input != nullptr ? CopyWhenStripped(sheet.get(), input) : nullptr;
  return RunCompiledSheet(sheet.get(), copy ? copy.get() : input, textParameters, nodeSets, {&output, trailer});
}

StyleSheetRun RunCompanionStyleSheetOn(xmlDoc* input, xmlDoc* sheetDocument,
                                       const std::vector<xslParameterStruct>& textParameters) {
  InitialiseXmlLibrary();
  InitialiseCompanionTransforms();
  // Ownership is taken before anything can return, so the caller must not use or free the sheet's
  // document after this call, whatever the outcome.
  std::unique_ptr<xmlDoc, XmlDocFree> sheetDoc(sheetDocument);
  std::unique_ptr<xsltStylesheet, SheetFree> sheet(sheetDoc ? xsltParseStylesheetDoc(sheetDoc.get()) : nullptr);
  if (!sheet) {
    StyleSheetRun run;
    // sheetDoc is still held after a failed compile, which separates a sheet that did not compile
    // from one that was never there.
    run.outcome = sheetDoc ? StyleSheetOutcome::NotCompiled : StyleSheetOutcome::NotLoaded;
    return run;
  }
  sheetDoc.release();
  return RunCompiledSheet(sheet.get(), input, textParameters, {});
}

}  // namespace quel
