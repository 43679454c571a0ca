/*
 * Reads a file into one string, and writes one by filling a temporary file first and renaming it
 * over the target only after the close succeeded. Both report failure through their return value,
 * and the writer removes its temporary file when a step fails.
 */
#include "modules/risk_factors/whole_file.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace quel::riskfactors {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // For an empty file this sets the fail state of `text`, not of `in`, so the result is an empty
  // string rather than none.
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool WriteWholeFile(const std::filesystem::path& path, const std::string& text, std::string& problem) {
  // The same directory keeps the rename within one file system, and the process ID keeps two
  // processes off the same name: "plan.txt" written by process 42 goes through ".plan.txt.42.tmp".
  const std::filesystem::path temporary =
      path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write error shows in the test below, before the target
    // is touched.
    out.close();
    if (!out) {
      problem = "The file " + path.string() + " could not be written.";
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    problem = "The file " + path.string() + " could not be written: " + error.message();
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace quel::riskfactors
