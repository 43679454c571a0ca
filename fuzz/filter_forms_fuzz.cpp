// The two stored forms of a filter: any bytes (native form) or any XML
// (XML form) load or are refused, and a refused form changes nothing.
#include <optional>
#include <string>
#include <vector>

#include "core/xml/xml_element.h"
#include "fuzz/fuzz_targets.h"
#include "platform/archive.h"
#include "tests/model/filters/filter_test_plan.h"

namespace quel {
namespace {

// Filters as the program writes them: none, one and several criteria of
// built-in fields, with every member set.
std::vector<CFilter> SeedFilters(FilterTestPlan& plan) {
  std::vector<CFilter> filters;
  filters.emplace_back(&plan.fields);
  filters.push_back(plan.One(2, kFilterGreater, "Pour", 3));
  CFilter several = plan.One(14, kFilterEqual, "a <b> & \"c\"");
  several.SetDescription("Late works");
  several.SetShowParentTasks(true);
  several.SetCaseSensitive(true);
  for (int i = 0; i < 5; ++i) {
    plan.Add(several, i % 2, 10 + i, i % 6, "sel " + std::to_string(i) + " \xC3\xA9", i % 4);
    several.GetCriterion(i + 1).SelLong = 1000 - i;
    several.GetCriterion(i + 1).SelDouble = i * 1.25 - 3.5;
  }
  filters.push_back(several);
  return filters;
}

}  // namespace

void FuzzFilterNativeForm(std::span<const std::uint8_t> input) {
  FilterTestPlan plan;
  CFilter filter = plan.One(2, kFilterGreater, "kept");
  const CFilter before = filter;
  CArchive archive = CArchive::ForLoading(std::string(input.begin(), input.end()));
  bool loaded = false;
  try {
    std::string error;
    loaded = filter.Serialize(archive, &error);
  } catch (const CArchiveException&) {
    // A form cut short: the caller's message.
  }
  if (!loaded && !(filter == before)) FuzzFailure("a refused native form changed the filter");
}

std::vector<std::string> FilterNativeFormSeeds() {
  FilterTestPlan plan;
  std::vector<std::string> seeds;
  for (CFilter& filter : SeedFilters(plan)) {
    CArchive archive = CArchive::ForStoring();
    if (filter.Serialize(archive)) seeds.push_back(archive.TakeBuffer());
  }
  return seeds;
}

void FuzzFilterXmlForm(std::span<const std::uint8_t> input) {
  const std::optional<XmlElement> form =
      ParseXmlDocument(std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
  if (!form) return;
  FilterTestPlan plan;
  CFilter filter = plan.One(2, kFilterGreater, "kept");
  const CFilter before = filter;
  std::string error;
  if (!filter.LoadXml(*form, &error) && !(filter == before)) FuzzFailure("a refused XML form changed the filter");
}

std::vector<std::string> FilterXmlFormSeeds() {
  FilterTestPlan plan;
  std::vector<std::string> seeds;
  for (const CFilter& filter : SeedFilters(plan)) {
    XmlElement element("Filter");
    filter.SaveXml(element);
    seeds.push_back(WriteXmlDocument(element));
  }
  return seeds;
}

}  // namespace quel
