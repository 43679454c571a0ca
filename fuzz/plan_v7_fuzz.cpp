// The version-7 plan reader: any bytes behind the old header load as a plan
// or are refused with a message, never a crash.
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
#include "fuzz/fuzz_targets.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/v7/v7_plan_writer.h"

namespace quel {

// Loads each input into a new document made by one context that is kept for the whole run. The
// bytes are copied into an archive in memory, and fuzz.pln is just the name it is given. When
// LoadPlan returns false, the document's last result must have loadFailed set, or the input is
// reported. The seeds are a default sample and a fuller one, both put through the test writer.
void FuzzPlanV7(std::span<const std::uint8_t> input) {
  static DocumentTestContext context;
  auto plan = context.MakeDocument();
  CArchive archive = CArchive::ForLoading(std::string(input.begin(), input.end()), "fuzz.pln");
  const bool loaded = plan->LoadPlan(archive);
  if (!loaded && !plan->GetLastLoadResult().loadFailed) FuzzFailure("a plan neither loaded nor refused");
}

std::vector<std::string> PlanV7Seeds() {
  std::vector<std::string> seeds;
  seeds.push_back(WriteV7Plan(V7PlanSample{}));
  V7PlanSample full;
  full.tasks.resize(3);
  full.tasks[0].id = "A";
  full.tasks[1].id = "B";
  full.tasks[1].typeLetter = 'm';
  full.tasks[1].extension = "0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t12345\t255\t1\t2\t3\t4\t5";
  full.tasks[2].id = "C";
  full.tasks[2].costFlags = 5;
  full.tasks[2].enteredCost = 100.0;
  full.links = {{0, 1, 2, 0}, {1, 2, 0, 1}};
  // Calendar 0 is used without a resize, so the default sample must already hold one, unlike the
  // tasks and resources sized here.
  full.calendars[0].extraNonWorking = {17, 40, 41};
  full.resources.resize(2);
  full.resources[0].id = "Crane";
  full.resources[0].cost = 2.0f;
  full.resources[0].firstCost = 3.5f;
  full.resources[1].id = "Crew";
  full.resources[1].supplyLetter = 'p';
  full.resources[1].supplies = 1;
  full.resources[1].profile = {{2.0f, 30}};
  full.resources[1].subResources = {0};
  full.assignments = {{0, 0, 1.0f}, {1, 2, 2.0f}};
  // 103 tabs separate 104 empty fields.
  full.extension = std::string(103, '\t');
  full.userValues = "A\tB\t";
  seeds.push_back(WriteV7Plan(full));
  return seeds;
}

}  // namespace quel
