// The register writer: its sections in order, the record fields and value
// forms, the numbering of the scenario sections, and failures that name
// the value.
#include <gtest/gtest.h>

#include "core/text/ini_text.h"
#include "core/text/user_locale.h"
#include "modules/risk_register_sections/register_record_texts.h"
#include "modules/risk_register_sections/register_writer.h"

namespace quel::regsections {
namespace {

// Joins lines with CRLF between them and none after the last, which is how the register text ends
// too.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

// The shared starting register. Each test builds its own and changes what it needs, so the numbers
// here feed several expectations below: a change to one of them must be carried through those
// tests.
LoadedRegister SmallRegister() {
  LoadedRegister r;
  r.objDetails.strCurrency = "$";
  clsPid& p = r.objPid;
  // The performance texts run from "a" for very high to "e" for very low, so PerfVL=e and PerfVH=a
  // in the text show that no level is swapped.
  p.strPerfVHigh = "a";
  p.strPerfHigh = "b";
  p.strPerfMedium = "c";
  p.strPerfLow = "d";
  p.strPerfVLow = "e";
  p.strSchVLow = "0", p.strSchLow = "10", p.strSchMedium = "20", p.strSchHigh = "50", p.strSchVHigh = "150";
  p.strCostVLow = "0", p.strCostLow = "1", p.strCostMedium = "2", p.strCostHigh = "3", p.strCostVHigh = "4";
  p.strProbVLow = "0", p.strProbLow = "10", p.strProbMedium = "30", p.strProbHigh = "50", p.strProbVHigh = "70";
  // Each score is written with a tab after it, the last one included: two scores give "1\t2\t".
  p.colPIDScores = {"1", "2"};
  p.nScoreImpactPerf = 1;
  p.nScoreImpactTime = 1;
  p.nGreenScore = 12.5;
  p.nRedScore = 20;
  p.nImpacts = 5;
  p.nProbs = 5;
  // Names and scenario rows go in pairs: the first name belongs to the first row. The writer
  // throws when a row is missing.
  r.colQuantData = {"Current", "Target"};
  r.colScenarios = {{"1", "Current"}, {"1", "Target"}};
  clsQualRisk risk;
  risk.strRiskID = "R1";
  risk.strType = "Threat";
  risk.strTitle = "T1";
  risk.strProb = "H";
  risk.strCost = "M";
  risk.strTime = "L";
  risk.dblScore = 12;
  risk.dblTargetScore = 6;
  risk.strTargetDate = "15/03/2024";
  risk.strOwner = "Ann";
  r.colQualRisks.push_back(risk);
  // Both actions belong to R1. Their costs, 100 and 50.5, add up to the 150.5 in the risk's
  // record, and only the first has a name, so "Expedite" stands there alone.
  clsQualRiskAction first;
  first.m_strRiskID = "R1";
  first.m_strMitName = "Expedite";
  first.m_dbMitCost = 100;
  first.m_dblScore = 12.5;
  clsQualRiskAction second;
  second.m_strRiskID = "R1";
  second.m_strActualDate = "01/02/2024";
  second.m_dbMitCost = 50.5;
  second.m_dblScore = 7;
  r.colRiskActions = {first, second};
  clsQualRisk history;
  history.strRiskID = "R1";
  history.strType = "";
  // Differs from the 150.5 of R1's actions on purpose of comparison: the history record must show
  // 5. Its empty type is written as T.
  history.dblMitCost = 5;
  history.strAuditDat = "01/01/2024";
  r.colRiskHistory.push_back(history);
  clsQuantRisk quantitative;
  quantitative.m_strScenarioName = "Current";
  quantitative.m_strRiskID = "R1";
  quantitative.m_strProb = "30";
  quantitative.m_strMitCost = "100";
  quantitative.m_strMitActions = "Expedite";
  r.colQuantRisks.push_back(quantitative);
  clsQuantRiskImpact impact;
  impact.m_strScenarioName = "Current";
  impact.m_strRiskID = "R1";
  impact.m_strTaskID = "A10";
  impact.m_strDurImpactShape = "Triangle";
  impact.m_strMinDur = "2", impact.m_strLikelyDur = "4", impact.m_strMaxDur = "9";
  // The last two fields of an impact record are this link and the scenario link. Here they come
  // out as 0 and 1, and in the Target copy below as 1 and 0.
  impact.m_bLink = 0;
  r.colQuantImpacts.push_back(impact);
  // The target plan has no quantitative risk: its impacts are still written.
  impact.m_strScenarioName = "Target";
  // push_back has stored a copy, so the same object can be changed and added again; fields not set
  // here, such as the task and shape, carry over.
  impact.m_strMinDur = "1", impact.m_strLikelyDur = "2", impact.m_strMaxDur = "4";
  impact.m_bLink = 1;
  impact.m_bScenarioLink = 0;
  r.colQuantImpacts.push_back(impact);
  return r;
}

TEST(RegisterWriter, WritesTheGoldenTextOfASmallRegister) {
  LoadedRegister loaded = SmallRegister();
  std::vector<std::string> steps;
  const std::string text =
      WriteRegisterToPlan(loaded, UserLocale{}, [&steps](const std::string& step) { steps.push_back(step); });
  // Actions and plan names are written from the last to the first, each keeping its number by
  // position, so "2=" stands before "1=". Dates become year, month and day with a 0 after them:
  // 15/03/2024 gives 202403150. Some numbers carry a leading space in the place of a sign, as " 6"
  // and " 150.5" do, while the score 12 does not. Target has impacts but no quantitative risk, so
  // there is an S2Impacts section and no S2Mitigations.
  EXPECT_EQ(text, Lines({"[Details]", "Version=2.2", "Title=Risk Register", "Currency=$",
                         "[RiskOptions]", "InCludeRisksWithScore=0", "InCludeRisksWithScoreNum=0", "DefaultShape=1",
                         "MaxVHValue=2", "SpreadCosts=1", "CostsIncludeDur=0", "rgbThreat=5992447",
                         "rgbOpportunity=12561751", "rgbCurrent=14871722", "rgbTarget=9602507",
                         "[RiskPID]", "RiskScoring=0", "NumProbs=5", "NumImpacts=5", "Thresholds=12.5\t20",
                         "ScoreWithImpactCost=0", "ScoreWithImpactTime=1", "ScoreWithImpactPerf=1", "PIScores=1\t2\t",
                         "Probabilities=0\t10\t30\t50\t70", "Costs=0\t1\t2\t3\t4", "Schedule=0\t10\t20\t50\t150",
                         "PerfVL=e", "PerfL=d", "PerfM=c", "PerfH=b", "PerfVH=a",
                         "[QuantData]", "2=Target", "1=Current",
                         "[Scenario1]", "LinkedTo=Current", "bImpactsLinked=1",
                         "[Scenario2]", "LinkedTo=Target", "bImpactsLinked=1",
                         "[QualitativeRisks]",
                         "1=\tR1\tT\tT1\tH\tM\tL\tN\t12\tN\tN\tN\tN\t 6\t202403150\t 150.5\t1\tExpedite\tAnn\t\t\t\t\tOpen\t\t1",
                         "[RiskActions]", "2=\tR1\t\t\t\t202402010\t50.5\t\t\t\t\t\t7",
                         "1=\tR1\t\t\t\t\t100\t\t\t\t\t\t12.5",
                         "[RiskHistory]",
                         "1=\tR1\tT\t\tM\tN\tN\tN\t0\tN\tN\tN\tN\t 0\t\t 5\t1\tExpedite\t\t\t\t\t\tOpen\t\t1\t202401010",
                         "[S1Impacts]", "1=\tR1\tA10\tTriangle\t2\t4\t9\t\t\t\t\t1\t0\t1",
                         "[S2Impacts]", "1=\tR1\tA10\tTriangle\t1\t2\t4\t\t\t\t\t1\t1\t0",
                         "[S1Mitigations]", "1=\tR1\t30\t100\tExpedite"}));
  // One message per finished part, in the order written; impacts come before the quantitative
  // risks they belong to.
  EXPECT_EQ(steps, (std::vector<std::string>{
                       "Writing risk register details complete.", "Writing risk register options complete.",
                       "Writing risk register pid data complete.",
                       "Writing risk register quantitative settings complete.", "Writing qualitative risks complete.",
                       "Writing qualitative risk actions complete.", "Writing qualitative risk history complete.",
                       "Writing quantitative risk impacts complete.", "Writing quantitative risks complete."}));
}

TEST(RegisterWriter, TheWholeTextIsWhatOneStoredSettingPerEntryGives) {
  // Each write gets a newly built register, so both start from equal data even if writing changes
  // the register it is given.
  LoadedRegister byEntry = SmallRegister();
  std::string stored;
  int entries = 0;
  WriteRegisterEntries(byEntry, UserLocale{}, [&](std::string_view section, std::string_view entry, std::string_view value) {
    SetIniTextValue(stored, section, entry, value);
    ++entries;
  });
  LoadedRegister whole = SmallRegister();
  EXPECT_EQ(WriteRegisterToPlan(whole, UserLocale{}), stored);
  // 3 details, 10 options, 16 scoring values, 2 plan names, 4 scenario values and 7 records make
  // 42.
  EXPECT_EQ(entries, 42);
}

TEST(RegisterWriter, RecordFieldsTakeTheirValueForms) {
  LoadedRegister loaded = SmallRegister();
  clsQualRisk alone;
  alone.strRiskID = "R2";
  // R2 has no actions, so its record shows what the cost and action fields hold when there is
  // nothing to add up.
  loaded.colQualRisks.push_back(alone);
  const std::string text = WriteRegisterToPlan(loaded, UserLocale{});
  // Gives the text between the n-th tab and the next, counting from 0. Records begin with a tab,
  // so field 0 is empty and field 1 is the risk ID. The last field has no tab after it and runs to
  // the end of the record. n must not exceed the number of tabs, or the search starts again from
  // the front.
  const auto field = [](const std::string& record, int n) {
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) at = record.find('\t', at) + 1;
    return record.substr(at, record.find('\t', at) - at);
  };
  const std::string withActions = GetIniTextValue(text, "QualitativeRisks", "1", "", "");
  // 100 + 50.5 from R1's two actions, with the space that stands for a plus sign.
  EXPECT_EQ(field(withActions, 15), " 150.5");
  EXPECT_EQ(field(withActions, 16), "1");
  const std::string without = GetIniTextValue(text, "QualitativeRisks", "2", "", "");
  EXPECT_EQ(field(without, 15), " 0");
  EXPECT_EQ(field(without, 16), "0");
  // The history row keeps the cost it was loaded with.
  const std::string history = GetIniTextValue(text, "RiskHistory", "1", "", "");
  EXPECT_EQ(field(history, 15), " 5");
  // The action flag is set in the history row as well, since R1 has actions; only its cost is left
  // alone.
  EXPECT_EQ(field(history, 16), "1");

