/*
 * Turns the stored answer into register XML and merges its risks into a plan's register.
 * TransformToRegister applies the style sheet; MergeRisks and AppendRisks load the target register
 * and hand it with the new risks to MergeInto, which converts durations, redirects impacts on
 * unknown tasks, moves the risks over and validates the whole. The work is done on the libxml2
 * tree itself, so node pointers stay tied to the document that owns them. Helpers throw on a
 * failed step, and MergeInto turns that into a message and an empty text, so a half-merged target
 * never reaches the caller.
 */
#include "modules/arm_risk_feed/arm_merge.h"

#include <libxml/tree.h>

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "modules/common/module_host.h"
#include "modules/common/module_message.h"
#include "modules/common/register_module_ui.h"
#include "modules/common/register_toolbox.h"
#include "modules/common/register_validation.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel::arm {
namespace {

constexpr const char* kDurationElements[] = {"DurMin",        "DurLikely",        "DurMax",
                                             "EnteredDurMin", "EnteredDurLikely", "EnteredDurMax"};

void TellMergeFailure(const std::string& text) {
  ShowModuleMessage(kArmTitle, text, PromptButtons::Ok, PromptIcon::Warning);
}

void TellParseError(const CXmlDocumentWrapper& document) {
  TellMergeFailure(ReplaceParams("ERROR: %x\r\nSOURCE: %x",
                                 {document.GetParseError().reason, document.GetParseError().sourceText}));
}

// Compares the local name, case included, and refuses prefixed elements: <Risks> matches even
// inside a default namespace, while <r:Risks> does not.
bool IsWrittenAs(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE && (node->ns == nullptr || node->ns->prefix == nullptr) &&
         name == reinterpret_cast<const char*>(node->name);
}

bool IsDurationElement(const xmlNode* node) {
  for (const char* name : kDurationElements)
    if (IsWrittenAs(node, name)) return true;
  return false;
}

// What the merge changes in the new risks and where they go, found in one
// walk over the new document.
struct NewRiskNodes {
  // The first "Risks" element, or null when there is none. The pointers here are borrowed from the
  // new document and must not be freed through this struct.
  xmlNode* risks = nullptr;
  std::vector<xmlNode*> durations;
  std::vector<xmlNode*> impacts;
};

// Visits the elements of the document in document order until `visit`
// gives false.
template <typename Visit>
void WalkElements(const CXmlDocumentWrapper& document, Visit visit) {
  // The walk keeps no stack: it goes down to the first child, then to the next sibling, and climbs
  // through the parents when a level ends, until it is back at the document node. For
  // <A><B/><C/></A> it visits A, B and C. It reads the links of a node after visiting it, so
  // `visit` must not unlink or free that node.
  xmlNode* const top = document.AsNode().GetInterface();
  xmlNode* node = top->children;
  while (node != nullptr) {
    if (node->type == XML_ELEMENT_NODE) {
      if (!visit(node)) return;
      if (node->children != nullptr) {
        node = node->children;
        continue;
      }
    }
    while (node != top && node->next == nullptr) node = node->parent;
    node = node == top ? nullptr : node->next;
  }
}

// Only collects, because moving nodes during the walk would break its links. Durations and impacts
// are taken from the whole document, not just from below the "Risks" element.
NewRiskNodes FindNewRiskNodes(const CXmlDocumentWrapper& document) {
  NewRiskNodes found;
  WalkElements(document, [&found](xmlNode* node) {
    if (found.risks == nullptr && IsWrittenAs(node, "Risks")) found.risks = node;
    if (IsDurationElement(node)) found.durations.push_back(node);
    if (IsWrittenAs(node, "TaskImpact")) found.impacts.push_back(node);
    return true;
  });
  return found;
}

// Moves the node, with what it holds, to the end of a parent in another
// document; its names and texts become the other document's.
void MoveToEnd(xmlNode* node, xmlNode* parent) {
  // Once unlinked, the node belongs to no tree, so a failed move has to free it here. Adoption
  // must come before xmlAddChild, since names and namespaces may still belong to the old document.
  // Callers pass elements only: xmlAddChild can merge a text node into its neighbour and free it.
  xmlUnlinkNode(node);
  if (xmlDOMWrapAdoptNode(nullptr, node->doc, node, parent->doc, parent, 0) != 0 ||
      xmlAddChild(parent, node) == nullptr) {
    xmlFreeNode(node);
    throw std::runtime_error("A new risk could not be moved into the register.");
  }
}

// The first "Risks" element in document order; the walk ends there.
xmlNode* FirstRisks(const CXmlDocumentWrapper& document) {
  xmlNode* risks = nullptr;
  // Giving false from the visitor is what stops the walk, so it goes on only while nothing has
  // been found.
  WalkElements(document, [&risks](xmlNode* node) {
    if (IsWrittenAs(node, "Risks")) risks = node;
    return risks == nullptr;
  });
  if (risks == nullptr) throw std::runtime_error("The register holds no Risks element.");
  return risks;
}

// A value of the answer (in 1/600 of the unit the plan's hours count) in
// the plan's planning unit; numbers are written with the point.
std::string ConvertedDuration(const std::string& text, const MergePlan& plan) {
  // Dividing by 10 and by 60 turns the value into hours: 7200 gives 12. The default case returns
  // this text with its fraction, so 4500 gives 7.5 there, while the other cases go on with the
  // number StrToLong makes of it.
  const std::string hours = RegisterNumberText(StrToLong(text) / 10.0 / 60.0);
  const double whole = StrToLong(hours);
  switch (plan.planningUnit) {
    case 1: {
      // With 8 hours per day this is 480 minutes, or 8 hours, and 12 hours become 1.5 days. Zero
      // hours per day would make the divisor zero, so that plan is refused.
      const int minutes = MinsPerSubUnit(plan.planningUnit, plan.hoursPerDay);
      if (minutes == 0) throw std::runtime_error("The plan has no working hours per day.");
      return RegisterNumberText(whole / (minutes / 60.0));
    }
    case 24:
      return RegisterNumberText(whole / 24.0);
    case 96:
      return RegisterNumberText(whole / 96.0);
    default:
      return hours;
  }
}

// The plan's register, or the default register when it has none; the
// failure is told.
std::optional<CXmlDocumentWrapper> LoadTargetRegister(const std::string& existingRegister,
                                                      const std::filesystem::path& defaultFile) {
  CXmlDocumentWrapper target;
  // Only an empty text selects the default file. A register that is present but does not parse is
  // a failure, so the plan's own data is never silently replaced by the default.
  const bool targetRead = existingRegister.empty() ? target.Load(defaultFile.string()) : target.LoadXml(existingRegister);
  if (!targetRead) {
    TellParseError(target);
    return std::nullopt;
  }
  return target;
}

std::string MergeInto(CXmlDocumentWrapper& target, CXmlDocumentWrapper& newRisks, const MergePlan& plan) {
  try {
    // Looked up before anything is changed, so a register without "Risks" leaves the new risks'
    // document untouched.
    xmlNode* const targetRisks = FirstRisks(target);
    const NewRiskNodes found = FindNewRiskNodes(newRisks);
    if (found.risks == nullptr) throw std::runtime_error("The register holds no Risks element.");
    for (xmlNode* node : found.durations) {
      CXmlNodeWrapper value(node);
      const std::string text = value.GetText();
      // An empty duration stays empty instead of being turned into a number.
      if (!text.empty()) value.SetText(ConvertedDuration(text, plan));
    }
    // One pass over the impacts with the plan's task IDs.
    for (xmlNode* node : found.impacts) {
      CXmlNodeWrapper impact(node);
      // An impact on a task the plan holds stays as it is. The others get "PROJECT", the ID that
      // CreateProjectSummary gives the task it adds, in the attribute and in the first child if
      // there is one.
      if (plan.taskIds.count(impact.GetAttribute("TaskID")) != 0) continue;
      impact.SetAttribute("TaskID", "PROJECT");
      CXmlNodeWrapper first = impact.GetChildAt(0);
      if (first.IsValid()) first.SetText("PROJECT");
    }
    // The new risks' document is the merge's own: its risks move over
    // instead of being copied.
    for (xmlNode* risk = found.risks->children; risk != nullptr;) {
      // Read before the move, because MoveToEnd unlinks the risk and its next pointer then no
      // longer leads through the old list. Each risk goes to the end, so the new ones keep their
      // order behind those already there; text and comments between them stay behind.
      xmlNode* const next = risk->next;
      if (risk->type == XML_ELEMENT_NODE) MoveToEnd(risk, targetRisks);
      risk = next;
    }
  } catch (const std::exception& error) {
    TellMergeFailure(std::string("ERROR: 13 ") + error.what());
    return {};
  }
  // Answers the validation's questions when no host offers a prompt. It is declared out here
  // because `prompt` may refer to it until the validation is over.
  DefaultAnswerPrompt none;
  ModuleHost* host = CurrentModuleHost();
  IPrompt& prompt = host != nullptr && host->prompt != nullptr ? *host->prompt : none;
  // Runs after the merge, so it covers the old and the new risks together; a register that does
  // not pass gives the empty text.
  if (!ValidateRegisterDocument(target, plan.programFolder, plan.programFolder / "RiskRegister" / "RiskRegister.xsd",
                                prompt, kArmTitle))
    return {};
  return target.GetXml();
}

}  // namespace

