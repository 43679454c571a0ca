#pragma once
// The program's resident modules: made by class id at start, bound to a
// plan's events (the risk factors module while the plan holds risk factors,
// the weather module on a weather plan), and the risk factors commands that
// call them.
#include <memory>
#include <string_view>

#include "app/shell/resident_module.h"

namespace quel {

class CBrenmoApp;
class CBrenmoDoc;
struct DocumentCommandHandlers;

inline constexpr std::string_view kRiskFactorsModuleClassId = "{8E3B5F21-6C47-4D9A-B1E2-5A7C3D9F0B64}";
inline constexpr std::string_view kWeatherCalendarsModuleClassId = "{A0A7E937-A989-4780-A043-F3D787C90F21}";

// The module of that class id from the process's class registry; null when
// it is not registered or does not load.
std::unique_ptr<IResidentModule> CreateResidentModule(std::string_view classId);

// Both modules stop; each starts again when the plan asks for it. With no
// plan both stay stopped.
void RebindResidentModules(CBrenmoApp& app, CBrenmoDoc* plan);
// After a plan closed: bound to another open plan, or stopped.
void RebindResidentModulesAfterClose(CBrenmoApp& app, const CBrenmoDoc& closed);

// Whether the plan's data "RISKFACTORS" holds a risk factor.
bool PlanUsesRiskFactors(CBrenmoDoc& plan);

// The risk factors commands the module answers today: Show Tornado...,
// Save..., Load... and Options... (Edit... and Assign... wait for their
// windows); and Weather Modeling..., the weather module's Main.
void AddRiskFactorsCommandHandlers(DocumentCommandHandlers& handlers, CBrenmoDoc& plan, CBrenmoApp& app);

}  // namespace quel
