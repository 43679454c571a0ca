#include "companions/vantry_bridge/vantry_jlink.h"

#include "companions/vantry_bridge/access_settings.h"
#include "companions/vantry_bridge/writeback/write_transaction.h"
#include "exchange/enterprise/access/database_url.h"
#include "platform/automation/error_record.h"

namespace quel {

std::atomic<int> CVantryJLink::liveObjects_{0};

CVantryJLink::CVantryJLink() { ++liveObjects_; }

CVantryJLink::~CVantryJLink() {
  // An orderly release ends the session's writes as Disconnect does; the
  // client is gone, so a failed commit is only logged.
  if (session_) EndWrites(true);
  transaction_.reset();
  session_.reset();
  CloseFiles();
  --liveObjects_;
}

HRESULT CVantryJLink::ReportBridgeError(std::string_view message, int number) {
  return ReportError(IVantryJLinkInterfaceInfo(), number, message);
}

HRESULT CVantryJLink::GetRMIURL(std::int32_t iMode, const std::string& bstrServer, std::int32_t iPort,
                                std::string* result) {
  *result = enterprise::FormatDatabaseUrl(iMode, bstrServer, iPort);
  return S_OK;
}

HRESULT CVantryJLink::GetRMIHTTPURL(std::int32_t iMode, const std::string& bstrServer, std::int32_t,
                                    std::int32_t iHTTPPort, std::string* result) {
  // The HTTP transports reach the server through its HTTP port (a pooler
  // in front of the database).
  *result = enterprise::FormatDatabaseUrl(iMode, bstrServer, iHTTPPort);
  return S_OK;
}

HRESULT CVantryJLink::get_RegistryProfile(std::string* result) {
  *result = m_strRegistryProfile;
  return S_OK;
}

HRESULT CVantryJLink::put_RegistryProfile(const std::string& Value) {
  m_strRegistryProfile = Value;
  m_strSettingsKey = AccessSettingsKey(Value);
  return S_OK;
}

HRESULT CVantryJLink::put_LogFile(const std::string& Value) {
  m_strLogFile = Value;
  return S_OK;
}

}  // namespace quel
