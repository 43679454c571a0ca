#include "exchange/projectserver/import/msp_server_plans.h"

#include "core/guid.h"
#include "document/brenmo_doc.h"

namespace quel {
namespace {

constexpr std::string_view kServerDataName = "MSProject";
constexpr std::string_view kServerDataSection = "Server";

std::string ServerPlanValue(CBrenmoDoc& plan, std::string_view key, std::string_view fallback) {
  return plan.GetPlanDataValue(kServerDataName, kServerDataSection, key, fallback);
}

}  // namespace

std::string GetMspServerTaskMappings(CBrenmoDoc& plan) { return ServerPlanValue(plan, "MappingsTasks", "0"); }

void SetMspServerTaskMappings(CBrenmoDoc& plan, const std::string& mappings) {
  plan.SetPlanDataValue(kServerDataName, kServerDataSection, "MappingsTasks", mappings);
}

std::string GetMspServerProjectMappings(CBrenmoDoc& plan) { return ServerPlanValue(plan, "MappingsProj", "0"); }

void SetMspServerProjectMappings(CBrenmoDoc& plan, const std::string& mappings) {
  plan.SetPlanDataValue(kServerDataName, kServerDataSection, "MappingsProj", mappings);
}

void MspServerSessions::Keep(CBrenmoDoc& plan, MspBrokerCalls broker, std::string connection) {
  std::string key = ServerPlanValue(plan, "Session", "");
  if (key.empty() || sessions_.count(key) == 0) {
    key = NewGuidText();
    plan.SetPlanDataValue(kServerDataName, kServerDataSection, "Session", key);
  }
  sessions_[key] = Session{std::move(broker), std::move(connection)};
}

const MspServerSessions::Session* MspServerSessions::Find(CBrenmoDoc& plan) const {
  const auto found = sessions_.find(ServerPlanValue(plan, "Session", ""));
  return found == sessions_.end() ? nullptr : &found->second;
}

void MspServerSessions::Drop(CBrenmoDoc& plan) { sessions_.erase(ServerPlanValue(plan, "Session", "")); }

}  // namespace quel
