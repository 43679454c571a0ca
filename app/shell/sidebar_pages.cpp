#include "app/shell/sidebar_pages.h"

#include <array>

#include "app/string_ids.h"
#include "core/resource_strings.h"

namespace quel {

namespace {

constexpr std::array<SidebarLink, 22> kLinks = {{
    {"NewPlan", 33421, false},           {"ImportVantry", 33286, false},   {"ImportXER", 33415, false},
    {"ImportMSP", 33307, false},         {"SchCheck", 33457, true},        {"RevImpLog", 33647, true},
    {"TQR", 35986, true},                {"QR", 33130, true},              {"RiskReg", 33573, true},
    {"RskRegMit", 33573, true},          {"ResponRiskReg", 33573, true},   {"WeathMod", 35962, true},
    {"BuildRiskReg", 35804, true},       {"RunRiskAnalysis", 33215, true}, {"DistGraph", 33556, true},
    {"TorGraph", 33320, true},           {"ScatPlot", 33332, true},        {"ProbCashFlow", 33279, true},
    {"CompScen", 33615, true},           {"DistAnalyzer", 33615, true},    {"SumRiskRpt", 33458, true},
    {"UpdateVarendelProj", 33287, true},
}};
constexpr SidebarLink kUpdateMicrosoftProject = {"UpdateMicroProj", 33308, true};

std::string Page(std::string_view bodyId, const std::string& content) {
  return "<html><head><style>body { font-family: Arial; font-size: 8pt; } "
         "a.cellStyle { color: blue; text-decoration: underline; background: transparent; }</style></head>"
         "<body id=\"" +
         std::string(bodyId) + "\">" + content + "</body></html>";
}

std::string Para(std::string_view text) { return "<p>" + std::string(text) + "</p>"; }

std::string Link(std::string_view id, std::string_view text, std::string_view note = {}) {
  std::string html = "<p>&bull; <a class=\"cellStyle\" id=\"" + std::string(id) + "\" href=\"" + std::string(id) +
                     "\">" + std::string(text) + "</a>";
  if (!note.empty()) html += "&nbsp;-&nbsp;" + std::string(note);
  return html + "</p>";
}

}  // namespace

const std::vector<int>& SidebarPages() {
  static const std::vector<int> pages = {2268, 2977, 2978, 2979};
  return pages;
}

std::string SidebarPageCaption(int page) {
  switch (page) {
    case 2268: return LoadResString(kStrSidebarScheduleValidation);
    case 2977: return LoadResString(kStrSidebarDevelopRiskModel);
    case 2978: return LoadResString(kStrSidebarRunRiskAnalysis);
    case 2979: return LoadResString(kStrSidebarReviewResults);
    default: return {};
  }
}

std::string SidebarPageHtml(int page) {
  switch (page) {
    case 2268:
      return Page("CHtmlSidebar",
                  Para("To begin the risk analysis:") + Link("ImportVantry", "Open Varendel Project") +
                      Link("ImportXER", "Open Varendel XER") + Link("ImportMSP", "Open Microsoft Project") +
                      Link("NewPlan", "Start a new Varendel Risk Analysis Project") +
                      Para("If you are importing a project schedule, be sure to review the Import Log when the "
                           "import completes. The Import Log will notify you of any issues or changes to the "
                           "schedule.") +
                      Link("RevImpLog", "Review Import Log") +
                      Para("Validate the schedule quality with the Schedule Check Report. The Schedule Check Report "
                           "checks the schedule for common problems that may affect a deterministic plan and risk "
                           "analysis.") +
                      Link("SchCheck", "Review Schedule Check Report") +
                      Para("After validating the schedule, you can begin to develop the risk model."));
    case 2977:
      return Page("CHtmlSidebar",
                  Para("Build your risk model by modeling estimate uncertainty and risk events. Estimate "
                       "uncertainty can be modeled using:") +
                      Link("QR", "Quick Risk") + Link("TQR", "Templated Quick Risk") +
                      Para("Risk events are documented in the Risk Register.  Calendar or weather related risks can "
                           "be modeled using Weather Modeling.") +
                      Link("RiskReg", "Create Risk Register") + Link("WeathMod", "Weather Modeling"));
    case 2978:
      return Page("CHtmlSidebar",
                  Para("After modeling your risks, create a pre-mitigated scenario by building an Impacted Risk "
                       "Plan. This models the risks in the risk register in the schedule.  Once the scenario is "
                       "created, run a Risk Analysis.") +
                      Link("BuildRiskReg", "Build Impacted Risk Plan (Pre-mitigated)") +
                      Link("RunRiskAnalysis", "Run Risk Analysis"));
    case 2979:
      return Page(
          "CHtmlSidebar",
          Para("When the analysis is complete, review the results of the risk analysis using the following "
               "reports:") +
              Link("DistGraph", "Distribution Graph", "determine confidence levels and contingency") +
              Link("TorGraph", "Tornado Graph", "identify key schedule, cost, and risk drivers") +
              Link("ScatPlot", "Scatter Plot",
                   "determine the combined probability of achieving project completion dates and budgets") +
              Link("ProbCashFlow", "Probabilistic Cash Flow",
                   "compare the cash flow from the risk analysis to the deterministic project cash flow") +
              Para("After reviewing the results of the analysis, begin your response planning by creating a "
                   "mitigation scenario in the Risk Register.") +
              Link("RskRegMit", "Risk Register - (Mitigation plan)") +
              Para("Once completed, build an Impacted Risk Plan and run the Risk Analysis.") +
              Link("BuildRiskReg", "Build Impacted Risk Plan (Pre- &amp; Post-mitigated)") +
              Link("RunRiskAnalysis", "Run Risk Analysis") +
              Para("In addition to reviewing the results in the reports listed above, use the Distribution Analyzer "
                   "to compare risk analysis scenarios using the schedule and cost distribution results.") +
              Link("CompScen", "Compare Scenarios") +
              Para("Once complete, create a Summary Risk Report with key results from the risk analysis and Update "
                   "the Schedule with the risk analysis results.") +
              Link("SumRiskRpt", "Summary Risk Report") + Link("UpdateVarendelProj", "Update the Varendel Project") +
              Link("UpdateMicroProj", "Update the Microsoft Project"));
    case kSidebarLoadingPage:
      return Page("CHtmlSidebarLoadingPage", "Loading Page...");
    default:
      return {};
  }
}

const SidebarLink* FindSidebarLink(std::string_view id) {
  if (id == kUpdateMicrosoftProject.id) return &kUpdateMicrosoftProject;
  for (const SidebarLink& link : kLinks)
    if (link.id == id) return &link;
  return nullptr;
}

}  // namespace quel
