#pragma once
// VantryJLink, the bridge's one class: the members of IVantryJLink over the
// enterprise database (exchange/enterprise/access). The dispatch stubs
// generated from VantryIntegration.idl call these typed members; failures
// are reported with the bridge's numbers 7001-7004 and "Error - " texts.
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/vantry_bridge/writeback/pending_objects.h"
#include "companions/vantry_bridge/writeback/write_values.h"
#include "exchange/enterprise/access/sql_connection.h"
#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/user_field_types.h"
#include "exchange/enterprise/session/bootstrap_file.h"
#include "vantry_integration_stubs.h"

namespace quel {
namespace writeback {
class WriteTransaction;
}

// The bridge's error numbers (result code 0x80040000 + number).
inline constexpr int kBridgeErrorNoVm = 7001;
inline constexpr int kBridgeErrorNoSystem = 7002;
inline constexpr int kBridgeErrorNotFound = 7003;
inline constexpr int kBridgeErrorFailed = 7004;

class CVantryJLink : public IVantryJLinkStub {
 public:
  CVantryJLink();
  ~CVantryJLink() override;
  CVantryJLink(const CVantryJLink&) = delete;
  CVantryJLink& operator=(const CVantryJLink&) = delete;

  // Live objects of the process: the server ends a second after this falls
  // to zero.
  static int LiveObjects() { return liveObjects_.load(); }
  // The client's connection went without releasing the object: what it
  // wrote is rolled back.
  void ClientConnectionLost() override;
  // A connection-point container without connection points: the event
  // interface has no members, so Events() stays null.

  // "Error - " + message, with the class's ProgID as source; the code.
  static HRESULT ReportBridgeError(std::string_view message, int number);

