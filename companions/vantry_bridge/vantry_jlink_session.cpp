// The session members of VantryJLink: the start of the database access from
// the connection settings, the database list, login and logout, and the
// access's error, output and log files.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "companions/vantry_bridge/access_settings.h"
#include "companions/vantry_bridge/vantry_jlink.h"
#include "exchange/enterprise/session/database_login.h"
#include "exchange/enterprise/session/interface_version.h"

namespace quel {
namespace {

constexpr std::string_view kStartFailedText = "Failed to start the enterprise database access.";

std::FILE* OpenFresh(const std::filesystem::path& file) {
  if (file.empty()) return nullptr;
  std::error_code error;
  std::filesystem::remove(file, error);
  return std::fopen(file.c_str(), "w");
}

}  // namespace

bool CVantryJLink::StartJavaVM() {
  if (!accessStarted_) {
    const std::string key = m_strSettingsKey.empty() ? AccessSettingsKey({}) : m_strSettingsKey;
    WriteLog("Starting the enterprise database access...\r\n");
    WriteLog("\tSettings being used from HKEY_CURRENT_USER\\" + key + " are\r\n");
    const AccessSettings settings = ReadAccessSettings(key);
    if (!settings.keyFound) WriteLog("Failed to open the registry path: " + key + "\r\n");
    WriteLog("\tIntegrationApplicationLocation = " + settings.applicationLocation + "\r\n");
    WriteLog("\tIntegrationJarFiles = " + settings.jarFiles + "\r\n");
    WriteLog("\tIntegrationJRELocation = " + settings.jreLocation + "\r\n");
    WriteLog("\tIntegrationBootstrapFile = " + settings.bootstrapFile + "\r\n");
    WriteLog("\tJVMHeapSize = " + settings.heapSize + "\r\n");
    const std::filesystem::path bootstrap = BootstrapFileOf(settings);
    if (!ReadInstallation(bootstrap)) return false;
    cacheKiB_ = CacheKiBOfHeapSize(settings.heapSize);
    writeTimeoutMs_ = WriteTimeoutMilliseconds(settings.connectionTimeout);
    const std::filesystem::path folder = AccessLogFolder();
    if (!folder.empty()) {
      m_strStdErrFile = (folder / (settings.stdErrFile.empty() ? "QuellarionVantryStderr.txt"
                                                               : std::filesystem::path(settings.stdErrFile).filename()))
                            .string();
      m_strStdOutFile = (folder / (settings.stdOutFile.empty() ? "QuellarionVantryStdout.txt"
                                                               : std::filesystem::path(settings.stdOutFile).filename()))
                            .string();
      stdErr_ = OpenFresh(m_strStdErrFile);
      stdOut_ = OpenFresh(m_strStdOutFile);
    }
    settingsBootstrap_ = bootstrap;
    accessStarted_ = true;
    startFailure_.clear();
    WriteLog("Enterprise database access started...\r\n");
    return true;
  }
  // Started: the list is read again, so a database added since is offered.
  return ReadInstallation(settingsBootstrap_);
}

std::optional<CVantryJLink::FileStamp> CVantryJLink::StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return std::nullopt;
  const auto nanoseconds = [](const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
  };
  return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                   static_cast<std::uint64_t>(status.st_size), nanoseconds(status.st_mtim),
                   nanoseconds(status.st_ctim)};
}

bool CVantryJLink::ReadInstallation(const std::filesystem::path& bootstrap) {
  interfaceMissing_ = false;
  // Nearly every call reads the list again, so that a database added since
  // is offered; a file unchanged since its last good read gives the same.
  // The stamp is taken before the read: a change made while it reads is
  // read on the next call.
  const std::optional<FileStamp> stamp = StampOf(bootstrap);
  if (stamp && readStamp_ && *stamp == *readStamp_ && bootstrap == readBootstrap_) return true;
  readStamp_.reset();
  try {
    enterprise::BootstrapContents contents = enterprise::ReadBootstrapFile(bootstrap);
    databases_ = std::move(contents.databases);
    installedVersion_ = std::move(contents.version);
    readStamp_ = stamp;
    readBootstrap_ = bootstrap;
    return true;
  } catch (const enterprise::BootstrapError& error) {
    interfaceMissing_ = dynamic_cast<const enterprise::BootstrapRootMissing*>(&error) != nullptr;
    startFailure_ = error.what();
    WriteLog(startFailure_ + "\r\n");
    return false;
  }
}

HRESULT CVantryJLink::ReportStartFailure() {
  // A file of another kind is an installation without the interface, as a
  // class path without the interface's classes is.
  if (interfaceMissing_)
    return ReportBridgeError("Failed to find class com/varendel/integration/client/RMIURL.", kBridgeErrorNotFound);
  std::string text(kStartFailedText);
  text.append("\r\n\r\n").append(startFailure_);
  return ReportBridgeError(text, kBridgeErrorNoVm);
}

std::string CVantryJLink::TakeJavaExceptionText() { return std::exchange(pendingFailure_, std::string()); }

void CVantryJLink::NoteAccessFailure(const std::string& text) {
  pendingFailure_ = text;
  if (stdErr_ != nullptr) {
    std::fprintf(stdErr_, "%s\n", text.c_str());
    std::fflush(stdErr_);
  }
}

