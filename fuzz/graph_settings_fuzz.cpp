// The resource graph's stored settings: any bytes load or are refused with
// an archive error, and what loaded is stored and loaded again unchanged.
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"
#include "platform/archive.h"
#include "platform/value_archive.h"
#include "views/resgraph/res_graph_settings.h"

namespace quel {
namespace {

std::string StoreGraphSettings(ResGraphSettings& settings) {
  CArchive archive = CArchive::ForStoring("graph.plan");
  CValueArchive values;
  values.Attach(archive);
  SerializeResGraphSettings(values, settings);
  return archive.TakeBuffer();
}

bool LoadGraphSettings(const std::string& bytes, ResGraphSettings& settings) {
  try {
    CArchive archive = CArchive::ForLoading(bytes, "graph.plan");
    CValueArchive values;
    values.Attach(archive);
    SerializeResGraphSettings(values, settings);
    return true;
  } catch (const CArchiveException&) {
    return false;
  }
}

}  // namespace

void FuzzGraphSettings(std::span<const std::uint8_t> input) {
  ResGraphSettings settings;
  if (!LoadGraphSettings(std::string(input.begin(), input.end()), settings)) return;
  (void)settings.WidthFactor();
  // Compared as stored, so that a value that is not a number compares too.
  const std::string stored = StoreGraphSettings(settings);
  ResGraphSettings again;
  if (!LoadGraphSettings(stored, again) || StoreGraphSettings(again) != stored)
    FuzzFailure("stored graph settings load back otherwise");
}

std::vector<std::string> GraphSettingsSeeds() {
  ResGraphSettings plain;
  ResGraphSettings costs;
  costs.valueKind = u'c';
  costs.accumulateCode = u'W';
  costs.firstVisibleDate = 45000;
  return {StoreGraphSettings(plain), StoreGraphSettings(costs)};
}

}  // namespace quel
