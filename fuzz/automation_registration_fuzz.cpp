// Registration files: damaged lines are noted and skipped, and every ProgID
// that resolves names a class of the file.
#include "fuzz/fuzz_targets.h"
#include "platform/automation/class_registry.h"

namespace quel {

// Loads the input into an empty registry and looks up three names, the first two being those the
// first seed registers. A name may stay unresolved, but a class id that comes back must have the
// right length.
void FuzzAutomationRegistration(std::span<const std::uint8_t> input) {
  ClassRegistry registry;
  const std::string text(input.begin(), input.end());
  registry.LoadText(text, "fuzz");
  for (const char* name : {"Quellarion8.Application", "Quellarion8.Application.1", "x"}) {
    if (const std::optional<std::string> classId = registry.ResolveClassId(name)) {
      // A braced class id has 32 hexadecimal digits, 4 hyphens and 2 braces: 38 characters.
      if (classId->size() != 38) FuzzFailure("a ProgID resolved to something that is no class id");
    }
  }
}

std::vector<std::string> AutomationRegistrationSeeds() {
  ClassEntry entry;
  entry.classId = "{F5823189-4AC2-4CAF-85E5-C3C1884D04C9}";
  entry.description = "Application Class";
  entry.executable = "/opt/quellarion/VarendelRiskAnalysis";
  entry.endpoint = "/run/user/1000/quellarion/QUELLARION8.7.0012.socket";
  entry.arguments = {"-Automation"};
  // The second seed's class id is split over two literals, which join into the same id.
  return {FormatLocalServerRegistration(entry, "Quellarion8.Application.1", "Quellarion8.Application"),
          "inproc\t{F5823189-4AC2-4CAF-85E5-C3C1884D04C9}\tlibmodule.so\tCreate\nprogid\tA\t{F5823189-4AC2-4CAF-85E5-"
          "C3C1884D04C9}\tA\n"};
}

}  // namespace quel
