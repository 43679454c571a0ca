// The library's entry: "CostLoader.clsCostLoader", whose three methods the
// program's "Create Cost Loading Matrix", "Cost Loading Matrix Help" and
// "About Cost Loading Matrix" call. The program's Application is made on
// first use and kept by the object (one per command), so it never outlives
// the program that made it.
#include <memory>

#include "core/text.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_class.h"
#include "modules/cost_loader/cost_loader_command.h"

namespace quel::costload {
namespace {

constexpr const char* kClassId = "{DF792B5F-0E47-43EA-9266-90AD034CC0E0}";

}  // namespace
}  // namespace quel::costload

extern "C" __attribute__((visibility("default"))) quel::Dispatch* CostLoaderCreate(const char* classId) {
  using namespace quel::costload;
  if (classId == nullptr || !quel::EqualsNoCase(classId, kClassId)) return nullptr;
  auto kept = std::make_shared<quel::Ref<quel::Dispatch>>();
  return quel::HandOverModuleObject(new quel::ModuleClass(
      "CostLoader.clsCostLoader", "_clsCostLoader", "{34E81B12-D3B6-4E6A-A902-02B0C39126AD}",
      {{"createCostLoaderMatrix", [kept] { createCostLoaderMatrix(quel::ProgramApplication(*kept)); }},
       {"macroCostLoaderHelp", [kept] { macroCostLoaderHelp(quel::ProgramApplication(*kept)); }},
       {"macroAboutCLM", [] { macroAboutCLM(); }}}));
}