  HRESULT Connect(const std::string& bstrDBId, const std::string& bstrUser, const std::string& bstrPassword, std::int16_t Remote, const std::string& bstrURL, std::int32_t iBatchSize, std::int16_t* result) override;
  HRESULT Disconnect() override;
  HRESULT GetEPS(const std::string& bstrFile, const std::string& bstrWhereClause, std::string* result) override;
  HRESULT GetProjectList(const std::string& bstrFile, const std::string& bstrWhereClause, std::string* result) override;
  HRESULT GetProject(const std::string& bstrProjectId, const std::string& bstrFile, std::string* result) override;
  HRESULT GetActivityCodeTypes(const std::string& bstrFile, const std::string& bstrWhereClause, std::string* result) override;
  HRESULT GetCalendars(const std::string& bstrFile, const std::string& bstrWhereClause, std::string* result) override;
  HRESULT GetResources(const std::string& bstrFile, std::string* result) override;
  HRESULT GetResourceAssignments(const std::string& bstrProjectId, const std::string& bstrFile, std::string* result) override;
  HRESULT GetActivities(const std::string& bstrProjectId, Variant* pAdditionalFields, const std::string& bstrFile, std::string* result) override;
  HRESULT GetRelationships(const std::string& bstrProjectId, const std::string& bstrFile, std::string* result) override;
  HRESULT GetActivityCodes(const std::string& bstrActCodeType, const std::string& bstrFile, std::string* result) override;
  HRESULT SetActivityValue(const std::string& bstrActivityId, const std::string& bstrFieldName, const std::string& bstrValue, std::int32_t eType, std::int32_t* result) override;
  HRESULT GetFirstDBInstance(const std::string& bstrURL, std::string* pbstrDBName, std::string* result) override;
  HRESULT GetNextDBInstance(std::string* pbstrDBName, std::string* result) override;
  HRESULT GetRMIURL(std::int32_t iMode, const std::string& bstrServer, std::int32_t iPort, std::string* result) override;
  HRESULT UpdateActivities() override;
  HRESULT GetWBS(const std::string& bstrProjectId, const std::string& bstrFile, std::string* result) override;
  HRESULT SetProjectValue(const std::string& bstrProjectId, const std::string& bstrFieldName, const std::string& bstrValue, std::int32_t eType, std::int32_t* result) override;
  HRESULT UpdateProject() override;
  HRESULT GetRMIHTTPURL(std::int32_t iMode, const std::string& bstrServer, std::int32_t iRMIPort, std::int32_t iHTTPPort, std::string* result) override;
  HRESULT GetVersionNumber(std::int32_t eVersionType, std::string* result) override;
  HRESULT GetFirstUDFType(std::int32_t eBelongsTo, std::string* pbstrObjectId, std::string* pbstrDataType, std::string* pbstrTitle, std::string* pbstrFieldName, std::int32_t* result) override;
  HRESULT GetNextUDFType(std::string* pbstrObjectId, std::string* pbstrDataType, std::string* pbstrTitle, std::string* pbstrFieldName, std::int32_t* result) override;
  HRESULT SetActivityUDFValue(const std::string& bstrActivityId, const std::string& bstrObjectId, const std::string& bstrValue, std::int32_t eType, std::int32_t nUpdateBatchSize, std::int32_t* result) override;
  HRESULT SetProjectUDFValue(const std::string& bstrProjectId, const std::string& bstrObjectId, const std::string& bstrValue, std::int32_t eType, std::int32_t* result) override;
  HRESULT GetHoursPerDay(double* result) override;
  HRESULT BrowseTopLevelEPS(const std::string& bstrEPSFile, const std::string& bstrProjFile, std::int16_t* result) override;
  HRESULT GetOutOfSequenceScheduleType(const std::string& bstrProjId, std::int32_t* result) override;
  HRESULT GetRelationshipLagCalendar(const std::string& bstrProjId, std::int32_t* result) override;
  HRESULT GetStartToStartLagCalculationType(const std::string& bstrProjId, std::int16_t* result) override;
  HRESULT GetCriticalActivityPathType(const std::string& bstrProjId, std::int32_t* result) override;
  HRESULT GetCriticalActivityFloatThreshold(const std::string& bstrProjId, double* result) override;
  HRESULT get_RegistryProfile(std::string* result) override;
  HRESULT put_RegistryProfile(const std::string& Value) override;
  HRESULT put_LogFile(const std::string& Value) override;
  HRESULT GetProjectRisks(const std::string& bstrProjectId, const std::string& bstrFile, std::string* result) override;
  HRESULT UpdateActivitiesBatch() override;
  HRESULT GetCodeValueObjectIdFieldName(const std::string& bstrACTId, std::string* result) override;
  HRESULT GetCodeValueFieldName(const std::string& bstrACTId, std::string* result) override;
  HRESULT ExportACTs(const std::string& bstrFile, Variant* pObjectIds, std::int16_t bEPS, std::int16_t bGlobalACTs, std::int16_t bACTsOfParents, std::int16_t* result) override;
  HRESULT GetActivityCodeAssignments(const std::string& bstrProjectId, const std::string& bstrFile, const std::string& bstrWhereClause, std::string* result) override;
  HRESULT GetUDFValues(const std::string& bstrFile, const std::string& bstrWhereClause) override;
  HRESULT GetResourceRate(const std::string& bstrResId, double* result) override;
  HRESULT CreateDocument(const std::string& bstrObjectId, const std::string& bstrTitle, const std::string& bstrPrivateLocation, std::int32_t* result) override;
  HRESULT GetRoles(const std::string& bstrFile, std::string* result) override;
  HRESULT GetPortfolio(const std::string& bstrFile, const std::string& bstrWhereClause, std::string* result) override;
  HRESULT GetActivitiesViaArray(Variant* pObjectIds, const std::string& bstrFile, std::int16_t* result) override;
  HRESULT GetUseCalendarTimePeriods(std::int32_t* result) override;
  HRESULT GetHoursPerWeek(double* result) override;

