// The scheme's XML form and its file.
#include <utility>

#include "core/dates/number_conversion.h"
#include "core/prompt.h"
#include "core/resource_strings.h"
#include "core/text/colour_text.h"
#include "document/files/native/plan_file_parts.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_format.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"

namespace quel {

namespace {

// The leading integer of the text; false when the text starts with none.
bool LeadingSchemeInteger(std::string_view text, int& value) {
  // Text after the number is ignored, so "3x" gives 3. The range check keeps the narrowing to int
  // lossless, and value stays untouched when the answer is false.
  std::size_t used = 0;
  const long long number = ParseIntegerPrefix(text, &used);
  if (used == 0 || number < -1000000 || number > 1000000) return false;
  value = static_cast<int>(number);
  return true;
}

void ShowSchemeMessage(IPrompt& prompt, unsigned int text) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.icon = PromptIcon::Error;
  prompt.Ask(request);
}

}  // namespace

// Each InsertChildElement(0, ...) on the PID element goes in front of the earlier ones, so the
// file holds them in reverse order of the calls, from LevelTypes down to Scores. ReadXml looks
// elements up by name and does not depend on that order. The method is not const because a scale
// reformats its threshold texts while it is written.
void CRiskPID::WriteXml(CXmlNodeWrapper& parent) {
  CXmlNodeWrapper pid = parent.InsertChildElement(0, "PID");
  pid.SetChildText("Source", source);
  pid.SetChildText("ScoreMethod", GetScoreMethodName());

  CXmlNodeWrapper scores = pid.InsertChildElement(0, "Scores");
  for (int p = 1; p <= probabilityLevels.GetCount(); ++p) {
    for (int i = 1; i <= impactLevels.GetCount(); ++i) {
      // Only cells within the current level counts are stored: with five levels on both sides, 25
      // of the 81. ReadXml places a score by the two position attributes and ignores Color, which
      // is derived from the score.
      CXmlNodeWrapper score = scores.SetChildInt("Score", matrix_[p][i]);
      score.SetAttributeInt("Probability", p);
      score.SetAttributeInt("Impact", i);
      score.SetAttribute("Color", ColourToHexText(GetToleranceColour(matrix_[p][i])));
    }
  }

  CXmlNodeWrapper probabilityElement = pid.InsertChildElement(0, "Probability");
  probability.WriteXml(probabilityElement, 0);
  CXmlNodeWrapper definitions = pid.InsertChildElement(0, "ImpactDefinitions");
  for (std::size_t k = 0; k < impactTypes.size(); ++k) {
    // Appending keeps the order of impactTypes. On reading, the place in this list counts, not the
    // written Order.
    CXmlNodeWrapper definition = definitions.AppendChildElement("ImpactDefinition");
    impactTypes[k].WriteXml(definition, static_cast<int>(k));
  }
  CXmlNodeWrapper manageabilityElement = pid.InsertChildElement(0, "Manageability");
  manageability.WriteXml(manageabilityElement, 0);
  CXmlNodeWrapper proximityElement = pid.InsertChildElement(0, "Proximity");
  proximity.WriteXml(proximityElement, 0);
  CXmlNodeWrapper toleranceElement = pid.InsertChildElement(0, "Tolerance");
  tolerance.WriteXml(toleranceElement, 0);

  CXmlNodeWrapper levelTypes = pid.InsertChildElement(0, "LevelTypes");
  probabilityLevels.WriteXml(levelTypes);
  impactLevels.WriteXml(levelTypes);
  manageabilityLevels.WriteXml(levelTypes);
  proximityLevels.WriteXml(levelTypes);
  toleranceLevels.WriteXml(levelTypes);
}

