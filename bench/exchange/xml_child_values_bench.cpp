// Reading and writing child values through the XML node wrapper: 50,000
// elements of 20 child values each, against a direct libxml2 child walk.
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <array>
#include <cstring>
#include <string>

#include "core/dates/number_conversion.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// These two sizes shape the document and also give the SetItemsProcessed totals: 50,000 x 20 =
// 1,000,000 values per iteration. All three benchmarks use the same product, so their item rates
// compare directly.
constexpr int kElements = 50000;
constexpr int kValues = 20;

// The names "Value0" to "Value19" are made once, on the first call; the returned reference stays
// valid for the rest of the process.
const std::array<std::string, kValues>& ValueNames() {
  static const std::array<std::string, kValues> names = [] {
    std::array<std::string, kValues> made;
    for (int v = 0; v < kValues; ++v) made[static_cast<std::size_t>(v)] = "Value" + std::to_string(v);
    return made;
  }();
  return names;
}

CXmlDocumentWrapper WrittenDocument() {
  CXmlDocumentWrapper document;
  CXmlNodeWrapper root;
  document.CreateRoot("Tasks", root);
  const auto& names = ValueNames();
  for (int e = 0; e < kElements; ++e) {
    // Each task's values start at its own index: task 3 holds 3 in Value0 and 22 in Value19.
    CXmlNodeWrapper task = root.AppendChild(document.CreateElement("Task"));
    for (int v = 0; v < kValues; ++v) task.SetChildInt(names[static_cast<std::size_t>(v)], e + v);
  }
  return document;
}

void BM_XmlWriteChildValues(benchmark::State& state) {
  for (auto _ : state) {
    // Declared inside the loop, so destroying the document is timed along with building it.
    CXmlDocumentWrapper document = WrittenDocument();
    benchmark::DoNotOptimize(document.GetRoot().GetInterface());
  }
  state.SetItemsProcessed(state.iterations() * kElements * kValues);
}
BENCHMARK(BM_XmlWriteChildValues)->Unit(benchmark::kMillisecond);

void BM_XmlReadChildValues(benchmark::State& state) {
  const CXmlDocumentWrapper document = WrittenDocument();
  const auto& names = ValueNames();
  for (auto _ : state) {
    // One pass adds up to 25,009,000,000, which a 32-bit int could not hold.
    long long sum = 0;
    for (CXmlNodeWrapper task = document.GetRoot().GetChildAt(0); task.IsValid(); task = task.GetNextSibling())
      for (const std::string& name : names) sum += task.GetChildInt(name, 0);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kElements * kValues);
}
BENCHMARK(BM_XmlReadChildValues)->Unit(benchmark::kMillisecond);

// The same reads straight on libxml2: the yardstick the wrapper is held to.
void BM_LibXml2DirectChildWalk(benchmark::State& state) {
  const CXmlDocumentWrapper document = WrittenDocument();
  const auto& names = ValueNames();
  for (auto _ : state) {
    long long sum = 0;
    for (xmlNode* task = document.GetRoot().GetInterface()->children; task != nullptr; task = task->next) {
      for (const std::string& name : names) {
        // The scan restarts at the first child for each name. With the children in name order that
        // is 1 + 2 + ... + 20 = 210 name comparisons per task.
        for (xmlNode* child = task->children; child != nullptr; child = child->next) {
          if (child->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(child->name), name.c_str()))
            continue;
          // xmlNodeGetContent returns a new string that the caller owns, so it is freed as soon as
          // the number is parsed.
          xmlChar* text = xmlNodeGetContent(child);
          sum += ParseIntPrefix(reinterpret_cast<const char*>(text));
          xmlFree(text);
          // Only the first child of a given name counts; a duplicate further on is never reached.
          break;
        }
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kElements * kValues);
}
BENCHMARK(BM_LibXml2DirectChildWalk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quel
