#include "platform/automation/error_record.h"

#include "core/resource_strings.h"
#include "platform/automation/member_info.h"
#include "platform/string_ids.h"

namespace quel {

namespace {

std::optional<ErrorRecord>& CurrentRecord() {
  thread_local std::optional<ErrorRecord> record;
  return record;
}

}  // namespace

void SetErrorRecord(ErrorRecord record) { CurrentRecord() = std::move(record); }

std::optional<ErrorRecord> TakeErrorRecord() {
  std::optional<ErrorRecord> record = std::move(CurrentRecord());
  CurrentRecord().reset();
  return record;
}

void ClearErrorRecord() { CurrentRecord().reset(); }

HRESULT ReportError(const InterfaceInfo& iface, int number, std::string_view text) {
  ErrorRecord record;
  record.iid = iface.iid;
  record.source = iface.errorSource;
  record.description = LoadResString(kStrAutomationErrorPrefix) + std::string(text);
  SetErrorRecord(std::move(record));
  return MakeInterfaceError(number);
}

HRESULT ReportErrorString(const InterfaceInfo& iface, int number, unsigned int stringId) {
  return ReportError(iface, number, LoadResString(stringId));
}

HRESULT ReportUnnumberedError(const InterfaceInfo& iface, std::string_view text) {
  ReportError(iface, 0, text);
  return ResultFromBits(0x80040000u);
}

}  // namespace quel
