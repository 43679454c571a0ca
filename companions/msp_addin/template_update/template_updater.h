#pragma once
// MspTemplateUpdate's work: copying the risk views, tables and custom field
// definitions of the organiser file "MSPOrganise.xml" into Microsoft
// Project's global template through Microsoft Project's automation
// members, and the messages it shows on the way. It asks nothing and ends
// after its last message.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/automation/dispatch.h"

namespace quel {

class ClassRegistry;
class IPrompt;

inline constexpr char kOrganiserFileName[] = "MSPOrganise.xml";

// The organiser file: in the program folder when the command line is empty,
// otherwise in the folder the whole command line names.
std::filesystem::path OrganiserFilePath(std::string_view commandLine, const std::filesystem::path& programFolder);

struct TemplateUpdatePorts {
  IPrompt& prompt;
  const ClassRegistry& registry;
  // Whether Microsoft Project runs for this user (the add-in's host holds
  // the global template while it runs).
  std::function<bool()> hostRunning;
  // The support article on installing the views by hand.
  std::string faqAddress;
};

// The whole program: the organiser path (shown when a folder was given),
// the running-host and installation checks, the update, and the closing of
// the organiser.
void RunTemplateUpdate(std::string_view commandLine, const std::filesystem::path& programFolder,
                       TemplateUpdatePorts& ports);

class MspTemplateUpdater {
 public:
  MspTemplateUpdater(Dispatch& application, std::filesystem::path organiser, TemplateUpdatePorts& ports);
  // False (after "The installation did not complete successfully") when a
  // step other than an organiser call failed.
  bool UpdateGlobalTemplate();
  void RemoveTemplateItem(const std::string& name);
  void CopyTemplateItem(const std::string& name);
  void CopyCustomFieldByConstant(const std::string& displayName, std::int32_t constant);
  void CopyCustomFieldByName(const std::string& itemName);

 private:
  // An organiser call; a missing item is skipped, any other failure throws.
  void Organize(std::string_view member, int type, std::string_view fileName, std::string_view toFileName,
                const std::string& name);

  Dispatch& application_;
  std::filesystem::path organiser_;
  TemplateUpdatePorts& ports_;
};

}  // namespace quel
