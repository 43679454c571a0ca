// The recorder's two classes as the support logger uses them, steered by
// the folder that QUEL_TEST_RECORDER_DIR names:
//   "profile"     the recording profile the recorder starts with;
//   "fail_start"  StartTrace fails;
//   "processes"   one recorded process a line: "<status> <name>";
//   "calls"       every call, one a line (written here).
// DumpToLog writes "recorded log" into the file SetLogFile named.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/automation/dispatch.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// The variable is read on every call. When it is not set the path is empty, and the file names
// added to it are then relative to the working directory.
fs::path RecorderFolder() {
  const char* folder = std::getenv("QUEL_TEST_RECORDER_DIR");
  return folder == nullptr ? fs::path() : fs::path(folder);
}

// The stream is a temporary opened for appending, so each line is on disk when the call returns
// and a test can read it while the recorder is still alive.
void NoteRecorderCall(const std::string& call) {
  std::ofstream(RecorderFolder() / "calls", std::ios::app) << call << '\n';
}

// With the defaults this describes a method that takes nothing and returns nothing. A params of 1,
// as for SetRPRFile, adds one parameter, and each one is named "value".
MemberInfo RecorderMember(DispId id, const char* name, InvokeKind kind, VarType result = VT_EMPTY, int params = 0) {
  MemberInfo member;
  member.id = id;
  member.name = name;
  member.kind = kind;
  member.resultType = result;
  member.guard = MemberGuard::NoChecks;
  for (int i = 0; i < params; ++i) {
    ParamInfo param;
    param.name = "value";
    member.params.push_back(param);
  }
  return member;
}

// Built once by the lambda on the first call and kept, so the reference handed out stays good. The
// ids here are the case labels in TestBlackBox::Invoke, and the two must be changed together.
const InterfaceInfo& BlackBoxInterface() {
  static const InterfaceInfo info = [] {
    InterfaceInfo made;
    made.name = "ICoBlackBox";
    made.members = {RecorderMember(1, "RPRFileName", InvokeKind::PropertyGet, VT_BSTR),
                    RecorderMember(2, "SetRPRFile", InvokeKind::Method, VT_EMPTY, 1),
                    RecorderMember(3, "StartTrace", InvokeKind::Method),
                    RecorderMember(4, "IsTracing", InvokeKind::PropertyGet, VT_BOOL),
                    RecorderMember(5, "StopTrace", InvokeKind::Method),
                    RecorderMember(6, "SetLogFile", InvokeKind::Method, VT_EMPTY, 1),
                    RecorderMember(7, "DumpToLog", InvokeKind::Method)};
    return made;
  }();
  return info;
}

// Nothing is recorded: the object keeps the profile, the log file name and a tracing flag, and
// notes its method calls for the tests to read.
class TestBlackBox final : public Dispatch {
 public:
  // The profile file is read only here, so a test has to write it before the recorder is created.
  // Without the file the profile is empty.
  TestBlackBox() {
    std::ifstream in(RecorderFolder() / "profile");
    std::getline(in, profile_);
  }
  const InterfaceInfo& Interface() const override { return BlackBoxInterface(); }
  // Members are chosen by id alone; the invoke kind is not looked at. A call without arguments is
  // treated as one with an empty text.
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments& args) override {
    InvokeResult result;
    const std::string argument = args.positional.empty() ? std::string() : args.positional[0].TextValue();
    switch (id) {
      case 1: result.value = Variant::Text(profile_); break;
      case 2: profile_ = argument; NoteRecorderCall("SetRPRFile " + argument); break;
      case 3:
        // Noted before the outcome is known, so a start that fails is also listed in "calls". The
        // fail_start file is looked up at each start, and a failed one leaves the tracing flag as
        // it was.
        NoteRecorderCall("StartTrace");
        if (fs::exists(RecorderFolder() / "fail_start")) result.hr = E_FAIL;
        else tracing_ = true;
        break;
      case 4: result.value = Variant::Bool(tracing_); break;
      case 5: tracing_ = false; NoteRecorderCall("StopTrace"); break;
      case 6: logFile_ = argument; NoteRecorderCall("SetLogFile " + argument); break;
      // Writes to the name last given to SetLogFile, which therefore has to be called first. The
      // file is opened without appending, so two dumps leave one line, not two.
      case 7: std::ofstream(logFile_) << "recorded log\n"; NoteRecorderCall("DumpToLog"); break;
      default: result.hr = DISP_E_MEMBERNOTFOUND;
    }
    return result;
  }

 private:
  std::string profile_;
  std::string logFile_;
  bool tracing_ = false;
};

