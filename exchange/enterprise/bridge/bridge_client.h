#pragma once
// The program's side of the bridge: one VantryJLink object, reached in this
// process or in the bridge's own process, called through the proxy that
// VantryIntegration.idl generates. A failed member throws BridgeError with
// the bridge's result code, source and description; results come back as
// the members' return values.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "exchange/enterprise/bridge/bridge_error.h"
#include "platform/automation/ipc/automation_client.h"
#include "platform/automation/ipc/call_pipeline.h"
#include "vantry_integration_proxies.h"

namespace quel::enterprise {

inline constexpr const char* kBridgeProgId = "VantryBridge.VantryJLink";

class BridgeClient {
 public:
  // Over an object already made (the live one in tests and benchmarks).
  explicit BridgeClient(Ref<Dispatch> object) : proxy_(std::move(object)) {}
  // Creates the bridge's object by its ProgID (its process started on
  // demand); BridgeError when it cannot be had.
  static BridgeClient Create();

  // Runs one member of the interface; a failure throws BridgeError.
  template <typename... Params, typename... Args>
  void Call(HRESULT (IVantryJLinkInterface::*member)(Params...), Args&&... args) {
    Check((proxy_.*member)(std::forward<Args>(args)...));
  }

  // The bridge's object, for a CallPipeline of its calls.
  Ref<Dispatch> Object() { return Ref<Dispatch>(&proxy_.Target()); }
  // Sends one member's call through `pipeline` (made over Object()) without
  // waiting for its answer; a call that cannot be sent throws BridgeError.
  template <typename... Params, typename... Args>
  static void Send(CallPipeline& pipeline, HRESULT (IVantryJLinkInterface::*member)(Params...), Args&&... args) {
    IVantryJLinkProxy sender(pipeline.Sender());
    Check((sender.*member)(std::forward<Args>(args)...));
  }
  // Takes the oldest answer of `pipeline`: the member's value; a failed
  // one throws BridgeError.
  static Variant TakeAnswer(CallPipeline& pipeline);

  void SetRegistryProfile(const std::string& profile) { Call(&IVantryJLinkInterface::put_RegistryProfile, profile); }
  void SetLogFile(const std::string& file) { Call(&IVantryJLinkInterface::put_LogFile, file); }
  std::string GetRMIURL(int mode, const std::string& server, int port);

  struct Database {
    std::string id;
    std::string name;
  };
  // Every database the installation offers, in the bridge's order (the
  // last one first, then the others).
  std::vector<Database> ListDatabases(const std::string& url = {});
  void Connect(const std::string& databaseId, const std::string& user, const std::string& password, bool remote,
               int batchSize = 1024);
  void Disconnect() { Call(&IVantryJLinkInterface::Disconnect); }
  // The activities of a project into `file` (UTF-16 XML).
  void GetActivities(const std::string& projectId, const std::string& file);

  IVantryJLinkProxy& Proxy() { return proxy_; }

  // While it lives, a call that waits for the bridge past `patience` asks
  // `ask` (again after each further patience); Cancel fails the call with
  // RPC_E_CALL_CANCELED and closes the connection to the bridge. Then the
  // watch the connection had before is back. Nothing for a bridge in this
  // process: its calls never wait.
  class PendingCallScope {
   public:
    PendingCallScope(BridgeClient& client, PendingCallWatch watch);
    ~PendingCallScope();
    PendingCallScope(const PendingCallScope&) = delete;
    PendingCallScope& operator=(const PendingCallScope&) = delete;

   private:
    std::shared_ptr<AutomationConnection> connection_;
    PendingCallWatch previous_;
  };

 private:
  // Throws BridgeError for a failed result, with the call's error record.
  static void Check(HRESULT hr);

  IVantryJLinkProxy proxy_;
};

}  // namespace quel::enterprise
