#pragma once
// The generated Microsoft Project XML files the Microsoft Project
// benchmarks share: `tasks` tasks under five outline levels, two links per
// work task, written once per size into a temporary folder.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/exchange/msp_xml/msp_xml_generator.h"

namespace quel {

inline const std::filesystem::path& MspBenchFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path made = std::filesystem::temp_directory_path() / "quel-msp-xml-bench";
    std::filesystem::create_directories(made);
    return made;
  }();
  return folder;
}

inline const std::filesystem::path& GeneratedMspProjectFile(int tasks) {
  static std::map<int, std::filesystem::path> files;
  auto found = files.find(tasks);
  if (found != files.end()) return found->second;
  const std::filesystem::path file = MspBenchFolder() / ("project-" + std::to_string(tasks) + ".xml");
  std::ofstream(file, std::ios::binary) << WriteMspProjectXml(MakeLargeMspProject(tasks, 5));
  return files.emplace(tasks, file).first->second;
}

}  // namespace quel
