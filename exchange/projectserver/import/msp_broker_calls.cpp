/*
 * Calls the broker through late-bound automation: the typed methods pack their arguments into
 * variants, one helper invokes the method by name, and the by-reference variants are unpacked
 * afterwards. Two kinds of failure stay apart. A false return means that the call itself failed
 * and fills the failure, leaving the other out values untouched; a true return can still carry the
 * broker's own error text. An object must have been created or passed in before a call can
 * succeed.
 */
#include "exchange/projectserver/import/msp_broker_calls.h"

#include <vector>

#include "platform/automation/class_registry.h"

namespace quel {
namespace {

ModuleCallResult BrokerFailure(HRESULT code, std::string source, std::string description) {
  ModuleCallResult failure;
  failure.succeeded = false;
  // The cast keeps the bits of the signed code: E_POINTER, -2147467261, is stored as 0x80004003.
  failure.code = static_cast<std::uint32_t>(code);
  failure.source = std::move(source);
  failure.description = std::move(description);
  return failure;
}

}  // namespace

bool MspBrokerCalls::Create(const ClassRegistry& registry, ModuleCallResult& failure) {
  std::string problem;
  const HRESULT made = registry.CreateInProcess(kMspBrokerProgId, object_, &problem);
  if (Succeeded(made) && object_) return true;
  // An object from an earlier creation is dropped too, so IsValid is false after a failure.
  object_ = nullptr;
  // A success code without an object would read as no failure at all, so E_POINTER takes its
  // place.
  failure = BrokerFailure(Succeeded(made) ? E_POINTER : made, std::string(kMspBrokerProgId), problem);
  return false;
}

bool MspBrokerCalls::Call(std::string_view method, CallArguments& arguments, ModuleCallResult& failure) {
  if (!object_) {
    failure = BrokerFailure(E_POINTER, std::string(kMspBrokerProgId), "");
    return false;
  }
  const InvokeResult result = object_->InvokeByName(method, InvokeKind::Method, arguments);
  if (!Failed(result.hr)) return true;
  // Error details are optional in automation; without them the ProgID stands as the source and the
  // description stays empty.
  failure = BrokerFailure(result.hr, result.error ? result.error->source : std::string(kMspBrokerProgId),
                          result.error ? result.error->description : "");
  return false;
}

bool MspBrokerCalls::Connect(const std::string& server, const std::string& user, const std::string& password,
                             std::string& connectString, std::string& error, ModuleCallResult& failure) {
  // These variants receive the answers through references, so they have to live until the call is
  // over and are read only after it succeeded.
  Variant connect = Variant::Text("");
  Variant text = Variant::Text("");
  CallArguments call;
  // Arguments are matched by position, so the order must be that of the broker's Connect.
  call.positional = {Variant::Text(server), Variant::Text(user), Variant::Text(password), Variant::ByRef(connect),
                     Variant::ByRef(text)};
  if (!Call("Connect", call, failure)) return false;
  connectString = connect.TextValue();
  error = text.TextValue();
  return true;
}

bool MspBrokerCalls::GetNextProject(bool first, MspServerProject& project, std::string& error,
                                    ModuleCallResult& failure) {
  // Name, id, type, prefix, version, checked out, user, GUID, allowed
  // access, allowed check-out, last modified, error.
  std::vector<Variant> out = {Variant::Text(""),  Variant::I4(0),      Variant::I4(0),      Variant::Text(""),
                              Variant::Text(""),  Variant::Bool(false), Variant::Text(""),  Variant::Text(""),
                              Variant::Bool(false), Variant::Bool(false), Variant::Text(""), Variant::Text("")};
  CallArguments call;
  call.positional.push_back(Variant::Bool(first));
  // The loop variable must be a reference, so that the broker writes into the list itself and not
  // into a copy. The list may not grow afterwards, as that would move its elements. With the
  // leading flag the call has 13 arguments.
  for (Variant& value : out) call.positional.push_back(Variant::ByRef(value));
  if (!Call("GetNextProject", call, failure)) return false;
  // The indexes follow the order in which the list was built; a change to one needs the same
  // change to the other.
  project.name = out[0].TextValue();
  project.id = static_cast<long>(out[1].IntValue());
  project.type = static_cast<long>(out[2].IntValue());
  project.prefix = out[3].TextValue();
  project.version = out[4].TextValue();
  project.checkedOut = out[5].BoolValue();
  project.checkedOutUser = out[6].TextValue();
  project.guid = out[7].TextValue();
  project.allowedAccess = out[8].BoolValue();
  project.allowedCheckout = out[9].BoolValue();
  project.lastModified = out[10].TextValue();
  error = out[11].TextValue();
  return true;
}

// Both access methods take the same three arguments, so only the method name differs. The id and
// mode are narrowed to the 32-bit integers of the interface.
bool MspBrokerCalls::Access(std::string_view method, long projectId, long mode, std::string& error,
                            ModuleCallResult& failure) {
  Variant text = Variant::Text("");
  CallArguments call;
  call.positional = {Variant::I4(static_cast<std::int32_t>(projectId)), Variant::I4(static_cast<std::int32_t>(mode)),
                     Variant::ByRef(text)};
  if (!Call(method, call, failure)) return false;
  error = text.TextValue();
  return true;
}

bool MspBrokerCalls::AccessProject(long projectId, long mode, std::string& error, ModuleCallResult& failure) {
  return Access("AccessProject", projectId, mode, error, failure);
}

bool MspBrokerCalls::AccessProjectComplete(long projectId, long mode, std::string& error,
                                           ModuleCallResult& failure) {
  return Access("AccessProjectComplete", projectId, mode, error, failure);
}

}  // namespace quel
