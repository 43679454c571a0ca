#pragma once
// How many pages a PDF file holds: its page objects counted.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace quel {

inline int PdfPageCount(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()));
}

}  // namespace quel
