#pragma once
// One item of a project's SharePoint risk list, with the plan tasks its
// Project Server risk object is linked to.
#include <cstdint>
#include <unordered_map>
#include <string>
#include <vector>

namespace quel::sharepoint {

struct RiskTaskLink {
  std::string serverTaskNumber;
  std::string planTaskId;
  double impact = 0.0;
  double cost = 0.0;
};

struct SharepointRisk {
  std::int32_t webObject = 0;
  std::string id;
  std::string title;
  std::string status;
  double probability = 0.0;
  double cost = 0.0;
  std::string dueDate;
  std::string owner;
  double impact = 0.0;
  std::string description;
  std::string mitigationPlan;
  std::string contingencyPlan;
  std::vector<RiskTaskLink> taskLinks;
};

// List item number (text) to the Project Server risk object's number.
using RiskLinkCollection = std::unordered_map<std::string, std::string>;

}  // namespace quel::sharepoint
