#include "modules/arm_risk_feed/arm_merge.h"

#include <stdexcept>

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

// The first "Risks" element in document order.
CXmlNodeWrapper FirstRisks(const CXmlDocumentWrapper& document) {
  const CXmlNodeListWrapper found = document.AsNode().SelectNodesAsWritten("//Risks");
  if (!found.IsValid() || found.GetCount() == 0) throw std::runtime_error("The register holds no Risks element.");
  return found.GetItem(0);
}

// A value of the answer (in 1/600 of the unit the plan's hours count) in
// the plan's planning unit; numbers are written with the point.
std::string ConvertedDuration(const std::string& text, const MergePlan& plan) {
  const std::string hours = RegisterNumberText(StrToLong(text) / 10.0 / 60.0);
  const double whole = StrToLong(hours);
  switch (plan.planningUnit) {
    case 1: {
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

}  // namespace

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

std::string Transform(const std::filesystem::path& xmlFile, const std::filesystem::path& xslFile) {
  CXmlDocumentWrapper input;
  if (!input.Load(xmlFile.string())) {
    TellParseError(input);
    return {};
  }
  CXmlDocumentWrapper sheet;
  if (!sheet.Load(xslFile.string())) {
    TellParseError(sheet);
    return {};
  }
  const StyleSheetRun run = input.RunStyleSheet(xslFile, {});
  if (run.outcome != StyleSheetOutcome::Done || run.output.empty()) {
    TellMergeFailure("ERROR: 5 The style sheet '" + xslFile.string() + "' could not be applied to '" + xmlFile.string() +
                     "'.");
    return {};
  }
  return run.output;
}

std::string AppendRisks(const std::string& existingRegister, const std::string& newRisks,
                        const std::filesystem::path& defaultFile, const MergePlan& plan) {
  CXmlDocumentWrapper target;
  const bool targetRead = existingRegister.empty() ? target.Load(defaultFile.string()) : target.LoadXml(existingRegister);
  if (!targetRead) {
    TellParseError(target);
    return {};
  }
  CXmlDocumentWrapper source;
  if (!source.LoadXml(newRisks)) {
    TellParseError(source);
    return {};
  }
  try {
    CXmlNodeWrapper targetRisks = FirstRisks(target);
    const CXmlNodeWrapper sourceRisks = FirstRisks(source);
    for (const char* name : kDurationElements) {
      const CXmlNodeListWrapper values = source.AsNode().SelectNodesAsWritten(std::string("//") + name);
      for (int i = 0; values.IsValid() && i < values.GetCount(); ++i) {
        CXmlNodeWrapper value = values.GetItem(i);
        const std::string text = value.GetText();
        if (!text.empty()) value.SetText(ConvertedDuration(text, plan));
      }
    }
    // One pass over the impacts with the plan's task IDs.
    const CXmlNodeListWrapper impacts = source.AsNode().SelectNodesAsWritten("//TaskImpact");
    for (int i = 0; impacts.IsValid() && i < impacts.GetCount(); ++i) {
      CXmlNodeWrapper impact = impacts.GetItem(i);
      if (plan.taskIds.count(impact.GetAttribute("TaskID")) != 0) continue;
      impact.SetAttribute("TaskID", "PROJECT");
      CXmlNodeWrapper first = impact.GetChildAt(0);
      if (first.IsValid()) first.SetText("PROJECT");
    }
    // Index -1 appends without counting the register's risks each time.
    for (CXmlNodeWrapper risk = sourceRisks.GetChildAt(0); risk.IsValid(); risk = risk.GetNextSibling())
      if (risk.GetTypeString() == "element") targetRisks.InsertCopy(-1, risk);
  } catch (const std::exception& error) {
    TellMergeFailure(std::string("ERROR: 13 ") + error.what());
    return {};
  }
  DefaultAnswerPrompt none;
  ModuleHost* host = CurrentModuleHost();
  IPrompt& prompt = host != nullptr && host->prompt != nullptr ? *host->prompt : none;
  if (!ValidateRegisterDocument(target, plan.programFolder, plan.programFolder / "RiskRegister" / "RiskRegister.xsd",
                                prompt, kArmTitle))
    return {};
  return target.GetXml();
}

}  // namespace quel::arm
