/*
 * Builds the XML text of a whole risk register from a shape, with the risks' values derived from
 * their numbers, so the same shape gives the same text. GeneratedRegisterText adds the risks one
 * by one and then Definitions; Risk puts a history snapshot before the risk's own fields, and
 * RiskFields pulls in the scenarios, task impacts and actions. The helpers share no changing
 * state: they return strings that the caller joins. What the risks refer to by name or position,
 * such as levels, impact types, user fields and breakdown items, must match what Definitions
 * writes.
 */
#include "tests/modules/register_import/generated_register.h"

#include "core/xml/xml_element.h"

namespace quel::regimport {
// Named, so that the helpers' short names meet no others in a unity batch.
namespace register_generation {

// Element texts go through the attribute escaping as well, so quotes are handled alike in both
// places and the test names can hold them.
std::string Escaped(const std::string& text) {
  std::string out;
  AppendEscapedXmlAttribute(out, text);
  return out;
}

std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + Escaped(text) + "</" + name + ">";
}

std::string Number(int value) { return std::to_string(value); }

// Impacts and Definitions both read these names, so a risk's impacts and their definitions agree.
// One has an apostrophe, the other double quotes.
const char* const kImpactNames[] = {"Owner's cost", "Schedule \"S\""};

std::string Impacts(int first, int second) {
  std::string text = "<Impacts>";
  const int values[] = {first, second};
  for (int i = 0; i < 2; ++i) {
    text += "<Impact Name=\"" + Escaped(kImpactNames[i]) + "\">" + Element("Name", kImpactNames[i]) +
            Element("Value", Number(values[i])) + "</Impact>";
  }
  return text + "</Impacts>";
}

std::string TaskImpact(const std::string& task, int r, bool withShapes) {
  // Adding the same r % 7 to each base keeps minimum, likely and maximum in order: r = 9 adds 2,
  // so the duration is 3, 4, 6.
  const auto value = [r](int base) { return Number(base + r % 7); };
  std::string text = "<TaskImpact TaskID=\"" + Escaped(task) + "\">" + Element("TaskID", task);
  text += Element("DurationShape", withShapes ? "Triangle" : "Uniform") + Element("DurMin", value(1)) +
          Element("DurLikely", value(2)) + Element("DurMax", value(4)) +
          Element("CostShape", withShapes ? "Uniform" : "Triangle") + Element("CostMin", value(100)) +
          Element("CostLikely", value(150)) + Element("CostMax", value(200));
  // The flags follow different remainders, so their pattern changes from risk to risk: r = 3 gives
  // false, true, true and r = 4 gives true, false, false.
  text += Element("Correlate", r % 2 == 0 ? "true" : "false") + Element("CorrelateExistence", r % 3 == 0 ? "true" : "false") +
          Element("LinkInSeries", r % 2 == 1 ? "true" : "false");
  // Entered values unlike the plain ones: the import must read their columns.
  text += Element("EnteredDurMin", value(10)) + Element("EnteredDurLikely", value(20)) +
          Element("EnteredDurMax", value(40)) + Element("EnteredCostMin", value(1000)) +
          Element("EnteredCostLikely", value(1500)) + Element("EnteredCostMax", value(2000));
  return text + "</TaskImpact>";
}

// Two Probability elements come out at different depths: the one inside Quantitative is a
// percentage, the outer one a level position from 0 to 4.
std::string Scenario(const char* name, int probability, int first, int second, const std::string& taskImpact,
                     const std::string& quantitative) {
  return std::string("<") + name + "><Quantitative><TaskImpacts>" + taskImpact + "</TaskImpacts>" +
         Element("Probability", quantitative) + "</Quantitative>" + Impacts(first, second) +
         Element("Probability", Number(probability)) + Element("Score", "0") + "</" + name + ">";
}

// Nothing checks the day, so the callers bound it: 1 + r % 28 ends at 28, which February has too.
// A varying month is bounded by 1 + r % 12.
std::string Date(int year, int month, int day) {
  const auto two = [](int value) { return (value < 10 ? "0" : "") + Number(value); };
  return Number(year) + "-" + two(month) + "-" + two(day);
}

std::string Action(int r, int index) {
  const bool first = index == 0;
  const std::string n = Number(r);
  std::string text = "<ResponseAction>";
  text += Element("Description", first ? "Drain the pit 'west' of R" + n : "Ask \"Ann\" %x about " + n);
  text += Element("Responsibility", first ? "Ann O'Neil" : "Bo");
  text += Element("TargetStartDate", Date(2024, 4, 1 + r % 20)) + Element("TargetFinishDate", Date(2024, 5, 1 + r % 20));
  text += Element("StartDate", Date(2024, 3, 2 + r % 20)) + Element("FinishDate", Date(2024, 6, 3 + r % 20));
  text += Element("MitigationCost", first ? "100.5" : Number(200 + r % 50)) + Element("ActualCost", first ? "90.25" : "0");
  text += Element("Status", first ? "InProgress" : "Proposed");
  // Only the first action has a task, and it is the one in the same risk's Pre-mitigation task
  // impact: T3a for r = 3.
  text += Element("TaskID", first ? "T" + n + "a" : "") + Element("TaskDescription", "");
  for (int u = 1; u <= 5; ++u) text += Element("UserText" + Number(u), "u" + Number(u) + " of " + n);
  text += "<AfterAction>" + Element("Probability", Number((r + index) % 5)) + Impacts((r + 1) % 5, (r + index) % 5) +
          Element("Score", "0") + "</AfterAction>";
  return text + "</ResponseAction>";
}

// The parts a risk and its history entry share. A history entry (a
// snapshot) has no actions, task impacts, quantitative probabilities, notes
// or breakdown link of its own: the history sheet carries none.
std::string RiskFields(int r, const std::string& id, bool deleted, bool snapshot) {
  const std::string n = Number(r);
  // r % 3 picks from both lists, so path and GUID stay a pair. Definitions must list the same
  // items, with Ground water under Site for the dotted path.
  const char* const paths[] = {"Site", "Site.Ground water", "Design"};
  const char* const guids[] = {"G1", "G2", "G3"};
  std::string text = "<UserFieldValues>";
  text += "<UserFieldValue ID=\"U0\">" + Element("Name", "Note \"n\"") + Element("Value", "free 'text' " + n) +
          "</UserFieldValue>";
  text += "<UserFieldValue ID=\"U1\">" + Element("Name", "Owner's start") + Element("Value", Date(2024, 7, 1 + r % 28)) +
          "</UserFieldValue>";
  text += "<UserFieldValue ID=\"U2\">" + Element("Name", "Finish") + Element("Value", Date(2025, 1 + r % 12, 15)) +
          "</UserFieldValue>";
  text += "</UserFieldValues>";
  text += Scenario("Post-mitigation", (r + 1) % 5, r % 5, (r + 3) % 5, snapshot ? "" : TaskImpact("T" + n + "b", r, false),
                   snapshot ? "0" : "12.5");
  text += Scenario("Pre-mitigation", (r + 2) % 5, (r + 2) % 5, (r + 4) % 5, snapshot ? "" : TaskImpact("T" + n + "a", r, true),
                   snapshot ? "0" : "35");
  text += Element("ID", id) + Element("Type", r % 2 == 0 ? "Threat" : "Opportunity");
  // Some titles look like formulas to a spreadsheet.
  text += Element("Title", r % 3 == 0 ? "=SUM(A" + n + ")"
                                      : "\xC3\x9C" "berschwemmung \xE2\x80\x93 \xC3\x98 5 m\xC2\xB3 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E " +
                                            n + "<CRLF>");
  text += Element("Manageability", Number(r % 3)) + Element("Proximity", Number((r + 1) % 3));
  text += Element("StartDate", Date(2024, 1 + r % 12, 1 + r % 28)) + Element("EndDate", Date(2025, 1 + r % 12, 1 + r % 28));
  text += Element("Exposure", Number(1000 + r) + ".5") + Element("Mitigation", "Reduce");
  text += Element("ResponseTitle", "Fix \"" + id + "\"") + Element("ResponseTotalCost", "0") +
          Element("ResponseHasActions", snapshot ? "false" : "true");
  if (!snapshot) text += "<ResponseActions>" + Action(r, 0) + Action(r, 1) + "</ResponseActions>";
  text += Element("Notes", snapshot ? "" : "Line one<CRLF>Line two of " + n) + Element("Owner", "Ann O'Neil");
  text += Element("Description", "Ground \"water\" " + n) + Element("Cause", "Rain") + Element("Effect", "Delay %x");
  text += Element("RBS", paths[r % 3]) + Element("RBSGUID", snapshot ? "" : guids[r % 3]);
  text += Element("Status", deleted ? "DELETED" : "Open") + Element("Quantifiable", r % 4 == 0 ? "false" : "true") +
          Element("Quantified", r % 2 == 0 ? "true" : "false");
  return text;
}

std::string Risk(int r, bool deleted) {
  const std::string id = "R'" + Number(r) + "\"%x";
  // The snapshot takes its fields from r + 1 but keeps this risk's ID, so the two differ: for r =
  // 3 the risk is an Opportunity and its snapshot a Threat.
  std::string history = "<Historys><History><RiskHistory IsVisible=\"false\" ID=\"" + Escaped(id) + "\">" +
                        RiskFields(r + 1, id, deleted, true) + "</RiskHistory>" +
                        Element("AuditDate", Date(2024, 2, 1 + r % 28)) + "</History></Historys>";
  return "<Risk IsVisible=\"true\" ID=\"" + Escaped(id) + "\">" + history + RiskFields(r, id, deleted, false) + "</Risk>";
}

std::string Levels(const char* type, const char* const names[], int count) {
  std::string text = std::string("<LevelType Name=\"") + type + "\"><Levels>";
  for (int l = 0; l < count; ++l) {
    // The short name is the type's first two letters and the position, such as Im0. Probability
    // and Proximity share Pr, so a short name is unique only within its level type.
    text += "<Level Position=\"" + Number(l) + "\">" + Element("ShortName", std::string(type).substr(0, 2) + Number(l)) +
            Element("FullName", names[l]) + Element("Color", l < 2 ? "#00FF00" : "#FF0000") + "</Level>";
  }
  return text + "</Levels></LevelType>";
}

std::string Definitions() {
  const char* const five[] = {"Very low", "Low", "Medium", "High", "Very high"};
  const char* const three[] = {"Easy", "Moderate", "Hard"};
  std::string text = "<Options><IncludeRisksWithScore>true</IncludeRisksWithScore></Options><PID><LevelTypes>";
  // Five levels serve the positions made with % 5, three those made with % 3; with fewer, some
  // risks would point at a level that isn't defined.
  text += Levels("Impacts", five, 5) + Levels("Probability", five, 5) + Levels("Manageability", three, 3) +
          Levels("Proximity", three, 3);
  text += "</LevelTypes><ImpactDefinitions>";
  for (const char* name : kImpactNames) {
    text += "<ImpactDefinition Name=\"" + Escaped(name) + "\">" + Element("Name", name) + "</ImpactDefinition>";
  }
  text += "</ImpactDefinitions></PID><UserFieldDefinitions>";
  const char* const fields[][3] = {{"U0", "Note \"n\"", "Text"}, {"U1", "Owner's start", "Start Date"}, {"U2", "Finish", "Finish Date"}};
  for (const auto& field : fields) {
    text += std::string("<UserFieldDefinition ID=\"") + field[0] + "\">" + Element("ID", field[0]) + Element("Name", field[1]) +
            Element("Type", field[2]) + "</UserFieldDefinition>";
  }
  text += "</UserFieldDefinitions><RBS>";
  const char* const items[][3] = {{"G1", "", "Site"}, {"G2", "G1", "Ground water"}, {"G3", "", "Design"}};
  for (const auto& item : items) {
    text += "<RBSItem>" + Element("RBSGUID", item[0]) + Element("RBSPARENTGUID", item[1]) + Element("RBSDescription", item[2]) +
            "</RBSItem>";
  }
  return text + "</RBS><SourceProjectID>7</SourceProjectID>";
}

}  // namespace register_generation

std::string GeneratedRegisterText(const GeneratedRegisterShape& shape) {
  using namespace register_generation;
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\" "
      "Version=\"2.1\"><RiskRegister><Risks>";
  for (int r = 0; r < shape.risks; ++r) {
    // With deletedEvery at 4, risks 3, 7 and 11 are deleted. Zero means none, and testing it first
    // keeps the remainder from dividing by zero.
    const bool deleted = shape.deletedEvery > 0 && r % shape.deletedEvery == shape.deletedEvery - 1;
    // The numbering isn't closed up: the risks that stay keep the ID and values they have in a
    // register with the deleted ones in it.
    if (deleted && shape.leaveOutDeleted) continue;
    text += Risk(r, deleted);
  }
  return text + "</Risks>" + Definitions() +
         "</RiskRegister><PlanData><PrefCurrencySymbol>\xC2\xA3</PrefCurrencySymbol><Title>Plan 'two'</Title></PlanData>"
         "</qlrr:Quellarion>";
}

}  // namespace quel::regimport
