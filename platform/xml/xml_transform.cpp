// Style-sheet transforms of CXmlDocumentWrapper.
#include <libxml/tree.h>
#include <libxslt/imports.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <algorithm>
#include <memory>

#include "core/app/active_plan.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/text_format.h"
#include "platform/files/atomic_file.h"
#include "platform/string_ids.h"
#include "platform/xml/xml_chars.h"
#include "platform/xml/xml_document_state.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_messages.h"
#include "platform/xml/xml_parse.h"
#include "platform/xml/xsl_result_file.h"

namespace quel {
namespace {

// Swallows what the processor reports during a transform. ApplyStyleSheet installs it on its
// context and learns of failure from the context's state and the missing result, so dropping the
// text loses no outcome.
void IgnoreTransformMessage(void*, const char*, ...) {}

// Freeing a compiled sheet also frees the document it was compiled from, so that document must not
// be freed separately once compilation has succeeded.
struct StyleSheetDeleter {
  void operator()(xsltStylesheet* sheet) const { xsltFreeStylesheet(sheet); }
};
struct TransformContextDeleter {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};
struct SecurityPrefsDeleter {
  void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct DocDeleter {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// Style sheets may read files, but write nothing and reach no network.
std::unique_ptr<xsltSecurityPrefs, SecurityPrefsDeleter> RestrictedPrefs() {
  std::unique_ptr<xsltSecurityPrefs, SecurityPrefsDeleter> prefs(xsltNewSecurityPrefs());
  // Null means the allocation failed. ApplyStyleSheet then refuses to run the sheet instead of
  // running it unrestricted.
  if (!prefs) return prefs;
  for (const xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                          XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
  return prefs;
}

// Reads the whole file, parses it and compiles the tree. `outcome` is written only on failure,
// NotLoaded for an unreadable or malformed file and NotCompiled for a refused sheet, so a caller
// must set its own value after success.
std::unique_ptr<xsltStylesheet, StyleSheetDeleter> CompileStyleSheet(const std::filesystem::path& file,
                                                                     StyleSheetOutcome& outcome) {
  std::string bytes;
  std::string error;
  XmlParseError parseError;
  xmlDoc* doc = ReadWholeFile(file, bytes, error) ? ParseXml(bytes, file.string(), XmlSource::StyleSheet, parseError)
                                                  : nullptr;
  if (doc == nullptr) {
    outcome = StyleSheetOutcome::NotLoaded;
    return nullptr;
  }
  // On success the sheet takes over `doc`, and the returned pointer then owns both.
  std::unique_ptr<xsltStylesheet, StyleSheetDeleter> sheet(xsltParseStylesheetDoc(doc));
  if (!sheet) {
    // A refused sheet leaves its document to the caller.
    xmlFreeDoc(doc);
    outcome = StyleSheetOutcome::NotCompiled;
  }
  return sheet;
}

// The caller's parameters followed by the standard ones.
std::vector<xslParameterStruct> WithStandardParameters(const CXmlDocumentWrapper& document,
                                                       const std::vector<xslParameterStruct>& parameters) {
  // The order decides who wins: ApplyStyleSheet keeps the last value of a repeated name, so a
  // standard parameter overrides one of the same name from the caller.
  std::vector<xslParameterStruct> all = parameters;
  for (xslParameterStruct& standard : document.GetStandardXslParameters()) all.push_back(std::move(standard));
  return all;
}

// A sheet's result tree with the sheet that says how it is written.
struct AppliedStyleSheet {
  StyleSheetOutcome outcome = StyleSheetOutcome::Failed;
  // Declared before `result` so that it is destroyed after it. It is kept past the transform
  // because saving the result needs the sheet's output settings.
  std::unique_ptr<xsltStylesheet, StyleSheetDeleter> sheet;
  std::unique_ptr<xmlDoc, DocDeleter> result;
};

// Compiles the sheet, restricts a fresh context, hands over the parameters and runs the transform
// on `input`, which stays the caller's. `result` is set only when the outcome is Done.
AppliedStyleSheet ApplyStyleSheet(xmlDoc* input, const std::filesystem::path& styleSheet,
                                  const std::vector<xslParameterStruct>& parameters) {
  AppliedStyleSheet applied;
  applied.sheet = CompileStyleSheet(styleSheet, applied.outcome);
  if (!applied.sheet) return applied;
  // Done is assigned only after the last check, so each early return from here on reports Failed.
  applied.outcome = StyleSheetOutcome::Failed;
  std::unique_ptr<xsltTransformContext, TransformContextDeleter> context(
      xsltNewTransformContext(applied.sheet.get(), input));
  const auto prefs = RestrictedPrefs();
  // The restrictions must be attached before the transform starts. The context only borrows
  // `prefs`, which therefore has to stay alive until the transform has returned.
  if (!context || !prefs || xsltSetCtxtSecurityPrefs(prefs.get(), context.get()) != 0) return applied;
  xsltSetTransformErrorFunc(context.get(), nullptr, IgnoreTransformMessage);
  // Values are passed as strings, never evaluated, so any quotes arrive
  // intact. A name given again takes the later value.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const xslParameterStruct& parameter = parameters[i];
    // Looks for the same name further on and skips this entry if there is one. With a=1, b=2, a=3
    // the first entry is passed over, and the processor receives b=2 and a=3.
    const auto later = std::find_if(parameters.begin() + static_cast<std::ptrdiff_t>(i) + 1, parameters.end(),
                                    [&](const xslParameterStruct& other) { return other.name == parameter.name; });
    if (later != parameters.end()) continue;
    if (xsltQuoteOneUserParam(context.get(), XmlChars(parameter.name), XmlChars(parameter.value)) != 0)
      return applied;
  }
  // Saved before the run and put back ahead of the result check, so the link is restored after a
  // failed transform too.
  void* const owner = input->_private;
  applied.result.reset(xsltApplyStylesheetUser(applied.sheet.get(), input, nullptr, nullptr, nullptr, context.get()));
  // The document's link to its state must survive whatever the processor
  // keeps on the input.
  input->_private = owner;
  // A tree can come back even though the transform hit an error or a terminating message stopped
  // it. Such a partial result is dropped, so callers never see it.
  if (!applied.result || context->state == XSLT_STATE_ERROR || context->state == XSLT_STATE_STOPPED) {
    applied.result.reset();
    return applied;
  }
  applied.outcome = StyleSheetOutcome::Done;
  return applied;
}

}  // namespace

// Gives the result as bytes in memory, without adding the standard parameters or showing a
// message. A wrapper without state yields the default outcome, Failed.
StyleSheetRun CXmlDocumentWrapper::RunStyleSheet(const std::filesystem::path& styleSheet,
                                                 const std::vector<xslParameterStruct>& parameters) const {
  StyleSheetRun run;
  if (!state_) return run;
  const AppliedStyleSheet applied = ApplyStyleSheet(state_->Doc(), styleSheet, parameters);
  run.outcome = applied.outcome;
  if (applied.outcome != StyleSheetOutcome::Done) return run;
  // The transform has succeeded but saving has not, so the outcome goes back to Failed until the
  // bytes are in hand.
  run.outcome = StyleSheetOutcome::Failed;
  xmlChar* output = nullptr;
  int length = 0;
  if (xsltSaveResultToString(&output, &length, applied.result.get(), applied.sheet.get()) != 0) return run;
  // A successful save may leave `output` null when the result tree is empty. That still counts as
  // Done, with an empty string.
  if (output != nullptr) {
    run.output.assign(reinterpret_cast<const char*>(output), static_cast<std::size_t>(length));
    // libxml2 allocated the buffer, so its own release function has to free it.
    xmlFree(output);
  }
  run.outcome = StyleSheetOutcome::Done;
  return run;
}

// Moves the result tree into `target` without writing and parsing it again. Until the transform is
// Done nothing in `target` is touched, so a failure leaves its old document in place.
StyleSheetOutcome CXmlDocumentWrapper::RunStyleSheetInto(const std::filesystem::path& styleSheet,
                                                         const std::vector<xslParameterStruct>& parameters,
                                                         CXmlDocumentWrapper& target) const {
  if (!state_ || !target.state_) return StyleSheetOutcome::Failed;
  AppliedStyleSheet applied = ApplyStyleSheet(state_->Doc(), styleSheet, parameters);
  if (applied.outcome != StyleSheetOutcome::Done) return applied.outcome;
  // The result's names and texts live in dictionaries it holds a share of,
  // so it outlives the sheet.
  int omitDeclaration = 0;
  // The macro searches the sheet and its imports and yields -1 when none of them sets the value.
  // Only an explicit "yes" (1) therefore drops the XML declaration; both -1 and 0 keep it.
  XSLT_GET_IMPORT_INT(omitDeclaration, applied.sheet.get(), omitXmlDeclaration)
  target.state_->declaration = omitDeclaration != 1;
  target.state_->encoding = "UTF-8";
  target.state_->parseError = XmlParseError{};
  // release() gives up ownership here, so the tree is not freed along with `applied` at the end of
  // the method.
  target.state_->Replace(applied.result.release());
  return StyleSheetOutcome::Done;
}

// Number and currency settings of the active plan plus the program folder. Without a context or an
// active plan the list is empty, and the folder is left out as well.
std::vector<xslParameterStruct> CXmlDocumentWrapper::GetStandardXslParameters() const {
  std::vector<xslParameterStruct> parameters;
  const ApplicationContext* context = GetContext();
  const ActivePlan* plan = context != nullptr ? context->GetActivePlan() : nullptr;
  if (plan == nullptr) return parameters;
  parameters.push_back({"m_strThousandsSeparator", plan->ThousandsSeparator()});
  parameters.push_back({"m_strDecimalSeparator", plan->DecimalSymbol()});
  parameters.push_back({"m_nPlanDecPlaces", Format("%d", plan->CostDecimals())});
  // Just one of the two names is passed, and the name itself tells the sheet on which side of an
  // amount the symbol belongs.
  parameters.push_back(
      {plan->CurrencyFollowsAmounts() ? "m_strSuffCurrency" : "m_strCurrency", plan->CurrencySymbol()});
  parameters.push_back({"QuellarionExePath", context->m_strProgramFolder.string()});
  return parameters;
}

// Returns true only when both the transform and the write succeeded; any other ending, including a
// wrapper without state, shows one general message.
bool CXmlDocumentWrapper::TransformToFile(const std::filesystem::path& styleSheet,
                                          const std::filesystem::path& output,
                                          const std::vector<xslParameterStruct>& parameters) {
  // The result goes straight into the file: a whole plan's output is large,
  // and a copy of it in memory first only costs time.
  bool done = false;
  if (state_) {
    // Lives in the inner block, so the busy state has ended before a failure message is shown.
    XmlBusyScope busy(GetContext(), kStrTransforming);
    const AppliedStyleSheet applied =
        ApplyStyleSheet(state_->Doc(), styleSheet, WithStandardParameters(*this, parameters));
    std::string error;
    done = applied.outcome == StyleSheetOutcome::Done &&
           SaveStyleSheetResultToFile(applied.result.get(), applied.sheet.get(), output, {}, error);
  }
  if (!done) ShowXmlMessage(GetContext(), LoadResString(kStrTransformProblem));
  return done;
}

// Goes through the written bytes, unlike RunStyleSheetInto: the sheet's output is serialised and
// then parsed into `target`.
bool CXmlDocumentWrapper::TransformToDocument(const std::filesystem::path& styleSheet, CXmlDocumentWrapper& target,
                                              const std::vector<xslParameterStruct>& parameters) {
  const std::vector<xslParameterStruct> all = WithStandardParameters(*this, parameters);
  XmlBusyScope busy(GetContext(), kStrTransforming);
  // An empty output counts as a failure below, although RunStyleSheet reports it as Done, because
  // there is no document to load from it. `target` is loaded only after the earlier conditions
  // hold.
  const StyleSheetRun run = RunStyleSheet(styleSheet, all);
  // The output is parsed in the encoding the sheet wrote it in.
  const bool done = run.outcome == StyleSheetOutcome::Done && !run.output.empty() && target.state_ &&
                    target.LoadBytes(run.output, {}, XmlSource::FileBytes);
  if (!done) ShowXmlMessage(GetContext(), LoadResString(kStrTransformProblem));
  return done;
}

}  // namespace quel
