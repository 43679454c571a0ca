/*
 * Builds analyzer data files as XML text and opens the window model on them. A test describes its
 * distributions as Kept values, KeptXml turns each into one element, and Write joins them in a
 * single document with any properties after the distributions. Open writes first and then
 * initialises a model on the same path, so a later call replaces the file an earlier model was
 * opened on. Strings go into the XML unescaped, so they must not contain markup characters unless
 * markup is meant.
 */
#pragma once
// Analyzer data files written by hand for the analyzer's tests: kept
// distributions of a type with their raw values, and a fixture that writes
// them and opens the window model on them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/distribution_analyzer/distr_analyzer_dlg.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

// One fixture for every test source that includes this: outside an
// anonymous namespace, so that sources compiled apart share its type.

struct Kept {
  std::string type;
  // One text per iteration, in order. An empty text still writes an iteration, with an empty value
  // element.
  std::vector<std::string> values;
  // When this or the deterministic value is empty, its element is left out altogether.
  std::string colour;
  std::string deterministic;
  // Empty means the task id T1.
  std::string id;
};

// Only the last digit of the index goes into the ObjectId, which keeps its first group at eight
// characters: index 12 gives 00000002. Indexes ten apart therefore share an ObjectId, while the
// plan name carries the full number.
inline std::string KeptXml(const Kept& kept, int index) {
  std::string xml = "<Distribution ObjectId=\"{0000000" + std::to_string(index % 10) +
                    "-0000-0000-0000-000000000000}\"><Plan>Plan " + std::to_string(index) + "</Plan><RawData Count=\"" +
                    std::to_string(kept.values.size()) + "\"><Iterations>";
  for (std::size_t i = 0; i < kept.values.size(); ++i)
    xml += "<Iteration><number>" + std::to_string(i) + "</number><value>" + kept.values[i] + "</value></Iteration>";
  xml += "</Iterations></RawData><Statistics>";
  if (!kept.deterministic.empty()) xml += "<DeterministicValue>" + kept.deterministic + "</DeterministicValue>";
  xml += "</Statistics><Type>" + kept.type + "</Type><SubUnitsPerDay>1</SubUnitsPerDay><Currency>$</Currency>" +
         "<CurrencyIsPrefix>true</CurrencyIsPrefix><Iterations>" + std::to_string(kept.values.size()) +
         "</Iterations><ID>" + (kept.id.empty() ? std::string("T1") : kept.id) + "</ID><Description>Task</Description>";
  if (!kept.colour.empty()) xml += "<Color>" + kept.colour + "</Color>";
  return xml + "</Distribution>";
}

class DistrAnalyzerTest : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::vector<Kept>& kept, const std::string& properties = {}) {
    std::string xml = "<?xml version='1.0' encoding='UTF-8'?><Distribution_Analyzer><Distributions>";
    for (std::size_t i = 0; i < kept.size(); ++i) xml += KeptXml(kept[i], static_cast<int>(i));
    xml += "</Distributions>" + properties + "</Distribution_Analyzer>";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anyone reads it.
    std::ofstream(file, std::ios::binary) << xml;
    return file;
  }
  std::unique_ptr<CDistrAnalyzerDlg> Open(const std::vector<Kept>& kept, const std::string& properties = {}) {
    Write(kept, properties);
    auto model = std::make_unique<CDistrAnalyzerDlg>(nullptr, file, false);
    model->Initialise();
    return model;
  }
  // Looks a tab up by its label, since its index depends on which types are present. Gives -1 when
  // there is no such tab.
  static int ActiveTabOf(const CDistrAnalyzerDlg& model, std::string_view label) {
    for (std::size_t i = 0; i < model.Tabs().size(); ++i)
      if (model.Tabs()[i] == label) return static_cast<int>(i);
    return -1;
  }

  TempDir dir;
  // Has to stay below dir: members are initialised in the order they are declared, and this one
  // uses dir.path().
  std::filesystem::path file = dir.path() / "DistrAnalyzerData.xml";
};

inline const Kept kKeptCostA{"Cost", {"1000", "1500", "2000"}, {}, {}, {}};
inline const Kept kKeptCostB{"Cost", {"1250", "1750"}, {}, {}, {}};
inline const Kept kKeptFinish{"Finish Date", {"2024-03-01", "2024-03-05", "2024-03-08"}, {}, {}, {}};
inline const Kept kKeptDuration{"Duration", {"10", "12", "15"}, {}, {}, {}};

}  // namespace quel
