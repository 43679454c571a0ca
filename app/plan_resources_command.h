#pragma once
// Plan > Resources...: the plan's "Resources" dialog, with its resource
// exchange files read and written through the XML exchange.
namespace quel {

class CBrenmoApp;
class CBrenmoDoc;
class CommandTarget;

void RegisterPlanResourcesCommand(CommandTarget& target, CBrenmoDoc& plan, CBrenmoApp& app);

}  // namespace quel
