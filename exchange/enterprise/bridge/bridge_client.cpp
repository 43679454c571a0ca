/*
 * Turns calls on the bridge's object into C++ calls that hand back values or throw BridgeError.
 * Direct calls go through Check, which joins a failed result code with the error record the call
 * left behind; pipelined answers bring their own record, and both ways of failing meet in
 * ThrowBridgeFailure.
 */
#include "exchange/enterprise/bridge/bridge_client.h"

#include "platform/automation/error_record.h"
#include "platform/automation/ipc/create_object.h"

namespace quel::enterprise {

BridgeError::BridgeError(HRESULT hr, std::string errorSource, std::string text)
    : std::runtime_error(text), hresult(hr), source(std::move(errorSource)), description(std::move(text)) {}

int BridgeError::Number() const {
  // Compared as unsigned because a failing HRESULT is negative. 0x80041B59 less 0x80040000 leaves
  // 0x1B59, which is 7001.
  const auto code = static_cast<std::uint32_t>(hresult);
  return code >= 0x80041B59u && code <= 0x80041B5Cu ? static_cast<int>(code - 0x80040000u) : 0;
}

BridgeClient BridgeClient::Create() {
  Ref<Dispatch> object;
  std::string problem;
  const HRESULT hr = CreateObject(kBridgeProgId, object, &problem);
  // A success code without an object counts as a failure too; E_FAIL then stands in, so the error
  // never carries a success code.
  if (Failed(hr) || !object)
    throw BridgeError(Failed(hr) ? hr : E_FAIL, kBridgeProgId,
                      "The bridge " + std::string(kBridgeProgId) + " cannot be created" +
                          (problem.empty() ? std::string(".") : ": " + problem));
  return BridgeClient(std::move(object));
}

namespace {

[[noreturn]] void ThrowBridgeFailure(HRESULT hr, const std::optional<ErrorRecord>& record) {
  // A record wins over the fixed texts, so a cancelled call gets its own wording only when no
  // record came with it.
  if (record) throw BridgeError(hr, record->source, record->description);
  throw BridgeError(hr, std::string(),
                    hr == RPC_E_CALL_CANCELED ? "The call was cancelled while it waited for the bridge's answer"
                                              : "The bridge failed (no description)");
}

}  // namespace

void BridgeClient::Check(HRESULT hr) {
  if (!Failed(hr)) {
    // Dropped on success so that a later failure without a record cannot be reported with an older
    // call's text.
    ClearErrorRecord();
    return;
  }
  ThrowBridgeFailure(hr, TakeErrorRecord());
}

Variant BridgeClient::TakeAnswer(CallPipeline& pipeline) {
  InvokeResult answer = pipeline.TakeAnswer();
  // The record is taken from the answer, not from TakeErrorRecord, so it belongs to this call even
  // when others were sent after it.
  if (Failed(answer.hr)) ThrowBridgeFailure(answer.hr, answer.error);
  return std::move(answer.value);
}

BridgeClient::PendingCallScope::PendingCallScope(BridgeClient& client, PendingCallWatch watch) {
  // An object in this process is no RemoteObject: connection_ then stays null and the destructor
  // has nothing to put back.
  auto* remote = dynamic_cast<RemoteObject*>(&client.proxy_.Target());
  if (remote == nullptr) return;
  // Shared ownership keeps the connection alive until the destructor has restored the watch.
  // Nested scopes must end in reverse order, since each puts back what it found.
  connection_ = remote->Connection().shared_from_this();
  previous_ = connection_->SetPendingCallWatch(std::move(watch));
}

BridgeClient::PendingCallScope::~PendingCallScope() {
  if (connection_) connection_->SetPendingCallWatch(std::move(previous_));
}

std::string BridgeClient::GetRMIURL(int mode, const std::string& server, int port) {
  std::string url;
  Call(&IVantryJLinkInterface::GetRMIURL, mode, server, port, &url);
  return url;
}

std::vector<BridgeClient::Database> BridgeClient::ListDatabases(const std::string& url) {
  std::vector<Database> list;
  Database first;
  Call(&IVantryJLinkInterface::GetFirstDBInstance, url, &first.name, &first.id);
  // An empty id marks the end, here already of an empty list. GetNextDBInstance is given no
  // position, so it continues from where the bridge stands.
  if (first.id.empty()) return list;
  list.push_back(first);
  for (;;) {
    Database next;
    Call(&IVantryJLinkInterface::GetNextDBInstance, &next.name, &next.id);
    if (next.id.empty()) return list;
    list.push_back(std::move(next));
  }
}

void BridgeClient::Connect(const std::string& databaseId, const std::string& user, const std::string& password,
                           bool remote, int batchSize) {
  std::int16_t success = 0;
  // Automation's true is -1, not 1.
  Call(&IVantryJLinkInterface::Connect, databaseId, user, password, static_cast<std::int16_t>(remote ? -1 : 0),
       std::string(), static_cast<std::int32_t>(batchSize), &success);
}

void BridgeClient::GetActivities(const std::string& projectId, const std::string& file) {
  Variant none;
  std::string result;
  Call(&IVantryJLinkInterface::GetActivities, projectId, &none, file, &result);
}

}  // namespace quel::enterprise