// A result of 0 means an unknown unit, or a day without hours, so a caller that divides by it has
// to test for it first.
int MinsPerSubUnit(int planningUnit, int hoursPerDay) {
  switch (planningUnit) {
    case 1:
      return hoursPerDay * 60;
    case 24:
      return 60;
    case 96:
      return 15;
    default:
      return 0;
  }
}

std::optional<CXmlDocumentWrapper> TransformToRegister(const std::filesystem::path& xmlFile,
                                                       const std::filesystem::path& xslFile) {
  CXmlDocumentWrapper input;
  if (!input.Load(xmlFile.string())) {
    TellParseError(input);
    return std::nullopt;
  }
  // Loaded for its parse error alone, so that a broken sheet is told with reason and source. The
  // transform below takes the path and not this document.
  CXmlDocumentWrapper sheet;
  if (!sheet.Load(xslFile.string())) {
    TellParseError(sheet);
    return std::nullopt;
  }
  CXmlDocumentWrapper risks;
  // A sheet can run through and still produce nothing, so the result must also have a root
  // element.
  if (input.RunStyleSheetInto(xslFile, {}, risks) != StyleSheetOutcome::Done || !risks.GetRoot().IsValid()) {
    TellMergeFailure("ERROR: 5 The style sheet '" + xslFile.string() + "' could not be applied to '" + xmlFile.string() +
                     "'.");
    return std::nullopt;
  }
  return risks;
}