 private:
  // Starts the database access once: reads the settings (logging them),
  // opens the error and output files. Then (every time) reads the bootstrap
  // file's database list. False, with the reason in `startFailure_`.
  bool StartJavaVM();
  // Reads the bootstrap file's databases and version; false, with the
  // reason in `startFailure_`, when it cannot be read. A file that is still
  // the one last read (same file, size and change times) is not read again.
  bool ReadInstallation(const std::filesystem::path& bootstrap);
  // 7001 with the start's reason; 7003 for an installation without the
  // interface (a bootstrap file of another kind).
  HRESULT ReportStartFailure();
  // The failure just raised by the access (empty when none), then forgotten.
  std::string TakeJavaExceptionText();
  // Records an access failure: kept for TakeJavaExceptionText and written to
  // the error file.
  void NoteAccessFailure(const std::string& text);
  // Appends the text to the log file (when one is set); never fails.
  void WriteLog(const std::string& text);
  void CloseFiles();
  // 7003 when no session is open.
  HRESULT RequireSession();
  HRESULT RunExport(std::string_view exportMethod, std::vector<enterprise::ExportPart> parts,
                    const std::string& file);
  // The fields the session's interface version asks of an export (every
  // mapped field where it has no list).
  std::vector<std::string> FieldsOf(std::string_view exportMethod, const std::vector<std::string>& additional = {}) const;
  // One global preference over the session: 7003 without one, 7004 when the
  // database's preferences cannot be read; the output untouched on failure.
  template <typename Value, typename Take>
  HRESULT QueryGlobalPreference(std::string_view method, Value* result, Take take);
  void HandOutUdfType(std::size_t index, std::string* objectId, std::string* dataType, std::string* title,
                      std::string* fieldName) const;

  // Write-back: the checks every write makes first (a session, no earlier
  // failure), the sends into the session's transaction, and its end.
  HRESULT RequireWritableSession();
  HRESULT SendActivityBatch();
  HRESULT SendPending(const std::vector<writeback::PendingObject>& objects, bool activities);
  // Rolls the session's writes back after a failed database step; 7004
  // "Update Failed: " with the cause.
  HRESULT FailWrites(const std::string& cause);
  // Ends the session's writes: commits (true) or rolls back; a failed commit
  // rolls back and answers 7004 "Update Failed: ".
  HRESULT EndWrites(bool commit);
  const writeback::UdfCatalogue& UdfCatalogue();

  static std::atomic<int> liveObjects_;
  std::string m_strRegistryProfile;
  std::string m_strSettingsKey;
  std::string m_strLogFile;
  std::vector<std::string> m_arrDBIds;
  std::vector<std::string> m_arrDBNames;
  int m_nDBCount = 0;
  int m_nDBCursor = 0;
  // The database access: started once, with its settings' cache bound.
  bool accessStarted_ = false;
  std::string startFailure_;
  long long cacheKiB_ = 0;
  std::vector<enterprise::DatabaseEntry> databases_;
  bool interfaceMissing_ = false;
  // The interface version the installation stands for (its bootstrap
  // file's "version"); none: the oldest interface.
  std::optional<std::string> installedVersion_;
  // The version of the login session, recorded by Connect.
  std::string apiVersion_;
  std::filesystem::path settingsBootstrap_;
  // What identifies the bootstrap file's version last read well.
  struct FileStamp {
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified = 0, changed = 0;
    bool operator==(const FileStamp&) const = default;
  };
  static std::optional<FileStamp> StampOf(const std::filesystem::path& file);
  std::filesystem::path readBootstrap_;
  std::optional<FileStamp> readStamp_;
  std::string m_strStdErrFile;
  std::string m_strStdOutFile;
  std::FILE* stdErr_ = nullptr;
  std::FILE* stdOut_ = nullptr;
  std::FILE* m_fileLog = nullptr;
  std::string pendingFailure_;
  int batchSize_ = 1024;
  // The user field type catalogue of the last listing and the walk's place.
  std::vector<enterprise::UserFieldType> udfTypes_;
  std::size_t udfCursor_ = 0;
  // The login session: the open database, null until Connect.
  std::unique_ptr<enterprise::SqlConnection> session_;
  // How long a write waits for another writer ("JavaAPIConnectionTimeout").
  int writeTimeoutMs_ = 900000;
  // The write-back state of the session: activities of SetActivityUDFValue
  // collected for the next send, those of SetActivityValue until
  // UpdateActivities, the project of the last project value call, the
  // session's transaction (declared after the session: it goes first), and
  // whether an earlier failure rolled the session's writes back.
  writeback::ObjectBatch activityBatch_;
  writeback::ObjectBatch pendingActivities_;
  std::optional<writeback::PendingObject> currentProject_;
  writeback::UdfCatalogue udfCatalogue_;
  std::unique_ptr<writeback::WriteTransaction> transaction_;
  bool writesRolledBack_ = false;
};

}  // namespace quel
