// The point list file of a risk: any bytes give a risk function or a
// stopped load; a function the risk's parser refuses leaves the risk as it
// was, whatever the answers to the questions.
#include <optional>
#include <string>
#include <vector>

#include "document/task_edit/risk/risk_point_file.h"
#include "fuzz/fuzz_targets.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"

namespace quel {

void FuzzRiskPointFile(std::span<const std::uint8_t> input) {
  const std::string content(input.begin(), input.end());
  for (const int type : {kRiskTypeGeneral, kRiskTypeCumulative, kRiskTypeDiscrete}) {
    int asked = 0;
    const auto answer = [&asked](int /*line*/, const std::string& /*text*/) { return ++asked % 3 != 0; };
    const std::optional<std::string> text = ParsePointFile(content, type, answer);
    if (!text) continue;
    CRisk risk(nullptr, kRiskKindAssignment, kRiskTypeTriangle);
    if (!SetFromText(risk, "General(0;10;{5};{2})", false)) FuzzFailure("the seed risk was refused");
    const std::string before = FormatDistribution(risk);
    if (!ApplyPointFileText(risk, *text, false) && FormatDistribution(risk) != before)
      FuzzFailure("a refused point file changed the risk");
  }
}

std::vector<std::string> RiskPointFileSeeds() {
  return {
      "Quellarion - User defined profile\r\n0;0%\r\n5;40%\r\n10;100%\r\n",
      "Quellarion - User defined profile\r\n1;20\r\n3;50",
      "1\t2\r3\t4\n5",
      "Quellarion - User defined profile\n;\n;;\n\n5\n",
  };
}

}  // namespace quel
