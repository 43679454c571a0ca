#include "app/automation/automation_service.h"

#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdio>

#include "app/shell/brenmo_module.h"
#include "automation/application/ccom_application.h"
#include "automation/automation_host.h"
#include "core/application_context.h"
#include "exchange/msproject/database/mpd/mpd_writer.h"
#include "exchange/msproject/facade/msp_application.h"
#include "exchange/openplan/openplan_database_location.h"
#include "platform/automation/ipc/create_object.h"
#include "document/brenmo_doc.h"

namespace quel {

namespace {

std::string IndependentProgId(const std::string& versioned) { return versioned.substr(0, versioned.rfind('.')); }

}  // namespace

AutomationService::AutomationService(AutomationHost& host, CBrenmoModule& module, QObject* eventContext)
    : host_(host),
      module_(module),
      eventContext_(eventContext),
      openPlan_([this] {
        return openplan::OpenPlanDatabaseFile(host_.Context().GetProfile(), host_.Context().m_strProgramFolder);
      }),
      server_([this](const std::string& progId, Ref<Dispatch>& object) {
        return registry_.CreateInProcess(progId, object);
      }) {
  const CoClassInfo& application = ApplicationClassInfo();
  registry_.LoadText("class\t" + application.clsid + "\t" + application.description + "\nprogid\t" +
                         application.progId + "\t" + application.clsid + "\nprogid\t" +
                         IndependentProgId(application.progId) + "\t" + application.clsid + "\t" +
                         application.progId + "\n",
                     "program");
  // Microsoft Project is the stand-in over Project XML files, run inside
  // this program.
  // Older versions it stands for save database copies of their projects.
  RegisterMSProjectClass(registry_, WriteMspProjectDatabase);
  openPlan_.Register(registry_);
  // The modules installed with the program, then the user's own entries,
  // which win for a name both give.
  registry_.LoadFolder(host_.Context().m_strProgramFolder / "Modules");
  registry_.LoadFolder(UserRegistrationFolder());
  registry_.RegisterRunningFactory(application.clsid, [this] { return Ref<Dispatch>(CCOMApplication::Create(host_)); });
  for (const std::string& problem : registry_.Problems()) std::fprintf(stderr, "%s\n", problem.c_str());
  server_.SetLog([](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
  server_.SetClientsChanged([this] { FollowConnections(); });
  // Modules and the program's own code create through this registry, so
  // they get the live objects.
  SetProcessClassRegistry(&registry_);
}

AutomationService::~AutomationService() {
  SetProcessClassRegistry(nullptr);
  for (auto& [fd, watcher] : watchers_) delete watcher;
  watchers_.clear();
  server_.SetClientsChanged({});
  server_.CloseAll();
  // The plans outlive the host port their Plan objects were made on: their
  // links (and with them the objects bound to them) go now.
  for (CBrenmoDoc* plan : host_.OpenPlanDocuments()) plan->SetAutomationLink(nullptr);
}

void AutomationService::AddConnection(FileDescriptor connection) { server_.AddConnection(std::move(connection)); }

void AutomationService::FollowConnections() {
  const std::vector<int> open = server_.Descriptors();
  for (auto it = watchers_.begin(); it != watchers_.end();) {
    if (std::find(open.begin(), open.end(), it->first) == open.end()) {
      // It may be the watcher whose signal is running now.
      it->second->setEnabled(false);
      it->second->deleteLater();
      it = watchers_.erase(it);
    } else {
      ++it;
    }
  }
  for (int fd : open) {
    if (watchers_.count(fd)) continue;
    auto* watcher = new QSocketNotifier(fd, QSocketNotifier::Read, eventContext_);
    QObject::connect(watcher, &QSocketNotifier::activated, eventContext_, [this, fd] { server_.ServeReadable(fd); });
    watchers_[fd] = watcher;
  }
  // A connection that holds objects is a client of the module.
  const std::size_t clients = server_.ClientCount();
  while (countedClients_ < clients) {
    module_.AddClient();
    ++countedClients_;
  }
  while (countedClients_ > clients) {
    --countedClients_;
    module_.ReleaseClient();
  }
}

bool WriteProgramRegistration(const std::filesystem::path& program, const std::filesystem::path& endpoint) {
  const CoClassInfo& application = ApplicationClassInfo();
  ClassEntry entry;
  entry.classId = application.clsid;
  entry.description = application.description;
  entry.executable = program;
  entry.endpoint = endpoint;
  entry.arguments = {"-Automation"};
  return WriteRegistrationFile(
      UserRegistrationFolder() / "Quellarion8.registration",
      FormatLocalServerRegistration(entry, application.progId, IndependentProgId(application.progId)));
}

}  // namespace quel
