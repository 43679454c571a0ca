#pragma once
// The outside recorder as the support logger drives it: its automation
// objects "BBXCOMServer.CoBlackBox" (the trace) and
// "BBXCOMServer.CoBBxEnumProcesses" (the processes it records), called by
// member name. A call that fails reports false (or an empty value).
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/dispatch.h"

namespace quel {

inline constexpr std::string_view kBlackBoxProgId = "BBXCOMServer.CoBlackBox";
inline constexpr std::string_view kBlackBoxProcessesProgId = "BBXCOMServer.CoBBxEnumProcesses";

struct RecordedProcess {
  int processType = 0;
  long processId = 0;
  int processStatus = 0;
  std::string processName;
};

class BlackBoxRecorder {
 public:
  explicit BlackBoxRecorder(Ref<Dispatch> object) : object_(std::move(object)) {}
  bool Exists() const { return static_cast<bool>(object_); }
  void Release() { object_ = {}; }

  std::string RPRFileName();
  bool SetRPRFile(std::string_view path);
  bool StartTrace();
  bool IsTracing();
  bool StopTrace();
  bool SetLogFile(std::string_view path);
  bool DumpToLog();

 private:
  bool Call(std::string_view member, std::vector<Variant> arguments = {});
  Ref<Dispatch> object_;
};

// The processes an enumeration object lists; empty when it fails.
std::vector<RecordedProcess> ListRecordedProcesses(Dispatch& enumeration);

}  // namespace quel
