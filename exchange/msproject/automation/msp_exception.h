#pragma once
// The error collector of the Microsoft Project wrapper: one line per failed
// call, written to the error log "MSP_Error_Log.txt" in the per-user data
// folder when the collector goes (the file then holds the errors of the last
// import, export or update only, and is empty when there were none).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/result_codes.h"

namespace quel {

inline constexpr std::string_view kMspErrorLogName = "MSP_Error_Log.txt";

// An automation error a call raised: its result code and what its error
// record says.
struct MspAutomationError {
  HRESULT code = S_OK;
  std::string description;
  std::string source;
};

// The message text of a result code ("Exception occurred.").
std::string ResultCodeMessage(HRESULT code);

class CMSP_Exception {
 public:
  // `logFolder` is the per-user data folder; empty writes no log.
  explicit CMSP_Exception(std::filesystem::path logFolder);
  CMSP_Exception(const CMSP_Exception&) = delete;
  CMSP_Exception& operator=(const CMSP_Exception&) = delete;
  virtual ~CMSP_Exception();

  // "Method Name - '<method>', Run-time error - '<code, 8 hex digits>', Error
  // Message - '<message>', Description - '<description>', Source - '<source>'",
  // added when `add` is non-zero.
  void Report(const MspAutomationError& error, std::string_view method, int add);
  // Adds a text of its own; an empty one is not added.
  void AddLine(const std::string& text);

  const std::vector<std::string>& Lines() const { return lines; }

 private:
  std::vector<std::string> lines;
  std::filesystem::path logFolder_;
};

}  // namespace quel
