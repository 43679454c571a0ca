// The small read-only queries of VantryJLink: the interface's version, the
// database's global preferences, the user field type catalogue, the field
// names of code values, and documents attached to objects.
#include "companions/vantry_bridge/vantry_jlink.h"
#include "exchange/enterprise/export/activity_extras.h"
#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/documents.h"
#include "exchange/enterprise/export/global_preferences.h"
#include "exchange/enterprise/export/user_field_types.h"
#include "exchange/enterprise/session/interface_version.h"

namespace quel {
namespace {

// enmVersionType
constexpr std::uint32_t kVersionMajor = 0, kVersionBuild = 1, kVersionFull = 2, kVersionCompile = 3,
                        kVersionMinor = 4, kVersionRevision = 5;
// enmUDFBelongsTo
constexpr std::int32_t kUdfOfProject = 0, kUdfOfActivity = 1;

}  // namespace

HRESULT CVantryJLink::GetVersionNumber(std::int32_t eVersionType, std::string* result) {
  if (!StartJavaVM()) return ReportStartFailure();
  // An installation that names no version stands for the oldest interface,
  // which has no version information: every kind answers its version.
  if (!installedVersion_) {
    *result = std::string(enterprise::kOldestInterfaceVersion);
    return S_OK;
  }
  const std::string& version = *installedVersion_;
  switch (static_cast<std::uint32_t>(eVersionType)) {
    case kVersionCompile:
      return ReportBridgeError("Compile Date / Time not currently supported", kBridgeErrorNotFound);
    case kVersionFull:
      *result = version;
      return S_OK;
    case kVersionMajor:
      *result = enterprise::VersionNumberPart(version, 0);
      return S_OK;
    case kVersionMinor:
      *result = enterprise::VersionNumberPart(version, 1);
      return S_OK;
    case kVersionRevision:
      *result = enterprise::VersionNumberPart(version, 2);
      return S_OK;
    case kVersionBuild:
      *result = enterprise::VersionNumberPart(version, 3);
      return S_OK;
    default:
      result->clear();
      return S_OK;
  }
}

template <typename Value, typename Take>
HRESULT CVantryJLink::QueryGlobalPreference(std::string_view method, Value* result, Take take) {
  if (!StartJavaVM()) return ReportStartFailure();
  if (!session_) {
    std::string text(method);
    text.append(" failed - Invalid Session Object");
    return ReportBridgeError(text, kBridgeErrorNotFound);
  }
  try {
    const enterprise::GlobalPreferences preferences = enterprise::ReadGlobalPreferences(*session_);
    *result = take(preferences);
    return S_OK;
  } catch (const std::exception& error) {
    NoteAccessFailure(error.what());
    return ReportBridgeError("Unable to Load Global Preferences\r\n\r\n" + TakeJavaExceptionText(),
                             kBridgeErrorFailed);
  }
}

HRESULT CVantryJLink::GetHoursPerDay(double* result) {
  return QueryGlobalPreference("GetHoursPerDay", result,
                               [](const enterprise::GlobalPreferences& p) { return p.hoursPerDay; });
}

HRESULT CVantryJLink::GetHoursPerWeek(double* result) {
  return QueryGlobalPreference("GetHoursPerWeek", result,
                               [](const enterprise::GlobalPreferences& p) { return p.hoursPerWeek; });
}

HRESULT CVantryJLink::GetUseCalendarTimePeriods(std::int32_t* result) {
  return QueryGlobalPreference("GetUseCalendarTimePeriods", result, [](const enterprise::GlobalPreferences& p) {
    return static_cast<std::int32_t>(p.useCalendarTimePeriods ? 1 : 0);
  });
}

void CVantryJLink::HandOutUdfType(std::size_t index, std::string* objectId, std::string* dataType, std::string* title,
                                  std::string* fieldName) const {
  const enterprise::UserFieldType& type = udfTypes_[index];
  *objectId = type.objectId;
  *dataType = type.dataType;
  *title = type.title;
  // The version 6 interface gives no field names; every other one does, for
  // every entry of the walk.
  *fieldName = enterprise::MajorVersion(apiVersion_) == 6 ? std::string() : type.fieldName;
}

HRESULT CVantryJLink::GetFirstUDFType(std::int32_t eBelongsTo, std::string* pbstrObjectId, std::string* pbstrDataType,
                                      std::string* pbstrTitle, std::string* pbstrFieldName, std::int32_t* result) {
  *result = 0;
  if (!StartJavaVM()) return ReportStartFailure();
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  if (eBelongsTo != kUdfOfProject && eBelongsTo != kUdfOfActivity)
    return ReportBridgeError("Unknown user field subject area " + std::to_string(eBelongsTo), kBridgeErrorFailed);
  try {
    udfTypes_ = enterprise::ListUserFieldTypes(*session_, eBelongsTo == kUdfOfActivity ? "TASK" : "PROJECT");
  } catch (const std::exception& error) {
    // A listing that failed leaves no half-new catalogue to walk.
    udfTypes_.clear();
    udfCursor_ = 0;
    NoteAccessFailure(error.what());
    if (dynamic_cast<const enterprise::UserFieldTitleMissing*>(&error) != nullptr)
      return ReportBridgeError("Unable to retrieve the title of a User Defined Type\r\n\r\n" + TakeJavaExceptionText(),
                               kBridgeErrorFailed);
    if (dynamic_cast<const enterprise::MissingDataError*>(&error) != nullptr)
      return ReportBridgeError("Failed to find loadUDFTypes method.\r\n\r\n" + TakeJavaExceptionText(),
                               kBridgeErrorNotFound);
    return ReportBridgeError("Unable to load User Defined Types\r\n\r\n" + TakeJavaExceptionText(),
                             kBridgeErrorFailed);
  }
  for (std::string* text : {pbstrObjectId, pbstrDataType, pbstrTitle, pbstrFieldName}) text->clear();
  if (!udfTypes_.empty()) HandOutUdfType(0, pbstrObjectId, pbstrDataType, pbstrTitle, pbstrFieldName);
  udfCursor_ = 1;
  *result = 1;
  return S_OK;
}

HRESULT CVantryJLink::GetNextUDFType(std::string* pbstrObjectId, std::string* pbstrDataType, std::string* pbstrTitle,
                                     std::string* pbstrFieldName, std::int32_t* result) {
  for (std::string* text : {pbstrObjectId, pbstrDataType, pbstrTitle, pbstrFieldName}) text->clear();
  *result = 0;
  if (udfCursor_ + 1 > udfTypes_.size()) return S_OK;
  HandOutUdfType(udfCursor_, pbstrObjectId, pbstrDataType, pbstrTitle, pbstrFieldName);
  ++udfCursor_;
  *result = 1;
  return S_OK;
}

HRESULT CVantryJLink::GetCodeValueObjectIdFieldName(const std::string& bstrACTId, std::string* result) {
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  *result = enterprise::CodeValueObjectIdFieldName(bstrACTId);
  return S_OK;
}

HRESULT CVantryJLink::GetCodeValueFieldName(const std::string& bstrACTId, std::string* result) {
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  *result = enterprise::CodeValueFieldName(bstrACTId);
  return S_OK;
}

HRESULT CVantryJLink::CreateDocument(const std::string& bstrObjectId, const std::string& bstrTitle,
                                     const std::string& bstrPrivateLocation, std::int32_t* result) {
  if (const HRESULT hr = RequireSession(); Failed(hr)) return hr;
  try {
    *result = enterprise::CreateDocument(*session_, bstrObjectId, bstrTitle, bstrPrivateLocation) ? 1 : 0;
    return S_OK;
  } catch (const enterprise::MissingDataError& error) {
    NoteAccessFailure(error.what());
    return ReportBridgeError("Failed to find CreateDocument method.\r\n\r\n" + TakeJavaExceptionText(),
                             kBridgeErrorNotFound);
  } catch (const std::exception& error) {
    NoteAccessFailure(error.what());
    return ReportBridgeError(TakeJavaExceptionText(), kBridgeErrorFailed);
  }
}

}  // namespace quel
