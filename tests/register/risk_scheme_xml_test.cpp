// The scoring scheme's XML form and its file, checked against the shipped
// schema with xmllint.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/colour_text.h"
#include "platform/outside_program.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/register_format.h"
#include "register/risk_pid.h"
#include "register/string_ids.h"
#include "core/resource_strings.h"
#include "tests/register/register_test_plan.h"
#include "tests/support/program_folder.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

std::filesystem::path RegisterSchemaPath() { return BuildProgramFolder() / std::string(kRiskRegisterSchemaFile); }

// xmllint's exit code for the file against the register schema.
int SchemeSchemaCheck(const std::filesystem::path& file) {
  // The time limit keeps a hanging xmllint from blocking the run. An exit code of 0 means that the
  // file is valid.
  const OutsideProgramResult check = RunOutsideProgram(
      "xmllint", {"--noout", "--schema", RegisterSchemaPath().string(), file.string()}, std::chrono::seconds{30});
  // EXPECT is used because ASSERT cannot return from a function with a result. A tool that does
  // not start is thus reported here, even to a caller that merely wants a code other than 0.
  EXPECT_TRUE(check.started) << check.error;
  return check.exitCode;
}

// The `PID` element of a scheme written under a fresh `RiskRegister`.
CXmlNodeWrapper WriteSchemePid(CRiskPID& scheme, CXmlDocumentWrapper& document) {
  // The document belongs to the caller, so the tree is still there when the returned node is used.
  // WriteXml adds the PID element beneath the node it is given.
  CXmlNodeWrapper riskRegister = CreateRiskRegisterRoot(document, "1");
  scheme.WriteXml(riskRegister);
  return riskRegister.FindNode("PID");
}

// Keeps the children's order, so a comparison with a fixed list checks the sequence as well as the
// names.
std::vector<std::string> ChildNamesOf(const CXmlNodeWrapper& node) {
  std::vector<std::string> names;
  for (int i = 0; i < node.GetChildCount(); ++i) names.push_back(node.GetChildAt(i).GetBaseName());
  return names;
}

void ExpectSameLevels(const CRiskLevel& a, const CRiskLevel& b) {
  // An ASSERT in a helper leaves only the helper; the calling test goes on with its next check.
  ASSERT_EQ(a.GetCount(), b.GetCount()) << a.name;
  // Starts at 0 to take in the negligible level, which the count leaves out.
  for (int level = 0; level <= a.GetCount(); ++level) {
    EXPECT_EQ(a.shortNames[level], b.shortNames[level]) << a.name << level;
    EXPECT_EQ(a.fullNames[level], b.fullNames[level]) << a.name << level;
    EXPECT_EQ(a.colours[level], b.colours[level]) << a.name << level;
  }
}

// Compares levels 1 to the count of the first scale. The second scale's count is not checked here,
// so the level sets need their own comparison with ExpectSameLevels.
void ExpectSameScale(const CRiskScore& a, const CRiskScore& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.useImpact, b.useImpact) << a.name;
  EXPECT_EQ(a.type, b.type) << a.name;
  for (int level = 1; level <= a.GetLevelCount(); ++level) {
    EXPECT_DOUBLE_EQ(a.GetThresholdValue(level), b.GetThresholdValue(level)) << a.name << level;
    EXPECT_DOUBLE_EQ(a.GetWeight(level), b.GetWeight(level)) << a.name << level;
    EXPECT_EQ(a.GetThresholdText(level, true), b.GetThresholdText(level, true)) << a.name << level;
  }
}

