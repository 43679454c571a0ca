/*
 * Forwards automation calls to the MSPServer inside the object and hands the results back through
 * out pointers and 16-bit booleans. The forwarding methods return S_OK even when the broker
 * reports a problem, so a caller has to look at the error text to learn the outcome. A null out
 * pointer is allowed, and its value is then dropped.
 */
#include "exchange/projectserver/broker/msp_server_object.h"

#include "core/text.h"

namespace quel {
namespace {

// Automation's true.
constexpr std::int16_t kVariantTrue = -1;

std::int16_t VariantBool(bool value) { return value ? kVariantTrue : 0; }

}  // namespace

HRESULT MspServerObject::Connect(const std::string& strServerURL, const std::string& strUserID,
                                 const std::string& strPassword, std::string* strConnectString,
                                 std::string* strError) {
  // The connection text is an in and out value: the broker starts from the caller's text, and what
  // it leaves there goes back, also after an error.
  std::string connect = strConnectString != nullptr ? *strConnectString : std::string();
  std::string error;
  broker_.Connect(strServerURL, strUserID, strPassword, connect, error);
  if (strConnectString != nullptr) *strConnectString = connect;
  if (strError != nullptr) *strError = error;
  return S_OK;
}

HRESULT MspServerObject::GetNextProject(std::int16_t bGetFirst, std::string* strName, std::int32_t* nId,
                                        std::int32_t* nType, std::string* strPrefix, std::string* strVersion,
                                        std::int16_t* bCheckedOut, std::string* strCheckedOutUser,
                                        std::string* strGUID, std::int16_t* bAllowedAccess,
                                        std::int16_t* bAllowedCheckout, std::string* strLastModified,
                                        std::string* strError) {
  MspServerProject project;
  std::string error;
  // Nonzero counts as true, so a caller may pass 1 as well as automation's -1.
  broker_.GetNextProject(bGetFirst != 0, project, error);
  const auto put = [](auto* out, auto value) {
    if (out != nullptr) *out = value;
  };
  put(strName, project.name);
  // The broker's long can be wider than the 32-bit integer of the interface, so the ids are
  // narrowed explicitly.
  put(nId, static_cast<std::int32_t>(project.id));
  put(nType, static_cast<std::int32_t>(project.type));
  put(strPrefix, project.prefix);
  put(strVersion, project.version);
  put(bCheckedOut, VariantBool(project.checkedOut));
  put(strCheckedOutUser, project.checkedOutUser);
  put(strGUID, project.guid);
  put(bAllowedAccess, VariantBool(project.allowedAccess));
  put(bAllowedCheckout, VariantBool(project.allowedCheckout));
  put(strLastModified, project.lastModified);
  put(strError, error);
  return S_OK;
}

HRESULT MspServerObject::AccessProject(std::int32_t nProjectID, std::int32_t eMode, std::string* strError) {
  std::string error;
  broker_.AccessProject(nProjectID, eMode, error);
  if (strError != nullptr) *strError = error;
  return S_OK;
}

HRESULT MspServerObject::AccessProjectComplete(std::int32_t nProjectID, std::int32_t eMode, std::string* strError) {
  std::string error;
  broker_.AccessProjectComplete(nProjectID, eMode, error);
  if (strError != nullptr) *strError = error;
  return S_OK;
}

Dispatch* CreateMspServerObject(const char* classId) {
  // The class id is compared without regard to case, as its hexadecimal digits may come in either.
  if (classId == nullptr || !EqualsNoCase(classId, MSPServerClassInfo().clsid)) return nullptr;
  auto* made = new MspServerObject();
  // This is the one reference handed to the caller, who has to release it.
  made->AddRef();
  return made;
}

}  // namespace quel