std::string Transform(const std::filesystem::path& xmlFile, const std::filesystem::path& xslFile) {
  const std::optional<CXmlDocumentWrapper> risks = TransformToRegister(xmlFile, xslFile);
  return risks ? risks->GetXml() : std::string();
}

// The new risks are moved out of their document, so the same document cannot be merged a second
// time. It is left unchanged when the target does not load.
std::string MergeRisks(const std::string& existingRegister, CXmlDocumentWrapper& newRisks,
                       const std::filesystem::path& defaultFile, const MergePlan& plan) {
  std::optional<CXmlDocumentWrapper> target = LoadTargetRegister(existingRegister, defaultFile);
  return target ? MergeInto(*target, newRisks, plan) : std::string();
}

// Parses the text into a document of its own, so the caller's string stays as it was. The target
// is loaded first, and its failure is the one told when both are unreadable.
std::string AppendRisks(const std::string& existingRegister, const std::string& newRisks,
                        const std::filesystem::path& defaultFile, const MergePlan& plan) {
  std::optional<CXmlDocumentWrapper> target = LoadTargetRegister(existingRegister, defaultFile);
  if (!target) return {};
  CXmlDocumentWrapper source;
  if (!source.LoadXml(newRisks)) {
    TellParseError(source);
    return {};
  }
  return MergeInto(*target, source, plan);
}

}  // namespace quel::arm