// A scheme with something changed in every part.
void ChangeSchemeEverywhere(CRiskPID& scheme) {
  // Seven impact levels bring thresholds 6 and 7 and the cells in columns 6 and 7, changed below,
  // into the range the comparisons cover. With the default five, those changes would go unchecked.
  scheme.impactLevels.SetLevelNames(7);
  scheme.impactLevels.SetDefaultColours(7);
  // The ampersand and the angle brackets are markup in XML, so this name survives only if the
  // writer escapes it and the reader turns it back.
  scheme.probabilityLevels.fullNames[2] = "Rare & <odd>";
  scheme.probability.SetThresholdValue(3, 33.5);
  // A value with a fraction and enough digits for group separators. The pointer is used unchecked,
  // so the scheme passed in must still have the default impact types.
  scheme.FindImpactType("Cost")->SetThresholdValue(6, 1234567.25);
  scheme.FindImpactType("Performance")->SetThresholdText(7, "Loses a customer");
  scheme.FindImpactType("Schedule")->useImpact = false;
  scheme.manageability.useImpact = true;
  scheme.manageability.SetWeight(2, 0.95);
  scheme.proximity.SetThresholdValue(2, 45);
  scheme.tolerance.SetThresholdValue(2, 4);
  scheme.SetMatrixScore(5, 6, 150);
  scheme.SetMatrixScore(2, 7, 77);
  scheme.SetScoreMethod(ScoreMethod::ImpactAverage);
  scheme.source = "8.0";
}

TEST(RiskSchemeXml, RoundTripIntoADefaultSchemeKeepsTheScheme) {
  RegisterTestPlan plan;
  CRiskPID written(&plan.Doc());
  ChangeSchemeEverywhere(written);
  CXmlDocumentWrapper document;
  const CXmlNodeWrapper pid = WriteSchemePid(written, document);

  // The reader starts from defaults, so a part that ReadXml passes over keeps its default value
  // and differs from the changed scheme.
  CRiskPID read(&plan.Doc());
  read.ReadXml(pid);
  ExpectSameLevels(read.probabilityLevels, written.probabilityLevels);
  ExpectSameLevels(read.impactLevels, written.impactLevels);
  ExpectSameLevels(read.manageabilityLevels, written.manageabilityLevels);
  ExpectSameLevels(read.proximityLevels, written.proximityLevels);
  ExpectSameLevels(read.toleranceLevels, written.toleranceLevels);
  ExpectSameScale(read.probability, written.probability);
  // Both lists are indexed together below, so their sizes must match first.
  ASSERT_EQ(read.impactTypes.size(), written.impactTypes.size());
  for (std::size_t k = 0; k < read.impactTypes.size(); ++k) ExpectSameScale(read.impactTypes[k], written.impactTypes[k]);
  ExpectSameScale(read.manageability, written.manageability);
  ExpectSameScale(read.proximity, written.proximity);
  ExpectSameScale(read.tolerance, written.tolerance);
  for (int p = 1; p <= read.probabilityLevels.GetCount(); ++p)
    for (int i = 1; i <= read.impactLevels.GetCount(); ++i)
      EXPECT_EQ(read.GetMatrixScore(p, i), written.GetMatrixScore(p, i)) << p << "," << i;
  EXPECT_EQ(read.GetScoreMethodName(), "ImpactAverage");
  EXPECT_EQ(read.source, "8.0");
  // The impact types read from the file must point to the level set of the scheme that read them.
  EXPECT_EQ(read.impactTypes[0].GetLevels(), &read.impactLevels);
}

