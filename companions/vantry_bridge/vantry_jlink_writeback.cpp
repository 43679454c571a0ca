// The write-back members of VantryJLink: values set on activities and
// projects are checked and collected, then sent into the session's one
// transaction, which Disconnect (or the object's orderly release) commits.
// A failed database step rolls everything back at once; later writes of the
// session are refused until Disconnect.
#include <cstdio>

#include "companions/vantry_bridge/vantry_jlink.h"
#include "companions/vantry_bridge/writeback/write_transaction.h"
#include "exchange/enterprise/export/business_objects.h"

namespace quel {
namespace {

constexpr std::string_view kNothingModified = "No values have modified, no update will take place";
constexpr std::string_view kRolledBack = "the update was rolled back after an earlier failure";

std::string SetterFailure(std::string_view subject, std::string_view value) {
  return std::string(subject) + " failed to update the value to " + std::string(value) +
         ". Please ensure that the data mapping has been configured correctly and that the field length does not "
         "exceed the maximum.";
}

std::string UdfSetterFailure(std::string_view typeId, std::string_view value) {
  return SetterFailure("User Field " + std::string(typeId), value);
}

}  // namespace

const writeback::UdfCatalogue& CVantryJLink::UdfCatalogue() {
  if (!udfCatalogue_.Loaded()) udfCatalogue_.Load(*session_);
  return udfCatalogue_;
}

HRESULT CVantryJLink::RequireWritableSession() {
  if (const HRESULT hr = RequireSession(); !Succeeded(hr)) return hr;
  if (writesRolledBack_) return ReportBridgeError("Update Failed: " + std::string(kRolledBack), kBridgeErrorFailed);
  return S_OK;
}

HRESULT CVantryJLink::FailWrites(const std::string& cause) {
  if (transaction_) transaction_->Rollback();
  writesRolledBack_ = true;
  activityBatch_.Clear();
  pendingActivities_.Clear();
  currentProject_.reset();
  NoteAccessFailure(cause);
  WriteLog("Update failed, the session's updates were rolled back: " + cause + "\r\n");
  return ReportBridgeError("Update Failed: " + TakeJavaExceptionText(), kBridgeErrorFailed);
}

HRESULT CVantryJLink::SendPending(const std::vector<writeback::PendingObject>& objects, bool activities) {
  if (!transaction_) transaction_ = std::make_unique<writeback::WriteTransaction>(*session_, writeTimeoutMs_);
  try {
    transaction_->Send(objects, activities ? writeback::Subject::kActivity : writeback::Subject::kProject);
  } catch (const enterprise::SqlError& error) {
    return FailWrites(writeback::DatabaseCause(error));
  }
  if (stdOut_ != nullptr) std::fflush(stdOut_);
  return S_OK;
}

HRESULT CVantryJLink::SendActivityBatch() {
  if (activityBatch_.Empty()) return S_OK;
  const HRESULT hr = SendPending(activityBatch_.Objects(), true);
  // A sent batch is done with: the next one starts empty, and nothing is
  // sent twice.
  if (Succeeded(hr)) activityBatch_.Clear();
  return hr;
}

HRESULT CVantryJLink::EndWrites(bool commit) {
  HRESULT hr = S_OK;
  if (transaction_ && transaction_->Open()) {
    if (commit && !writesRolledBack_) {
      try {
        transaction_->Commit();
        WriteLog("Updates committed\r\n");
      } catch (const enterprise::SqlError& error) {
        hr = FailWrites(writeback::DatabaseCause(error));
      }
    } else {
      transaction_->Rollback();
      WriteLog("Updates rolled back\r\n");
    }
  }
  transaction_.reset();
  writesRolledBack_ = false;
  activityBatch_.Clear();
  pendingActivities_.Clear();
  currentProject_.reset();
  udfCatalogue_.Forget();
  return hr;
}

void CVantryJLink::ClientConnectionLost() {
  if (session_) EndWrites(false);
}

HRESULT CVantryJLink::SetActivityUDFValue(const std::string& bstrActivityId, const std::string& bstrObjectId,
                                          const std::string& bstrValue, std::int32_t eType,
                                          std::int32_t nUpdateBatchSize, std::int32_t*) {
  if (const HRESULT hr = RequireWritableSession(); !Succeeded(hr)) return hr;
  if (nUpdateBatchSize < 1)
    return ReportBridgeError("Invalid batch size " + std::to_string(nUpdateBatchSize), kBridgeErrorFailed);
  writeback::UdfWrite write;
  writeback::Conversion conversion = writeback::Conversion::kRefused;
  try {
    conversion = writeback::ConvertUdfValue(UdfCatalogue(), "TASK", bstrObjectId, bstrValue, eType, write);
  } catch (const enterprise::SqlError& error) {
    return FailWrites(writeback::DatabaseCause(error));
  }
  if (conversion == writeback::Conversion::kRefused)
    return ReportBridgeError(UdfSetterFailure(bstrObjectId, bstrValue), kBridgeErrorFailed);
  // A batch begun with another size is sent before the new size applies.
  if (!activityBatch_.Empty() && activityBatch_.size != nUpdateBatchSize) {
    if (const HRESULT hr = SendActivityBatch(); !Succeeded(hr)) return hr;
  }
  writeback::PendingObject* activity = activityBatch_.Find(bstrActivityId);
  const bool placed = activity != nullptr;
  if (placed && conversion == writeback::Conversion::kWrite) activity->Set(std::move(write));
  // A full batch goes when the next activity arrives; an activity already in
  // it goes along with its new value.
  if (activityBatch_.Count() >= static_cast<std::size_t>(nUpdateBatchSize)) {
    if (const HRESULT hr = SendActivityBatch(); !Succeeded(hr)) return hr;
  }
  if (!placed) {
    if (activityBatch_.Empty()) activityBatch_.size = nUpdateBatchSize;
    writeback::PendingObject& added = activityBatch_.Add(bstrActivityId, enterprise::IdOfText(bstrActivityId));
    if (conversion == writeback::Conversion::kWrite) added.Set(std::move(write));
  }
  return S_OK;
}

HRESULT CVantryJLink::UpdateActivitiesBatch() {
  if (activityBatch_.Empty() && !writesRolledBack_) return S_OK;
  if (const HRESULT hr = RequireWritableSession(); !Succeeded(hr)) return hr;
  return SendActivityBatch();
}

HRESULT CVantryJLink::SetProjectUDFValue(const std::string& bstrProjectId, const std::string& bstrObjectId,
                                         const std::string& bstrValue, std::int32_t eType, std::int32_t*) {
  if (const HRESULT hr = RequireWritableSession(); !Succeeded(hr)) return hr;
  // Every project value call begins a new project object.
  currentProject_.emplace(writeback::PendingObject{enterprise::IdOfText(bstrProjectId), {}, {}});
  writeback::UdfWrite write;
  writeback::Conversion conversion = writeback::Conversion::kRefused;
  try {
    conversion = writeback::ConvertUdfValue(UdfCatalogue(), "PROJECT", bstrObjectId, bstrValue, eType, write);
  } catch (const enterprise::SqlError& error) {
    return FailWrites(writeback::DatabaseCause(error));
  }
  if (conversion == writeback::Conversion::kRefused)
    return ReportBridgeError(UdfSetterFailure(bstrObjectId, bstrValue), kBridgeErrorFailed);
  if (conversion == writeback::Conversion::kWrite) currentProject_->Set(std::move(write));
  return S_OK;
}

HRESULT CVantryJLink::SetProjectValue(const std::string& bstrProjectId, const std::string& bstrFieldName,
                                      const std::string& bstrValue, std::int32_t eType, std::int32_t*) {
  if (const HRESULT hr = RequireWritableSession(); !Succeeded(hr)) return hr;
  currentProject_.emplace(writeback::PendingObject{enterprise::IdOfText(bstrProjectId), {}, {}});
  writeback::ColumnWrite write;
  const writeback::Conversion conversion =
      writeback::ConvertFieldValue(enterprise::BusinessObject::kProject, bstrFieldName, bstrValue, eType, write);
  if (conversion == writeback::Conversion::kRefused)
    return ReportBridgeError(SetterFailure("set" + bstrFieldName, bstrValue), kBridgeErrorFailed);
  if (conversion == writeback::Conversion::kWrite) currentProject_->Set(std::move(write));
  return S_OK;
}

HRESULT CVantryJLink::UpdateProject() {
  if (const HRESULT hr = RequireWritableSession(); !Succeeded(hr)) return hr;
  if (!currentProject_) return ReportBridgeError(kNothingModified, kBridgeErrorFailed);
  // The project stays current: a second update writes it again.
  return SendPending({*currentProject_}, false);
}

HRESULT CVantryJLink::SetActivityValue(const std::string& bstrActivityId, const std::string& bstrFieldName,
                                       const std::string& bstrValue, std::int32_t eType, std::int32_t*) {
  if (const HRESULT hr = RequireWritableSession(); !Succeeded(hr)) return hr;
  writeback::ColumnWrite write;
  const writeback::Conversion conversion =
      writeback::ConvertFieldValue(enterprise::BusinessObject::kActivity, bstrFieldName, bstrValue, eType, write);
  if (conversion == writeback::Conversion::kRefused)
    return ReportBridgeError(SetterFailure("set" + bstrFieldName, bstrValue), kBridgeErrorFailed);
  // Every field set on an activity waits for UpdateActivities, not only the
  // last one.
  writeback::PendingObject* activity = pendingActivities_.Find(bstrActivityId);
  if (activity == nullptr) activity = &pendingActivities_.Add(bstrActivityId, enterprise::IdOfText(bstrActivityId));
  if (conversion == writeback::Conversion::kWrite) activity->Set(std::move(write));
  return S_OK;
}

HRESULT CVantryJLink::UpdateActivities() {
  if (const HRESULT hr = RequireWritableSession(); !Succeeded(hr)) return hr;
  if (pendingActivities_.Empty()) return ReportBridgeError(kNothingModified, kBridgeErrorFailed);
  const HRESULT hr = SendPending(pendingActivities_.Objects(), true);
  if (Succeeded(hr)) pendingActivities_.Clear();
  return hr;
}

}  // namespace quel