  // A decimal comma changes no number of the register.
  UserLocale comma;
  comma.decimalSymbol = ",";
  comma.thousandsSeparator = ".";
  clsQualRiskAction action;
  action.m_dbMitCost = 1234.5;
  action.m_dblScore = 12.5;
  // The locale would show 1.234,5. The register keeps the point and has no thousands separator, so
  // the text does not depend on the user's settings.
  EXPECT_EQ(field(ActionRecordText(action, comma), 6), "1234.5");
  EXPECT_EQ(field(ActionRecordText(action, comma), 12), "12.5");
}

TEST(RegisterWriter, ValueForms) {
  const struct {
    const char* type;
    const char* letter;
  } types[] = {{"Threat", "T"}, {"threat", "T"}, {"THREAT", "T"}, {"", "T"},
               {"Opportunity", "O"}, {"opportunity", "O"}, {"O", "O"}, {"Risk", "T"}};
  // The Opportunity spellings and "O" give O. Everything else here, an empty type and the unknown
  // word "Risk" included, falls to T.
  for (const auto& t : types) EXPECT_EQ(RiskTypeLetter(t.type), t.letter) << t.type;
  // Any nonzero flag is meant by -1, the value of a Basic True; it is written as 1.
  EXPECT_EQ(FlagText(-1), "1");
  EXPECT_EQ(FlagText(0), "0");
  // Zero and positive numbers get a space where a negative one has its minus; NumberText below
  // adds none.
  EXPECT_EQ(SignedNumberText(0.0), " 0");
  EXPECT_EQ(SignedNumberText(-2.5), "-2.5");
  EXPECT_EQ(NumberText(1234567.25), "1234567.25");

  UserLocale dayFirst;
  dayFirst.dateOrder = UserLocale::DateOrder::DayMonthYear;
  UserLocale monthFirst;
  monthFirst.dateOrder = UserLocale::DateOrder::MonthDayYear;
  // The same text is 3 April for a day-first user and 4 March for a month-first one, so the order
  // of the locale decides the stored date.
  EXPECT_EQ(RegisterDateText("03/04/2024", dayFirst, "d"), "202404030");
  EXPECT_EQ(RegisterDateText("03/04/2024", monthFirst, "d"), "202403040");
  // The time of day is dropped: the result equals that of the date alone.
  EXPECT_EQ(RegisterDateText("15/03/2024 12:30:00", dayFirst, "d"), "202403150");
  EXPECT_EQ(RegisterDateText("", dayFirst, "d"), "");
  // 15 cannot be a month. The text is refused, not read again with day and month exchanged.
  EXPECT_THROW(RegisterDateText("15/03/2024", monthFirst, "d"), RegisterWriteError);
}

TEST(RegisterWriter, ADateThatDoesNotReadNamesItsFieldAndWritesNothing) {
  LoadedRegister loaded = SmallRegister();
  // Index 1 is R1's second action. The message must name the field, the risk and the text as it
  // was entered, so that a user can find the cell.
  loaded.colRiskActions[1].m_strTargetDate = "soon";
  try {
    WriteRegisterToPlan(loaded, UserLocale{});
    FAIL() << "written";
  } catch (const RegisterWriteError& error) {
    EXPECT_STREQ(error.what(), "the target date of an action of risk \"R1\" \"soon\" is no date");
  }
  loaded = SmallRegister();
  // It has the form of a date, but February has no day 31, so the calendar is checked too.
  loaded.colQualRisks[0].strExpiry = "31/02/2024";
  EXPECT_THROW(WriteRegisterToPlan(loaded, UserLocale{}), RegisterWriteError);
  loaded = SmallRegister();
  // Two plan names are left with a single scenario row, and the write fails instead of leaving out
  // Target's section.
  loaded.colScenarios.pop_back();
  EXPECT_THROW(WriteRegisterToPlan(loaded, UserLocale{}), RegisterWriteError);
}

TEST(RegisterWriter, ScenarioSectionsAreNumberedByTheScenarioListFirst) {
  LoadedRegister loaded = SmallRegister();
  // The rows name the target plan first, and a plan the list lacks.
  clsQuantRisk target = loaded.colQuantRisks[0];
  target.m_strScenarioName = "Target";
  target.m_strRiskID = "R9";
  clsQuantRisk other = target;
  other.m_strScenarioName = "Other";
  // Target and Other now stand before Current among the rows. Numbering by rows would make Target
  // S1, but the list gives Current 1 and Target 2, and the unlisted Other follows as 3.
  loaded.colQuantRisks.insert(loaded.colQuantRisks.begin(), {target, other});
  clsQuantRiskImpact unlisted = loaded.colQuantImpacts[0];
  unlisted.m_strScenarioName = "current";
  loaded.colQuantImpacts.push_back(unlisted);
  EXPECT_EQ(CollectScenarioNames(loaded), (std::vector<std::string>{"Current", "Target", "Other"}));
  const std::string text = WriteRegisterToPlan(loaded, UserLocale{});
  // Read this way the value comes without its leading tab, unlike the records split by field
  // number above.
  EXPECT_EQ(GetIniTextValue(text, "S1Mitigations", "1", ""), "R1\t30\t100\tExpedite");
  EXPECT_EQ(GetIniTextValue(text, "S2Mitigations", "1", ""), "R9\t30\t100\tExpedite");
  EXPECT_EQ(GetIniTextValue(text, "S3Mitigations", "1", ""), "R9\t30\t100\tExpedite");
  // Record numbers start again at 1 in each scenario's section.
  EXPECT_EQ(GetIniTextValue(text, "S2Impacts", "1", "").substr(0, 7), "R1\tA10\t");
  // Names compare exactly: "current" has no section.
  EXPECT_EQ(GetIniTextValue(text, "S1Impacts", "2", "none"), "none");
}

}  // namespace
}  // namespace quel::regsections