void CVantryJLink::WriteLog(const std::string& text) {
  if (m_strLogFile.empty()) return;
  if (m_fileLog == nullptr) m_fileLog = std::fopen(m_strLogFile.c_str(), "a");
  if (m_fileLog == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), m_fileLog);
  std::fflush(m_fileLog);
}

void CVantryJLink::CloseFiles() {
  for (std::FILE** file : {&stdErr_, &stdOut_, &m_fileLog}) {
    if (*file != nullptr) std::fclose(*file);
    *file = nullptr;
  }
}

HRESULT CVantryJLink::RequireSession() {
  if (session_) return S_OK;
  return ReportBridgeError("No session is currently active.", kBridgeErrorNotFound);
}

HRESULT CVantryJLink::GetFirstDBInstance(const std::string&, std::string* pbstrDBName, std::string* result) {
  if (!StartJavaVM()) return ReportStartFailure();
  m_nDBCount = static_cast<int>(databases_.size());
  m_arrDBIds.assign(databases_.size(), {});
  m_arrDBNames.assign(databases_.size(), {});
  for (std::size_t i = 0; i < databases_.size(); ++i) {
    m_arrDBIds[i] = databases_[i].id;
    m_arrDBNames[i] = databases_[i].name;
    *pbstrDBName = databases_[i].name;
    *result = databases_[i].id;
  }
  m_nDBCursor = 0;
  return S_OK;
}

HRESULT CVantryJLink::GetNextDBInstance(std::string* pbstrDBName, std::string* result) {
  pbstrDBName->clear();
  result->clear();
  if (m_nDBCursor + 1 < m_nDBCount) {
    *pbstrDBName = m_arrDBNames[static_cast<std::size_t>(m_nDBCursor)];
    *result = m_arrDBIds[static_cast<std::size_t>(m_nDBCursor)];
    ++m_nDBCursor;
  }
  return S_OK;
}

HRESULT CVantryJLink::Connect(const std::string& bstrDBId, const std::string& bstrUser,
                              const std::string& bstrPassword, std::int16_t Remote, const std::string&,
                              std::int32_t iBatchSize, std::int16_t*) {
  if (!StartJavaVM()) return ReportStartFailure();
  // Remote mode reaches a database server, local mode a database file.
  const bool remote = Remote != 0;
  const enterprise::SqlEngine engine = remote ? enterprise::SqlEngine::kPostgreSql : enterprise::SqlEngine::kSqlite;
  const auto ofMode = [&](const enterprise::DatabaseEntry& entry) { return entry.engine == engine; };
  if (std::none_of(databases_.begin(), databases_.end(), ofMode))
    return ReportBridgeError(remote ? "Remote Mode has been requested but is not available."
                                    : "Local Mode has been requested but is not available.",
                             kBridgeErrorFailed);
  const auto entry = std::find_if(databases_.begin(), databases_.end(), [&](const enterprise::DatabaseEntry& e) {
    return ofMode(e) && e.id == bstrDBId;
  });
  std::unique_ptr<enterprise::SqlConnection> connection;
  try {
    if (entry == databases_.end())
      throw enterprise::LoginError("No database of this mode has the id \"" + bstrDBId + "\".");
    connection = enterprise::LoginToDatabase(*entry, bstrUser, bstrPassword, {.cacheKiB = cacheKiB_});
  } catch (const enterprise::LoginError& error) {
    NoteAccessFailure(error.what());
    WriteLog("Login to database " + bstrDBId + " as " + bstrUser + " failed\r\n");
    return ReportBridgeError("Login Failed.\r\n\r\n" + TakeJavaExceptionText(), kBridgeErrorFailed);
  }
  batchSize_ = std::clamp(iBatchSize, 128, 1024);
  apiVersion_ = installedVersion_.value_or(std::string(enterprise::kOldestInterfaceVersion));
  std::FILE* statements = stdOut_;
  connection->SetStatementLog([statements](std::string_view sql) {
    if (statements == nullptr) return;
    std::fwrite(sql.data(), 1, sql.size(), statements);
    std::fputc('\n', statements);
  });
  // A session still open ends as Disconnect would end it.
  if (session_) EndWrites(true);
  session_ = std::move(connection);
  WriteLog("Logged in to database " + bstrDBId + " as " + bstrUser + ", batch size " + std::to_string(batchSize_) +
           "\r\n");
  return S_OK;
}

HRESULT CVantryJLink::Disconnect() {
  // Ending a session needs no access start: without one there is none.
  if (!session_) return ReportBridgeError("No session is currently active.", kBridgeErrorNotFound);
  // The session's writes are committed; a failed commit leaves the database
  // as it was and is this call's answer, and the session ends either way.
  const HRESULT written = EndWrites(true);
  session_.reset();
  WriteLog("Logged out\r\n");
  if (stdErr_ != nullptr) std::fclose(stdErr_);
  if (stdOut_ != nullptr) std::fclose(stdOut_);
  stdErr_ = stdOut_ = nullptr;
  if (m_fileLog != nullptr) std::fclose(m_fileLog);
  m_fileLog = nullptr;
  return written;
}

}  // namespace quel
