#pragma once
// The register writer (`modWriteRisks`): a loaded register turned into the
// whole older register text "RR2", built in memory so the caller stores it
// with one plan-text write. Nothing of the plan changes when the build
// fails: the caller stores only a finished text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/risk_register_sections/loaded_register.h"
#include "modules/risk_register_sections/register_value_forms.h"

namespace quel {
struct UserLocale;
}

namespace quel::regsections {

// Called with each section's completion text ("Writing ... complete.").
using WriteProgress = std::function<void(const std::string&)>;

// The text of the nine sections, in order: details, options, scheme,
// scenarios, qualitative risks, actions, history, the scenarios' impacts
// and their quantitative risks. Sets each risk's actions flag, mitigation
// cost and name (history rows: flag and name) from its actions. Throws
// RegisterWriteError naming the value that cannot be written.
std::string WriteRegisterToPlan(LoadedRegister& loaded, const UserLocale& locale, const WriteProgress& progress = {});

// Each entry as the writer sets it, in its order, for a caller that stores
// entry by entry.
using EntrySink = std::function<void(std::string_view section, std::string_view entry, std::string_view value)>;
void WriteRegisterEntries(LoadedRegister& loaded, const UserLocale& locale, const EntrySink& sink,
                          const WriteProgress& progress = {});

// The scenarios numbering the impact and mitigation sections: the list's
// names ("QuantData") first, then names the quantitative risks give that it
// lacks, each once (names compare exactly).
std::vector<std::string> CollectScenarioNames(const LoadedRegister& loaded);

// Whether the risk has actions (1 or 0); adds their costs to `cost` and
// takes the first non-empty mitigation name among them into an empty `name`.
int SumRiskActions(const LoadedRegister& loaded, const std::string& riskId, double& cost, std::string& name);

}  // namespace quel::regsections
