/*
 * Builds canned SOAP answers by string concatenation and plays the user for the module's modal
 * windows. ShowModal tells the windows apart by form name and takes its replies from the front of
 * the scripted queues, so a test fills buttons, ids and updates before the run and reads shown and
 * optionsOpened after it. An exhausted queue still gives a reply, so a window never waits for more
 * script.
 */
#include "tests/modules/arm_risk_feed/arm_test_support.h"

namespace quel::arm {

// The ids go into the XML unescaped, so they must hold no markup characters. An empty list still
// gives a well-formed answer, with an empty result element.
std::string ItemAnswer(const std::vector<std::string>& ids) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
      "<soap:Body><GetImportedProjectItemResponse xmlns=\"http://webservices.arm.example/ARMService\">"
      "<GetImportedProjectItemResult>";
  for (const std::string& id : ids) text += "<ItemSummary><ID>" + id + "</ID><Title>Item</Title></ItemSummary>";
  return text + "</GetImportedProjectItemResult></GetImportedProjectItemResponse></soap:Body></soap:Envelope>";
}

// R1 lists GONE ahead of the known task, so a reader that gave up at GONE would lose the impact
// after it. R2 carries no Owner, and R1's title decodes to "Crane & wind".
std::string ImpactsAnswer(const std::string& knownTask, const std::string& duration) {
  const auto impact = [&duration](const std::string& task) {
    return "<TaskImpact><TaskID>" + task + "</TaskID><DurationMin>" + duration + "</DurationMin><DurationLikely>" +
           duration + "</DurationLikely><DurationMax>" + duration + "</DurationMax><CostLikely>1500.5</CostLikely></TaskImpact>";
  };
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
         "<soap:Body><GetImpactsForItemResponse xmlns=\"http://webservices.arm.example/ARMService\"><GetImpactsForItemResult>"
         "<RiskSummary><ID>R1</ID><Title>Crane &amp; wind</Title><Owner>Ann</Owner><Probability>35</Probability><TaskImpacts>" +
         impact("GONE") + impact(knownTask) +
         "</TaskImpacts></RiskSummary>"
         "<RiskSummary><ID>R2</ID><Title>Steel</Title><Probability>10</Probability><TaskImpacts>" +
         impact(knownTask) + "</TaskImpacts></RiskSummary>"
         "</GetImpactsForItemResult></GetImpactsForItemResponse></soap:Body></soap:Envelope>";
}

bool ScriptedArmWindows::ShowModal(ModuleWindow& window) {
  shown.emplace_back(window.FormName());
  if (window.FormName() == kGetArmRisksFormName) {
    // The form name stands in for a type check: the cast is valid only while a window of this name
    // really is this type.
    auto& dialog = static_cast<FrmGetArmRisks&>(window);
    while (!buttons.empty()) {
      const std::string button = buttons.front();
      buttons.pop_front();
      if (button == "close") return true;
      if (button == "options") dialog.options();
      // A start that returns false leaves the dialog up and the next button is pressed, so
      // "start", "options", "start" plays a failed try, a visit to the options and a second try.
      if (button == "start" && dialog.start()) return true;
    }
    return true;
  }
  if (window.FormName() == kProjectIdFormName || window.FormName() == kArmIdFormName) {
    auto& ask = static_cast<FrmAskId&>(window);
    const std::string answer = ids.empty() ? std::string() : ids.front();
    if (!ids.empty()) ids.pop_front();
    ask.text = answer;
    ask.bCancelled = answer.empty();
    return true;
  }
  if (window.FormName() == kArmOptionsFormName) {
    auto& options = static_cast<FrmArmOptions&>(window);
    // Recorded before an update overwrites shown, so optionsOpened keeps what the window was
    // opened with.
    optionsOpened.push_back(options.shown);
    if (!updates.empty()) {
      options.shown = updates.front();
      options.update(updates.front());
      updates.pop_front();
    }
    return true;
  }
  return false;
}

}  // namespace quel::arm
