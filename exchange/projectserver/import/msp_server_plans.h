#pragma once
// What a plan read from Project Server keeps: the task and project
// mappings of the write-back (saved with the plan), and, for a project
// checked out, the broker and the server database's connection text for as
// long as the program runs (never saved: the connection text holds the
// database's password).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "exchange/framework/import_host.h"
#include "exchange/projectserver/import/msp_broker_calls.h"

namespace quel {

class CBrenmoDoc;
class ClassRegistry;
class IProgressWindow;

// The mappings of the write-back ("0": none yet).
std::string GetMspServerTaskMappings(CBrenmoDoc& plan);
void SetMspServerTaskMappings(CBrenmoDoc& plan, const std::string& mappings);
std::string GetMspServerProjectMappings(CBrenmoDoc& plan);
void SetMspServerProjectMappings(CBrenmoDoc& plan, const std::string& mappings);

// The brokers of the plans checked out in this run.
class MspServerSessions {
 public:
  struct Session {
    MspBrokerCalls broker;
    std::string connection;
  };
  void Keep(CBrenmoDoc& plan, MspBrokerCalls broker, std::string connection);
  // Null when the plan holds no broker (read-only, or opened from its file).
  const Session* Find(CBrenmoDoc& plan) const;
  void Drop(CBrenmoDoc& plan);

 private:
  // By a key the plan keeps, so a later plan at the same address never
  // finds another's broker.
  std::map<std::string, Session> sessions_;
};

// What the server import needs of the program around it.
struct MspServerImportServices {
  const ClassRegistry* registry = nullptr;
  // Where the broker's module library is looked for.
  std::filesystem::path modulesFolder;
  MspServerSessions* sessions = nullptr;
  std::function<std::unique_ptr<IProgressWindow>()> makeProgressWindow;
  // The presets of the file import that "Open from File..." starts.
  ImportOptions fileImport;
};

}  // namespace quel
