// The connection wizard without its window: the settings record in a real
// profile file, the initialisation-file copy of each connection, the class
// path, the page flow with its checks over installations made like
// `vantry-db install`, and the small file utilities.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "companions/vantry_wizard/connection_settings.h"
#include "companions/vantry_wizard/tool_box.h"
#include "companions/vantry_wizard/wizard_steps.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel::vantrywizard {
namespace {

// Steps through the wizard's pages in code and follows a connection through the places that hold
// it: the page controls, the clsRegistry record, the profile and the [Varendel] section of the
// initialisation file. The record is read from the profile when built and presets the controls, so
// stored values must be written before the record and the flow are made. A successful Next copies
// the page's controls into the record, and SaveConnection writes the record out to both files. The
// folder checks, the class path and the file helpers are also called directly, on temporary
// folders.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keeps the profile, the initialisation file and the installations under one temporary folder, so
// a test starts with no stored settings.
class ConnectionWizardTest : public ::testing::Test {
 protected:
  // An installation as `vantry-db install --configure` leaves it.
  std::filesystem::path Installation() {
    // InstallVantry gives the path of the database file; the installation is the folder around it,
    // with lib and clientlib inside.
    const std::filesystem::path database = enterprise::InstallVantry(dir_.path() / "vantry");
    enterprise::ConfigureInstallation(database, "configured");
    return database.parent_path();
  }
  // Runs Next from the first page through the given pages' controls.
  void NextUntil(WizardFlow& flow, int page) {
    // The wanted page must lie on the route the controls select, so choices for the pages passed
    // on the way have to be set beforehand. A refusal ends this helper but not the calling test,
    // which goes on with its next line.
    while (flow.Page() != page) {
      const std::optional<std::string> refused = flow.Next();
      // The refusal text is read just when the assertion fails, which is when the optional holds
      // one.
      ASSERT_FALSE(refused) << "page " << flow.Page() << ": " << *refused;
    }
  }