// The ids 1 to 4 are those TestRecordedProcess::Invoke compares with.
const InterfaceInfo& ProcessEntryInterface() {
  static const InterfaceInfo info = [] {
    InterfaceInfo made;
    made.name = "IBBxProcess";
    made.members = {RecorderMember(1, "ProcessType", InvokeKind::PropertyGet, VT_I4),
                    RecorderMember(2, "ProcessID", InvokeKind::PropertyGet, VT_I4),
                    RecorderMember(3, "ProcessStatus", InvokeKind::PropertyGet, VT_I4),
                    RecorderMember(4, "ProcessName", InvokeKind::PropertyGet, VT_BSTR)};
    return made;
  }();
  return info;
}

class TestRecordedProcess final : public Dispatch {
 public:
  TestRecordedProcess(int status, std::string name) : status_(status), name_(std::move(name)) {}
  const InterfaceInfo& Interface() const override { return ProcessEntryInterface(); }
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments&) override {
    InvokeResult result;
    // The type and the process id are fixed numbers; only the status and the name come from the
    // "processes" file.
    if (id == 1) result.value = Variant::I4(1);
    else if (id == 2) result.value = Variant::I4(4242);
    else if (id == 3) result.value = Variant::I4(status_);
    else if (id == 4) result.value = Variant::Text(name_);
    else result.hr = DISP_E_MEMBERNOTFOUND;
    return result;
  }

 private:
  int status_;
  std::string name_;
};

const InterfaceInfo& ProcessListInterface() {
  static const InterfaceInfo info = [] {
    InterfaceInfo made;
    made.name = "ICoBBxEnumProcesses";
    made.members = {RecorderMember(1, "Count", InvokeKind::PropertyGet, VT_I4),
                    RecorderMember(2, "Item", InvokeKind::PropertyGet, VT_DISPATCH, 1)};
    return made;
  }();
  return info;
}

// The list is a snapshot: the file is read when the object is created, and later changes to it
// show only in a new list.
class TestProcessList final : public Dispatch {
 public:
  TestProcessList() {
    std::ifstream in(RecorderFolder() / "processes");
    // The number is read first, blanks are skipped, and the rest of the line is the name, spaces
    // included: "2 C:\Program Files\Q\x.exe" gives 2 and the whole path. Reading stops at the
    // first line that does not start with a number, and a missing file gives an empty list.
    int status = 0;
    std::string name;
    while (in >> status && std::getline(in >> std::ws, name)) entries_.emplace_back(status, name);
  }
  const InterfaceInfo& Interface() const override { return ProcessListInterface(); }
  InvokeResult Invoke(DispId id, InvokeKind, CallArguments& args) override {
    InvokeResult result;
    if (id == 1) {
      result.value = Variant::I4(static_cast<std::int32_t>(entries_.size()));
    } else if (id == 2 && !args.positional.empty() && args.positional[0].IntValue() >= 0 &&
               static_cast<std::size_t>(args.positional[0].IntValue()) < entries_.size()) {
      // Here the index is known to lie between 0 and the count less one. Negative values are ruled
      // out before the cast, which would turn -1 into a huge number.
      const auto& [status, name] = entries_[static_cast<std::size_t>(args.positional[0].IntValue())];
      // Each request makes a new object with its own copy of the name, so it can outlive this
      // list.
      result.value = Variant::Object(MakeRef<TestRecordedProcess>(status, name));
    } else {
      // Reached by an unknown id, a missing index and an index out of range alike.
      result.hr = E_FAIL;
    }
    return result;
  }

 private:
  std::vector<std::pair<int, std::string>> entries_;
};

}  // namespace
}  // namespace quel

// C linkage keeps the name as written, because the "inproc" line of the registration file gives it
// as text, and default visibility exports it from the module.
extern "C" __attribute__((visibility("default"))) quel::Dispatch* QuelTestRecorderCreate(const char* classId) {
  quel::Dispatch* made = nullptr;
  // These ids have to match the ones InstallRecorder registers in support_capture_test.cpp; one
  // function serves both classes.
  if (std::string(classId) == "{8A1E5C20-7B3D-4F6A-9E12-3C4D5E6F7081}") made = new quel::TestBlackBox();
  if (std::string(classId) == "{8A1E5C20-7B3D-4F6A-9E12-3C4D5E6F7082}") made = new quel::TestProcessList();
  // The caller receives a reference of its own and has to release it. For an unknown class id the
  // answer is null.
  if (made != nullptr) made->AddRef();
  return made;
}