TEST(RiskSchemeXml, ElementOrderAndTheUnprefixedRegisterElement) {
  CRiskPID scheme;
  CXmlDocumentWrapper document;
  const CXmlNodeWrapper pid = WriteSchemePid(scheme, document);
  // The order is part of the format: the schema refuses a file in which Source and ScoreMethod
  // have changed places.
  EXPECT_EQ(ChildNamesOf(pid), (std::vector<std::string>{"LevelTypes", "Tolerance", "Proximity", "Manageability",
                                                         "ImpactDefinitions", "Probability", "Scores", "Source",
                                                         "ScoreMethod"}));
  const CXmlNodeListWrapper levelTypes = pid.SelectNodes("LevelTypes/LevelType");
  std::vector<std::string> names;
  for (int i = 0; i < levelTypes.GetCount(); ++i) names.push_back(levelTypes.GetItem(i).GetAttribute("Name"));
  EXPECT_EQ(names, (std::vector<std::string>{"Tolerance", "Proximity", "Manageability", "Impacts", "Probability"}));
  EXPECT_EQ(ChildNamesOf(pid.FindNode("Probability")),
            (std::vector<std::string>{"Thresholds", "Name", "Order", "UseImpact", "Type", "LevelType"}));
  // XPath counts from 1, so this is the second impact type, cost, and its second threshold. That
  // one is level 2, because the list starts at level 1.
  const CXmlNodeWrapper threshold = pid.FindNode("ImpactDefinitions/ImpactDefinition[2]/Thresholds/Threshold[2]");
  EXPECT_EQ(ChildNamesOf(threshold),
            (std::vector<std::string>{"Level", "Value", "Description", "FullLevelDescription", "Weighting"}));
  // Plain point numbers, whatever the plan's separators.
  EXPECT_EQ(threshold.GetChildText("Value"), "30000");
  // Weights are written with six decimals.
  EXPECT_EQ(threshold.GetChildText("Weighting"), "1.000000");
  // Five probability levels by five impact levels; the zero cells of level 0 are not written.
  EXPECT_EQ(pid.SelectNodes("Scores/Score").GetCount(), 25);
  // Scores run through the impacts of one probability level before the next, so probability 3 with
  // impact 4 is number (3 - 1) x 5 + 4 = 14. Its score of 20 lies in the tolerance band from 6 to
  // 23, hence yellow.
  const CXmlNodeWrapper score = pid.FindNode("Scores/Score[14]");
  EXPECT_EQ(score.GetText(), "20");
  EXPECT_EQ(score.GetAttribute("Probability"), "3");
  EXPECT_EQ(score.GetAttribute("Impact"), "4");
  EXPECT_EQ(score.GetAttribute("Color"), "#FFFF00");

  // local-name() finds the root whatever its namespace. The plain steps after it match only
  // elements in no namespace, so this path fails if RiskRegister or PID is given one.
  const CXmlNodeWrapper byLocalName = document.AsNode().FindNode("/*[local-name()='Quellarion']/RiskRegister/PID");
  EXPECT_TRUE(byLocalName.IsValid());
}

// A scale that is not linked to a level set has no levels to write, yet the Thresholds element
// must still be there, empty. The -1 passed as the order leaves the Order element out.
TEST(RiskSchemeXml, AScaleWithoutLevelsWritesEmptyThresholds) {
  CRiskScore loose;
  loose.name = "Loose";
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Scale", root);
  loose.WriteXml(root, -1);
  const CXmlNodeWrapper thresholds = root.FindNode("Thresholds");
  ASSERT_TRUE(thresholds.IsValid());
  EXPECT_EQ(thresholds.GetChildCount(), 0);
  EXPECT_EQ(thresholds.GetAttributeCount(), 0);
  EXPECT_FALSE(root.FindNode("Order").IsValid());
}

// Reads the PID text into a default scheme.
void ReadSchemeText(CRiskPID& scheme, const std::string& pidText) {
  CXmlDocumentWrapper document;
  // If the text does not parse, only this helper ends and the scheme stays as it was; the checks
  // in the calling test then fail as well.
  ASSERT_TRUE(document.LoadXml(pidText));
  // ReadXml expects the PID element itself, so the test texts have PID as their root rather than a
  // whole register.
  scheme.ReadXml(document.GetRoot());
}

// Holds just the name and the type, which is enough to tell impact types apart. The words go in
// unescaped, so they must not contain markup characters.
std::string ImpactDefinitionText(const char* name, const char* type) {
  return std::string("<ImpactDefinition><Name>") + name + "</Name><Type>" + type + "</Type></ImpactDefinition>";
}