  // The order of these members matters: the folder comes first because the others take their paths
  // from it, and the variable must be set before the profile is built, so that the profile lands
  // in the temporary folder.
  TempDir dir_;
  ScopedEnvironmentVariable config_{"XDG_CONFIG_HOME", (dir_.path() / "config").c_str()};
  Profile profile_{std::string(kDefaultProfileCompany), "wizardtest"};
  std::filesystem::path program_ = dir_.path() / "program";
  std::filesystem::path ini_ = dir_.path() / "config" / "quellarion.ini";
};

TEST_F(ConnectionWizardTest, AFirstRunPresetsTheDefaultsAndFinishWritesAllTwentyValues) {
  // The profile is still empty here, so the values checked below are the wizard's own defaults.
  clsRegistry record(profile_);
  WizardFlow flow(record, program_);
  EXPECT_EQ(flow.controls.version, VantryVersion::kVersion6);
  NextUntil(flow, kVersion5MethodPage);
  EXPECT_FALSE(flow.controls.v5Api) << "Native Connection (recommended)";
  NextUntil(flow, kDefaultsPage);
  EXPECT_EQ(flow.controls.batchSize, "1024");
  EXPECT_EQ(flow.controls.timeout, "900");
  NextUntil(flow, kFinishedPage);
  EXPECT_TRUE(flow.FinishEnabled());
  // A returned text is the reason for failure; an empty result means that both files were written.
  ASSERT_FALSE(flow.SaveConnection(ini_));
  EXPECT_EQ(profile_.ListKeys("Varendel").size(), 20u);
  EXPECT_EQ(profile_.GetProfileString("Varendel", "ConnectionMethod", ""), "Native");
  EXPECT_EQ(profile_.GetProfileString("Varendel", "WizVantryVersionNum", ""), "6");
  EXPECT_EQ(profile_.GetProfileInt("Varendel", "JavaAPIBatchSize", 0), 1024);
  EXPECT_EQ(profile_.GetProfileString("Varendel", "ODBC_SDK", ""), "VarendelSDK") << "untouched, with its default";
  // A native connection copies four keys to the initialisation file, against twenty in the
  // profile, with CR LF line ends.
  EXPECT_EQ(ReadFile(ini_), "[Varendel]\r\nAllUsers=FALSE\r\nConnectionMethod=Native\r\nJavaAPIBatchSize=1024\r\n"
                            "JavaAPIConnectionTimeout=900\r\n");
}

TEST_F(ConnectionWizardTest, IntegersReadBackWithThreeDigitsAndAWrongTypeReadsAsItsDefault) {
  // Numbers are padded to three digits, not cut to them: 60 reads as 060 and 1024 stays as it is.
  profile_.WriteProfileInt("Varendel", "JavaAPIConnectionTimeout", 60);
  profile_.WriteProfileInt("Varendel", "JavaAPIBatchSize", 1024);
  // A number stored where a text belongs, and below a text where a number belongs; each reads as
  // that setting's default, empty and 1.
  profile_.WriteProfileInt("Varendel", "JavaServerName", 7);
  profile_.WriteProfileString("Varendel", "AutoSyncUserFields", "yes");
  const clsRegistry record(profile_);
  EXPECT_EQ(record.g_JavaAPIConnectionTimeout, "060");
  EXPECT_EQ(record.g_JavaAPIBatchSize, "1024");
  EXPECT_EQ(record.g_JavaServerName, "");
  EXPECT_EQ(record.g_AutoSyncUserFields, "1");
}

TEST_F(ConnectionWizardTest, TheVersionPageLeadsByVersionAndPresetsAStoredHiddenOne) {
  const struct {
    VantryVersion version;
    int next;
  } cases[] = {{VantryVersion::kVersion5, kVersion5MethodPage},
               {VantryVersion::kVersion6, kVersion5MethodPage},
               {VantryVersion::kJobsmith, kJobsmithPage}};
  // A new record and flow for each version, so no page history or control carries over from the
  // case before.
  for (const auto& c : cases) {
    clsRegistry record(profile_);
    WizardFlow flow(record, program_);
    NextUntil(flow, kVersionPage);
    // Changed while the version page is showing, because the Next that leaves it picks the
    // following page from this control.
    flow.controls.version = c.version;
    ASSERT_FALSE(flow.Next());
    EXPECT_EQ(flow.Page(), c.next);
  }
  // Versions 3 and 4 are reached through the stored number alone: the test leaves the control as
  // the record preset it, and Next must still lead to that version's page.
  for (const auto& [stored, next] : {std::pair{"3", kVersion3MethodPage}, std::pair{"4", kVersion4MethodPage}}) {
    profile_.WriteProfileString("Varendel", "WizVantryVersionNum", stored);
    profile_.WriteProfileString("Varendel", "IntegrationBootStrapFile", "VantryIntegration.xml");
    clsRegistry record(profile_);
    WizardFlow flow(record, program_);
    NextUntil(flow, kVersionPage);
    ASSERT_FALSE(flow.Next());
    EXPECT_EQ(flow.Page(), next) << stored;
  }
}

TEST_F(ConnectionWizardTest, TheRemotePageNamesWhatIsMissingAndWantsANumericPort) {
  clsRegistry record(profile_);
  WizardFlow flow(record, program_);
  // Selects the API route on the version 5 method page; with the default, native, the flow would
  // pass the API pages by.
  flow.controls.v5Api = true;
  NextUntil(flow, kApiModePage);
  flow.controls.remote = true;
  NextUntil(flow, kApiRemotePage);
  // Emptied by hand so that the check does not depend on what was preset. All missing fields are
  // named in one message, and the page stays.
  flow.controls.server.clear();
  flow.controls.rmiPort.clear();
  EXPECT_EQ(flow.Next(), "The following fields need to be filled in:\r\rServer\rRMI-port");
  flow.controls.server = "db1";
  // The port is filled in now, so the check for missing fields passes and the one for digits is
  // reached; a single letter is enough to refuse it.
  flow.controls.rmiPort = "12a";
  EXPECT_EQ(flow.Next(), "RMI-Port has to be entered as a number");
  flow.controls.rmiPort = "5432";
  // Choosing HTTPS enables the HTTP port and makes it required. Going back to Standard drops that
  // demand, and the next refusal is then about the folder, which is checked after the fields.
  flow.ChooseTransport("HTTPS");
  EXPECT_TRUE(flow.controls.httpPortEnabled);
  EXPECT_EQ(flow.Next(), "The following fields need to be filled in:\r\rHTTP(S) Port") << "required for HTTP(S) only";
  flow.ChooseTransport("Standard");
  EXPECT_EQ(flow.Next(), "There is a problem with the API or Delta Prospector / Timeline Assessor location "
                         "selected:\r\n\r\nNo path was entered.");
  const std::filesystem::path installation = Installation();
  flow.controls.apiRemote = installation.string();
  // Assigned directly instead of through ChooseTransport, to bring in a name that the wizard does
  // not know.
  flow.controls.transport = "Fast";
  ASSERT_FALSE(flow.Next());
  EXPECT_EQ(record.g_JavaAPIMode, "1") << "an unknown transport leaves the mode";
  EXPECT_EQ(record.g_JavaServerName, "db1");
  // A remote connection lists the program's integration jar for version 6 and then the
  // installation's client library, joined by a semicolon.
  EXPECT_EQ(record.g_IntegrationJarFiles, (program_ / "vantryIntegrationV6.jar").string() + ";" +
                                              (installation / "clientlib" / "VantryClient.info").string());
}

TEST_F(ConnectionWizardTest, ALocalInstallationNeedsItsServerLibraryAndBootstrapFile) {
  const std::filesystem::path installation = Installation();
  // The last argument says whether the connection is remote. A local one needs the server library
  // and the bootstrap file, and the finished installation has both.
  EXPECT_FALSE(CheckApiFolder(installation.string(), kIntegrationBootstrapFile, false));
  std::filesystem::remove(installation / "lib" / "VantryServer.info");
  EXPECT_EQ(CheckApiFolder(installation.string(), kIntegrationBootstrapFile, false),
            "There is a problem with the API or Delta Prospector / Timeline Assessor location selected:\r\n\r\n"
            "No '/lib/VantryServer.info' file was found.  This file is required for this connection type.");
  // The server library is already gone at this point, so passing shows that remote use does not
  // ask for it. Removing the client library then makes the same call fail.
  EXPECT_FALSE(CheckApiFolder(installation.string(), {}, true)) << "remote looks for the client library";
  std::filesystem::remove(installation / "clientlib" / "VantryClient.info");
  EXPECT_TRUE(CheckApiFolder(installation.string(), {}, true));
  // An empty runtime path is accepted, but a path that is given must exist.
  EXPECT_FALSE(CheckJreFolder("")) << "no Java runtime is needed";
  EXPECT_TRUE(CheckJreFolder((dir_.path() / "gone").string()));
  // A missing first source adds a reason to the message; a missing second one gives the heading
  // alone.
  EXPECT_EQ(CheckOdbcSources("", "x"), "There is a problem with the ODBC location\r\n\r\nNo path was entered.");
  EXPECT_EQ(CheckOdbcSources("DSN=a", ""), "There is a problem with the ODBC location");
}

TEST_F(ConnectionWizardTest, TheClassPathTakesTheLibFoldersJarFilesCaseSensitively) {
  const std::filesystem::path folder = dir_.path() / "F";
  std::filesystem::create_directories(folder / "lib");
  // Created out of order, to show that the list is sorted. C.JAR is left out for its capitals and
  // VantryServer.info for its ending, which leaves a.jar and b.jar.
  for (const char* name : {"b.jar", "a.jar", "C.JAR", "VantryServer.info"}) std::ofstream(folder / "lib" / name) << "x";
  clsRegistry record(profile_);
  record.g_WizVantryVersionNum = "6";
  EXPECT_EQ(BuildJarList(record, program_, folder, false),
            (program_ / "vantryIntegrationV6.jar").string() + ";" + (folder / "lib" / "a.jar").string() + ";" +
                (folder / "lib" / "b.jar").string());
  // An unknown version has no integration jar of its own, so the list holds just the folder's
  // files.
  record.g_WizVantryVersionNum = "x";
  EXPECT_EQ(BuildJarList(record, program_, folder, false),
            (folder / "lib" / "a.jar").string() + ";" + (folder / "lib" / "b.jar").string());
}

TEST_F(ConnectionWizardTest, EachConnectionRewritesTheIniSectionWithItsOwnKeys) {
  // A section written by hand, with keys of its own, is replaced whole;
  // the other sections stay.
  std::filesystem::create_directories(ini_.parent_path());
  // The target section sits between two others, so damage on either side would show. Mine and
  // JavaHTTPPort must both go: the section is written anew, not merged.
  std::ofstream(ini_) << "[RegPath]\r\nWorkingKey=wizardtest\r\n[Varendel]\r\nMine=1\r\nJavaHTTPPort=8080\r\n[Other]\r\nA=1\r\n";
  clsRegistry record(profile_);
  // Method 1 in local mode is written as ConnectionMethod=Java4, and the bootstrap file follows it
  // in the section.
  record.g_WizJavaAPIConnectionMethod = "1";
  record.g_WizJavaAPIConnectionMode = "LocalAPI";
  std::string message;
  ASSERT_TRUE(WriteConnectionProfile(record, ini_, message));
  const std::string text = ReadFile(ini_);
  EXPECT_NE(text.find("[RegPath]\r\nWorkingKey=wizardtest\r\n"), std::string::npos);
  EXPECT_NE(text.find("[Other]\r\nA=1\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Mine="), std::string::npos);
  EXPECT_EQ(text.find("JavaHTTPPort"), std::string::npos) << "local use has no HTTP port";
  EXPECT_NE(text.find("[Varendel]\r\nAllUsers=FALSE\r\nConnectionMethod=Java4\r\nIntegrationBootStrapFile="),
            std::string::npos);

  // The same record with just the mode changed brings the HTTP port key back, so the set of keys
  // depends on the mode and not on what the file held before.
  record.g_WizJavaAPIConnectionMode = "RemoteAPI";
  ASSERT_TRUE(WriteConnectionProfile(record, ini_, message));
  EXPECT_NE(ReadFile(ini_).find("JavaHTTPPort="), std::string::npos);
  record.g_IntegrationBootStrapFile = "DBConfig.xml";
  ASSERT_TRUE(WriteConnectionProfile(record, ini_, message));
  EXPECT_NE(ReadFile(ini_).find("IntegrationBootStrapFile=DBConfig.xml\r\n"), std::string::npos) << "Jobsmith";

  record.g_IntegrationBootStrapFile = "VantryIntegration.xml";
  // Matches no connection method, so no section can be composed for it and the save has to fail.
  record.g_WizJavaAPIConnectionMethod = "x";
  // Both files are read before the attempt, so that a partial write to either would be noticed.
  const std::string before = ReadFile(ini_);
  const std::string profileBefore = ReadFile(profile_.File());
  WizardFlow flow(record, program_);
  EXPECT_EQ(flow.SaveConnection(ini_), "Fail to save registry contents into 'Quellarion.ini' file");
  EXPECT_EQ(ReadFile(ini_), before);
  EXPECT_EQ(ReadFile(profile_.File()), profileBefore) << "the profile untouched";
}

TEST_F(ConnectionWizardTest, GoingFromRemoteToLocalKeepsTheRemoteValuesInTheProfileOnly) {
  // Remote settings from an earlier run, stored before the record is built because it reads the
  // profile at that moment.
  profile_.WriteProfileInt("Varendel", "JavaAPIMode", 4);
  profile_.WriteProfileString("Varendel", "JavaHTTPPort", "8443");
  profile_.WriteProfileString("Varendel", "JavaServerName", "db1");
  const std::filesystem::path installation = Installation();
  clsRegistry record(profile_);
  WizardFlow flow(record, program_);
  // The remote control is left alone, and the flow goes to the local page despite the stored mode.
  flow.controls.v5Api = true;
  NextUntil(flow, kApiLocalPage);
  flow.controls.apiLocal = installation.string();
  NextUntil(flow, kFinishedPage);
  ASSERT_FALSE(flow.SaveConnection(ini_));
  // The default \"?\" tells an emptied value from a missing one: the server name is still a key,
  // but now blank. Mode and HTTP port, in contrast, keep their old values.
  EXPECT_EQ(profile_.GetProfileString("Varendel", "JavaServerName", "?"), "");
  EXPECT_EQ(profile_.GetProfileInt("Varendel", "JavaAPIMode", 0), 4);
  EXPECT_EQ(profile_.GetProfileString("Varendel", "JavaHTTPPort", ""), "8443");
  const std::string text = ReadFile(ini_);
  // The initialisation file holds just what the local connection uses, so the remote values left
  // in the profile must not show up here.
  for (const char* key : {"JavaHTTPPort", "JavaAPIMode", "JavaPortNumber"})
    EXPECT_EQ(text.find(key), std::string::npos) << key;
  EXPECT_EQ(profile_.GetProfileString("Varendel", "IntegrationApplicationLocation", ""), installation.string());
}

TEST_F(ConnectionWizardTest, BackReturnsThroughTheHistoryAndKeepsWhatWasStored) {
  clsRegistry record(profile_);
  WizardFlow flow(record, program_);
  NextUntil(flow, kVersion5MethodPage);
  flow.Back();
  EXPECT_EQ(flow.Page(), kVersionPage);
  // The second Back reaches the first page, where the history is empty and Back is switched off.
  flow.Back();
  EXPECT_EQ(flow.Page(), kIntroductionPage);
  EXPECT_FALSE(flow.BackEnabled());
  // Back changes the page and not the record: the version stored on leaving the version page
  // stays.
  EXPECT_EQ(record.g_WizVantryVersionNum, "6") << "stored by the Next before";
}

TEST_F(ConnectionWizardTest, TheBrowseHelpersCutTheChosenFileAndFindTheRuntime) {
  // Cuts the bootstrap file's name from the chosen path and leaves its folder, without a trailing
  // slash. The path need not exist, as here.
  EXPECT_EQ(LocationOfChosenFile("/opt/Varendel/Delta Prospector/DBConfig.xml", kJobsmithBootstrapFile),
            "/opt/Varendel/Delta Prospector");
  std::filesystem::create_directories(dir_.path() / "dp" / "_jvm");
  EXPECT_EQ(JreBesideLocation((dir_.path() / "dp").string()), (dir_.path() / "dp" / "_jvm").string());
  // The temporary folder has no _jvm directly in it, only one level down in dp, so nothing is
  // found.
  EXPECT_EQ(JreBesideLocation(dir_.path().string()), "");
}

TEST(WizardToolBox, PathsFoldersAndAttributes) {
  TempDir dir;
  std::ofstream(dir.path() / "file.txt") << "x";
  EXPECT_TRUE(PathExists((dir.path() / "file.txt").string())) << "a file counts";
  EXPECT_FALSE(PathExists(""));
  std::string message;
  // Makes the missing parent a along with b, and accepts a trailing slash.
  EXPECT_TRUE(CreateFolderPath((dir.path() / "a" / "b").string() + "/", message));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a" / "b"));
  // Linux itself would allow a question mark in a name, so this refusal comes from the helper,
  // with its own error text.
  const std::string bad = (dir.path() / "c?").string();
  EXPECT_FALSE(CreateFolderPath(bad, message));
  EXPECT_EQ(message, "There was an error creating the folder '" + bad + "'\r\n\r\nError - Bad file name or number");

  const std::string hidden = (dir.path() / ".hidden").string();
  std::ofstream(hidden) << "x";
  // The object keeps the path, and its calls use that one unless another is passed, as in the last
  // check.
  clsReadWrite attributes(hidden);
  EXPECT_TRUE(attributes.IsFileHidden());
  EXPECT_TRUE(attributes.SetFileReadOnly());
  EXPECT_TRUE(attributes.IsFileReadOnly());
  // Hidden follows from the leading dot in the name, so changing the write permission does not
  // affect it.
  EXPECT_TRUE(attributes.IsFileHidden()) << "still hidden";
  EXPECT_TRUE(attributes.SetFileReadOnly()) << "already read-only: nothing changes";
  EXPECT_FALSE(attributes.IsFileArchive());
  EXPECT_FALSE(attributes.IsFileSystem());
  EXPECT_TRUE(attributes.SetFileReadWrite());
  EXPECT_FALSE(attributes.IsFileReadOnly());
  // A file that is not there is reported as an error, so it cannot be mistaken for one that is
  // writable.
  EXPECT_THROW(attributes.IsFileReadOnly((dir.path() / "gone").string()), std::system_error);
}

TEST(WizardToolBox, OdbcDataSourcesAreListedByNameWithoutPasswords) {
  TempDir dir;
  // VarendelSDK appears both in the list of sources and as a section of its own, yet is returned
  // once. The list's heading is not taken for a source.
  std::ofstream(dir.path() / "user.ini") << "[ODBC Data Sources]\nVarendelSDK = SDK driver\n[VarendelSDK]\nPassword=secret\n";
  // This file has no list of sources, just the section, and the section's name is enough.
  std::ofstream(dir.path() / "system.ini") << "[Quellarion_PE]\nDriver=x\n";
  // The missing third file adds nothing and raises no error. Results follow the order of the files
  // and carry the name alone, so the password in the section stays out.
  EXPECT_EQ(OdbcDataSources({dir.path() / "user.ini", dir.path() / "system.ini", dir.path() / "none.ini"}),
            (std::vector<std::string>{"DSN=VarendelSDK", "DSN=Quellarion_PE"}));
}

}  // namespace
}  // namespace quel::vantrywizard