// Lays the file's content over the current scheme: an absent element leaves its part as it was.
// The level sets come first, because the scales read after them format their texts up to the set's
// level count.
void CRiskPID::ReadXml(const CXmlNodeWrapper& pid) {
  if (pid.FindNode("Source").IsValid()) source = pid.GetChildText("Source");
  if (pid.FindNode("ScoreMethod").IsValid()) SetScoreMethodFromText(pid.GetChildText("ScoreMethod"));

  const CXmlNodeListWrapper levelTypes = pid.SelectNodes("LevelTypes/LevelType");
  CRiskLevel* const sets[] = {&probabilityLevels, &impactLevels, &manageabilityLevels, &proximityLevels,
                              &toleranceLevels};
  for (int i = 0; i < levelTypes.GetCount(); ++i) {
    const CXmlNodeWrapper levelType = levelTypes.GetItem(i);
    const std::string name = levelType.GetAttribute("Name");
    for (CRiskLevel* set : sets) {
      // A LevelType whose name matches none of the five sets is skipped, so the set names given in
      // SetDefaults act as keys of the file format.
      if (set->name == name) set->ReadXml(levelType);
    }
  }

  LinkLevels();
  if (const CXmlNodeWrapper element = pid.FindNode("Probability"); element.IsValid()) probability.ReadXml(element);
  if (const CXmlNodeWrapper definitions = pid.FindNode("ImpactDefinitions"); definitions.IsValid()) {
    // An ImpactDefinitions element replaces the whole list, even when it holds no definition, and
    // pointers from FindImpactType end here.
    impactTypes.clear();
    const CXmlNodeListWrapper list = definitions.SelectNodes("ImpactDefinition");
    // The empty name and the User type are placeholders for ReadXml to fill. The type is added
    // before it is read because AddImpactType links the level set, without which a scale skips its
    // thresholds.
    for (int i = 0; i < list.GetCount(); ++i) AddImpactType({}, RiskScoreType::User).ReadXml(list.GetItem(i));
    // Older files list the cost impact before the schedule impact.
    if (impactTypes.size() > 2 && impactTypes[0].type == RiskScoreType::Cost &&
        impactTypes[1].type == RiskScoreType::Schedule) {
      // The swap gives the order SetDefaults builds, schedule before cost. It applies from three
      // impact types on; a list of just these two keeps its file order.
      std::swap(impactTypes[0], impactTypes[1]);
    }
  }
  if (const CXmlNodeWrapper element = pid.FindNode("Manageability"); element.IsValid()) manageability.ReadXml(element);
  if (const CXmlNodeWrapper element = pid.FindNode("Proximity"); element.IsValid()) proximity.ReadXml(element);
  if (const CXmlNodeWrapper element = pid.FindNode("Tolerance"); element.IsValid()) tolerance.ReadXml(element);

  const CXmlNodeListWrapper scores = pid.SelectNodes("Scores/Score");
  for (int k = 0; k < scores.GetCount(); ++k) {
    const CXmlNodeWrapper score = scores.GetItem(k);
    int p = 0;
    int i = 0;
    int value = 0;
    // A score without two readable positions is dropped, and the range test below keeps the
    // indexes inside the matrix and off its row and column 0.
    if (!LeadingSchemeInteger(score.GetAttribute("Probability"), p) ||
        !LeadingSchemeInteger(score.GetAttribute("Impact"), i)) {
      continue;
    }
    if (p < 1 || p > kRiskMaxLevels || i < 1 || i > kRiskMaxLevels) continue;
    std::size_t used = 0;
    // Text that starts with no number counts as 0, and a number past the int range is clamped:
    // 3000000000 becomes 2147483647.
    const long long number = ParseIntegerPrefix(score.GetText(), &used);
    value = used == 0 ? 0 : static_cast<int>(number < -2147483647LL ? -2147483647LL
                                             : number > 2147483647LL ? 2147483647LL
                                                                     : number);
    matrix_[p][i] = value;
  }
  LinkLevels();
}

bool CRiskPID::SaveXmlFile(const std::filesystem::path& path, IPrompt& prompt) {
  try {
    CXmlDocumentWrapper document;
    CXmlNodeWrapper riskRegister = CreateRiskRegisterRoot(document, kProgramVersionText);
    WriteXml(riskRegister);
    // A false from Save and an XmlError from building or saving both end in the message below;
    // success returns before it.
    if (document.Save(path)) return true;
  } catch (const XmlError&) {
  }
  ShowSchemeMessage(prompt, kStrSchemeNotWritten);
  return false;
}

bool CRiskPID::LoadXmlFile(const std::filesystem::path& path, IPrompt& prompt) {
  CXmlDocumentWrapper document;
  if (document.Load(path.string())) {
    const CXmlNodeWrapper riskRegister = FindRiskRegisterElement(document);
    const CXmlNodeWrapper pid = riskRegister.IsValid() ? riskRegister.FindNode("PID") : CXmlNodeWrapper();
    // ReadXml runs only once both elements are found, which is what leaves the scheme untouched on
    // failure.
    if (pid.IsValid()) {
      ReadXml(pid);
      return true;
    }
  }
  ShowSchemeMessage(prompt, kStrSchemeNotLoaded);
  return false;
}

}  // namespace quel
