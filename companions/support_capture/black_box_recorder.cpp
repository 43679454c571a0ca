/*
 * Drives a recorder through late-bound automation: methods and properties are called by name, and
 * the returned variants are converted to plain text and numbers. Failures become false, zero or
 * empty values, so callers need no error codes. Methods go through Call, and a missing object is
 * caught before any member is called.
 */
#include "companions/support_capture/black_box_recorder.h"

#include "platform/automation/change_type.h"

namespace quel {

namespace {

std::string RecorderText(const Variant& value) {
  Variant text;
  return Succeeded(ChangeType(text, value, VT_BSTR)) ? text.TextValue() : std::string();
}

// Converts whatever numeric or text type the server returns; a value that cannot be converted
// counts as 0.
long RecorderNumber(const Variant& value) {
  Variant number;
  return Succeeded(ChangeType(number, value, VT_I4)) ? static_cast<long>(number.IntValue()) : 0;
}

}  // namespace

// True means that the call itself succeeded. A value returned by the method is not looked at.
bool BlackBoxRecorder::Call(std::string_view member, std::vector<Variant> arguments) {
  if (!object_) return false;
  return Succeeded(CallMember(*object_, member, InvokeKind::Method, std::move(arguments)).hr);
}

std::string BlackBoxRecorder::RPRFileName() {
  if (!object_) return {};
  const InvokeResult got = CallMember(*object_, "RPRFileName", InvokeKind::PropertyGet);
  return Succeeded(got.hr) ? RecorderText(got.value) : std::string();
}

bool BlackBoxRecorder::SetRPRFile(std::string_view path) { return Call("SetRPRFile", {Variant::Text(std::string(path))}); }
bool BlackBoxRecorder::StartTrace() { return Call("StartTrace"); }
bool BlackBoxRecorder::StopTrace() { return Call("StopTrace"); }
bool BlackBoxRecorder::SetLogFile(std::string_view path) { return Call("SetLogFile", {Variant::Text(std::string(path))}); }
bool BlackBoxRecorder::DumpToLog() { return Call("DumpToLog"); }

bool BlackBoxRecorder::IsTracing() {
  if (!object_) return false;
  const InvokeResult got = CallMember(*object_, "IsTracing", InvokeKind::PropertyGet);
  // Compared with zero rather than one because an automation True is -1 as a number.
  return Succeeded(got.hr) && RecorderNumber(got.value) != 0;
}

// Items are asked for from 0 to Count - 1: a Count of 3 reads 0, 1 and 2. Entries that fail or
// hold no object are skipped, so the result can be shorter than Count.
std::vector<RecordedProcess> ListRecordedProcesses(Dispatch& enumeration) {
  std::vector<RecordedProcess> processes;
  const InvokeResult count = CallMember(enumeration, "Count", InvokeKind::PropertyGet);
  if (Failed(count.hr)) return processes;
  const long total = RecorderNumber(count.value);
  for (long i = 0; i < total; ++i) {
    const InvokeResult item = CallMember(enumeration, "Item", InvokeKind::PropertyGet, {Variant::I4(static_cast<int>(i))});
    if (Failed(item.hr) || item.value.ObjectValue() == nullptr) continue;
    // The reference points to the object held by item, which therefore has to live until the four
    // properties are read.
    Dispatch& entry = *item.value.ObjectValue();
    RecordedProcess process;
    process.processType = static_cast<int>(RecorderNumber(CallMember(entry, "ProcessType", InvokeKind::PropertyGet).value));
    process.processId = RecorderNumber(CallMember(entry, "ProcessID", InvokeKind::PropertyGet).value);
    process.processStatus = static_cast<int>(RecorderNumber(CallMember(entry, "ProcessStatus", InvokeKind::PropertyGet).value));
    process.processName = RecorderText(CallMember(entry, "ProcessName", InvokeKind::PropertyGet).value);
    processes.push_back(std::move(process));
  }
  return processes;
}

}  // namespace quel