// With three definitions, a cost that stands before the schedule changes places with it; with two,
// the file's order is kept. The empty case shows that the file's list replaces the three default
// types instead of adding to them.
TEST(RiskSchemeXml, CostBeforeScheduleIsSwappedOnlyAmongMoreThanTwo) {
  const struct {
    std::string definitions;
    std::vector<std::string> names;
  } cases[] = {
      {ImpactDefinitionText("Cost", "Cost") + ImpactDefinitionText("Schedule", "Schedule") +
           ImpactDefinitionText("Performance", "User"),
       {"Schedule", "Cost", "Performance"}},
      {ImpactDefinitionText("Cost", "Cost") + ImpactDefinitionText("Schedule", "Schedule"), {"Cost", "Schedule"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    CRiskPID scheme;
    ReadSchemeText(scheme, "<PID><ImpactDefinitions>" + c.definitions + "</ImpactDefinitions></PID>");
    std::vector<std::string> names;
    for (const CRiskScore& impactType : scheme.impactTypes) names.push_back(impactType.name);
    EXPECT_EQ(names, c.names);
  }
}

TEST(RiskSchemeXml, LevelsAndScoresOutOfRangeAreSkipped) {
  CRiskPID scheme;
  // A count other than the default, so that the 4 checked below can only come from here and not
  // from a reset.
  scheme.impactLevels.SetLevelNames(4);
  ReadSchemeText(scheme,
                 "<PID><LevelTypes>"
                 "<LevelType Name='Impacts'><Levels><Level Position='2'><ShortName>Q</ShortName>"
                 "<Color>red</Color></Level></Levels></LevelType>"
                 "<LevelType Name='Probability'><Levels><Level Position='0'><ShortName>N</ShortName></Level>"
                 "<Level Position='12'><ShortName>far</ShortName></Level>"
                 "<Level Position='-1'><ShortName>under</ShortName></Level>"
                 "<Level Position='3'><ShortName>T</ShortName><Color>#102030</Color></Level></Levels></LevelType>"
                 "<LevelType Name='impacts'><Levels><Level Position='1'/><Level Position='2'/></Levels></LevelType>"
                 "</LevelTypes><Scores>"
                 "<Score Probability='0' Impact='3'>500</Score><Score Probability='2' Impact='10'>501</Score>"
                 "<Score Probability='2' Impact='3'>502</Score><Score Probability='x' Impact='3'>503</Score>"
                 "</Scores></PID>");
  EXPECT_EQ(scheme.impactLevels.GetCount(), 4);
  // Level type names are matched with their case. The later "impacts" entry has an empty level 2,
  // which would have wiped this "Q" if it had been taken for "Impacts".
  EXPECT_EQ(scheme.impactLevels.shortNames[2], "Q");
  // A level that is read replaces its slot as a whole: the missing full name becomes empty, and
  // "red", not being a hex colour, becomes white.
  EXPECT_EQ(scheme.impactLevels.fullNames[2], "");
  EXPECT_EQ(ColourToHexText(scheme.impactLevels.colours[2]), "#FFFFFF");
  // Positions 12 and -1 lie outside the slots and are dropped, which leaves three levels.
  EXPECT_EQ(scheme.probabilityLevels.GetCount(), 3);
  EXPECT_EQ(scheme.probabilityLevels.shortNames[3], "T");
  EXPECT_EQ(ColourToHexText(scheme.probabilityLevels.colours[3]), "#102030");
  // Of the four scores only this one has both levels in range. Probability 0, impact 10 and the
  // unreadable "x" are skipped, and cell (2, 4), which the text does not mention, keeps its
  // default 12.
  EXPECT_EQ(scheme.GetMatrixScore(2, 3), 502);
  EXPECT_EQ(scheme.GetMatrixScore(0, 3), 0);
  EXPECT_EQ(scheme.GetMatrixScore(2, 4), 12);
}

TEST(RiskSchemeXml, ThresholdsOutsideTheScaleAndMissingWeightings) {
  CRiskPID scheme;
  ReadSchemeText(scheme,
                 "<PID><Tolerance><Name>Tolerance</Name><Type>Tolerance</Type><Thresholds>"
                 "<Threshold><Level>2</Level><Value>7</Value></Threshold>"
                 "<Threshold><Level>14</Level><Value>99</Value><Weighting>3</Weighting></Threshold>"
                 "<Threshold><Level>0</Level><Value>98</Value></Threshold>"
                 "<Threshold><Level>3</Level><Value>30</Value><Weighting>1.5</Weighting></Threshold>"
                 "</Thresholds></Tolerance></PID>");
  EXPECT_DOUBLE_EQ(scheme.tolerance.GetThresholdValue(2), 7);
  EXPECT_DOUBLE_EQ(scheme.tolerance.GetThresholdValue(3), 30);
  EXPECT_DOUBLE_EQ(scheme.tolerance.GetThresholdValue(0), 0);
  // A threshold without a Weighting gets the neutral weight 1, so scores do not change and are not
  // multiplied by 0.
  EXPECT_DOUBLE_EQ(scheme.tolerance.GetWeight(2), 1.0);
  EXPECT_DOUBLE_EQ(scheme.tolerance.GetWeight(3), 1.5);
  // A missing UseImpact element counts as true.
  EXPECT_TRUE(scheme.tolerance.useImpact);
  // The new bound of 7 is in force and still belongs to the lower band. Under the default bounds a
  // score of 7 would be yellow.
  EXPECT_EQ(ColourToHexText(scheme.GetToleranceColour(7)), "#00FF00");
}

// The file holds point numbers whatever the plan uses, so 30000.5 must not lose its point as a
// group separator in a plan that writes it as a comma. The reader has to accept both forms,
// because the second text below carries the plan's own separators.
TEST(RiskSchemeXml, NumbersReadAlikeInAPlanWithADecimalComma) {
  RegisterTestPlan pointPlan;
  CRiskPID written(&pointPlan.Doc());
  written.FindImpactType("Cost")->SetThresholdValue(3, 30000.5);
  written.manageability.SetWeight(1, 1.25);
  CXmlDocumentWrapper document;
  const CXmlNodeWrapper pid = WriteSchemePid(written, document);

  RegisterTestPlan commaPlan;
  commaPlan.UseCommaDecimals();
  CRiskPID read(&commaPlan.Doc());
  read.ReadXml(pid);
  EXPECT_DOUBLE_EQ(read.FindImpactType("Cost")->GetThresholdValue(2), 30000);
  EXPECT_DOUBLE_EQ(read.FindImpactType("Cost")->GetThresholdValue(3), 30000.5);
  EXPECT_DOUBLE_EQ(read.manageability.GetWeight(1), 1.25);
  // A file of an older program, written with the plan's own separators.
  ReadSchemeText(read,
                 "<PID><ImpactDefinitions><ImpactDefinition><Name>Cost</Name><Type>Cost</Type><Thresholds>"
                 "<Threshold><Level>2</Level><Value>40.000,5</Value><Weighting>0,5</Weighting></Threshold>"
                 "</Thresholds></ImpactDefinition></ImpactDefinitions></PID>");
  // Here the point groups the thousands and the comma starts the fraction, so "40.000,5" is
  // 40000.5.
  EXPECT_DOUBLE_EQ(read.FindImpactType("Cost")->GetThresholdValue(2), 40000.5);
  EXPECT_DOUBLE_EQ(read.FindImpactType("Cost")->GetWeight(2), 0.5);
}

TEST(RiskSchemeXml, SchemeFileValidatesAndReadsBackEqual) {
  RegisterTestPlan plan;
  TempDir dir;
  // Runs once with the defaults and once with the altered scheme, so that the schema is also tried
  // on seven levels, escaped text, fractions and a switched-off impact type.
  for (const bool changed : {false, true}) {
    CRiskPID written(&plan.Doc());
    if (changed) ChangeSchemeEverywhere(written);
    const std::filesystem::path file = dir.path() / (changed ? "changed.rrsx" : "default.rrsx");
    ASSERT_TRUE(written.SaveXmlFile(file, plan.Prompt()));
    EXPECT_EQ(SchemeSchemaCheck(file), 0) << file;
    CRiskPID read(&plan.Doc());
    ASSERT_TRUE(read.LoadXmlFile(file, plan.Prompt()));
    ExpectSameLevels(read.impactLevels, written.impactLevels);
    ExpectSameScale(read.impactTypes[1], written.impactTypes[1]);
    int gridPosition = 0;
    // Scoring the same risk in both schemes uses matrix, method and switches together. In the
    // changed round, Schedule is off and the method is ImpactAverage.
    EXPECT_EQ(read.ScoreRisk(3, {{"Schedule", 2}, {"Cost", 4}}, gridPosition, 0, 0),
              written.ScoreRisk(3, {{"Schedule", 2}, {"Cost", 4}}, gridPosition, 0, 0));
  }
  // The prompt is shared by both rounds: saving and loading must show no message when they
  // succeed.
  EXPECT_TRUE(plan.Prompt().Shown().empty());
}

// Takes a file the program has saved and breaks one thing at a time by replacing text, so a
// refusal can be put down to that one change.
TEST(RiskSchemeXml, SchemaRefusesBrokenSchemeFiles) {
  TempDir dir;
  CRiskPID scheme;
  const std::filesystem::path good = dir.path() / "good.rrsx";
  ScriptedPrompt prompt;
  ASSERT_TRUE(scheme.SaveXmlFile(good, prompt));
  std::ifstream in(good, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  const struct {
    const char* name;
    std::string from;
    std::string to;
  } cases[] = {
      {"method", "<ScoreMethod>Highest</ScoreMethod>", "<ScoreMethod>Best</ScoreMethod>"},
      {"colour", "<Color>#00FF00</Color>", "<Color>green</Color>"},
      {"order", "<Source>7.82</Source><ScoreMethod>", "<ScoreMethod>"},
  };
  for (const auto& c : cases) {
    std::string broken = text;
    const auto at = broken.find(c.from);
    // Makes sure the text to break is really there. Without it, replace() would throw for a
    // position of npos, and a change in the writer's format would be harder to recognise.
    ASSERT_NE(at, std::string::npos) << c.name;
    broken.replace(at, c.from.size(), c.to);
    // The first replacement took Source out; this one puts it back behind ScoreMethod. The 14 is
    // the length of "</ScoreMethod>". The content is complete, and only the order is wrong.
    if (std::string(c.name) == "order") broken.replace(broken.find("</ScoreMethod>"), 14, "</ScoreMethod><Source>7.82</Source>");
    const std::filesystem::path file = dir.path() / (std::string(c.name) + ".rrsx");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before xmllint reads it.
    std::ofstream(file) << broken;
    EXPECT_NE(SchemeSchemaCheck(file), 0) << c.name;
  }
}

// Loading has to find the register and its PID element before it changes anything. The three files
// fail at the parse, at the missing register and at the missing scheme.
TEST(RiskSchemeXml, BadSchemeFilesLeaveTheSchemeAsItWas) {
  RegisterTestPlan plan;
  TempDir dir;
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"not xml", "this is not XML <"},
      {"no register", "<?xml version='1.0'?><Quellarion><PID><Source>9</Source></PID></Quellarion>"},
      {"no scheme", "<?xml version='1.0'?><Quellarion><RiskRegister><Source>9</Source></RiskRegister></Quellarion>"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = dir.path() / "bad.rrsx";
    std::ofstream(file) << c.text;
    CRiskPID scheme(&plan.Doc());
    // Two of the files carry a Source of 9, so a load that took values before it failed would
    // overwrite this mark.
    scheme.source = "kept";
    // The prompt keeps the messages of earlier rows, so the count before the load is needed to
    // show that each failure adds exactly one.
    const std::size_t shown = plan.Prompt().Shown().size();
    EXPECT_FALSE(scheme.LoadXmlFile(file, plan.Prompt())) << c.name;
    EXPECT_EQ(scheme.source, "kept") << c.name;
    EXPECT_EQ(scheme.impactTypes.size(), 3u) << c.name;
    ASSERT_EQ(plan.Prompt().Shown().size(), shown + 1) << c.name;
    EXPECT_EQ(plan.Prompt().Shown().back().text, "Error, the data was not loaded.");
  }
  CRiskPID scheme(&plan.Doc());
  EXPECT_FALSE(scheme.LoadXmlFile(dir.path() / "missing.rrsx", plan.Prompt()));
}

// Opening a file for writing does not create missing folders, so the save fails. It must return
// false, show one message and leave the scheme's three impact types in place.
TEST(RiskSchemeXml, UnwritableTargetShowsTheMessage) {
  RegisterTestPlan plan;
  TempDir dir;
  CRiskPID scheme(&plan.Doc());
  EXPECT_FALSE(scheme.SaveXmlFile(dir.path() / "no such folder" / "scheme.rrsx", plan.Prompt()));
  ASSERT_EQ(plan.Prompt().Shown().size(), 1u);
  EXPECT_EQ(plan.Prompt().Shown().back().text, "Error, file was not written");
  EXPECT_EQ(scheme.impactTypes.size(), 3u);
}

}  // namespace
}  // namespace quel
