#pragma once
// The broker's class "ProjectServerBroker.MSPServer" as an automation
// object: MSPServer's methods with their by-reference arguments, as
// ProjectServerBroker.idl describes them.
#include "exchange/projectserver/broker/msp_server_broker.h"
#include "project_server_broker_stubs.h"

namespace quel {

class MspServerObject final : public MSPServerStub {
 public:
  explicit MspServerObject(MspServerOptions options = {}) : broker_(std::move(options)) {}

  HRESULT Connect(const std::string& strServerURL, const std::string& strUserID, const std::string& strPassword,
                  std::string* strConnectString, std::string* strError) override;
  HRESULT GetNextProject(std::int16_t bGetFirst, std::string* strName, std::int32_t* nId, std::int32_t* nType,
                         std::string* strPrefix, std::string* strVersion, std::int16_t* bCheckedOut,
                         std::string* strCheckedOutUser, std::string* strGUID, std::int16_t* bAllowedAccess,
                         std::int16_t* bAllowedCheckout, std::string* strLastModified, std::string* strError) override;
  HRESULT AccessProject(std::int32_t nProjectID, std::int32_t eMode, std::string* strError) override;
  HRESULT AccessProjectComplete(std::int32_t nProjectID, std::int32_t eMode, std::string* strError) override;

  MSPServer& Broker() { return broker_; }

 private:
  MSPServer broker_;
};

// The entry of the broker's module library: a new object of the class id
// with one reference for the caller; null for another class id.
Dispatch* CreateMspServerObject(const char* classId);

}  // namespace quel
