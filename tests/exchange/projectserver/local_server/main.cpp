// A Project Server on 127.0.0.1 for trying the program's Project Server
// commands by hand: the test server with a server database made from a
// small project (PROJ_ID 1) in the folder given (default: the current
// folder). Prints the address to log on to and serves until stdin closes.
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/exchange/msproject/database/mpd_oracle_project.h"
#include "tests/exchange/projectserver/pds_test_database.h"
#include "tests/exchange/projectserver/pds_test_server.h"

int main(int argc, char** argv) {
  const std::filesystem::path folder = std::filesystem::absolute(argc > 1 ? argv[1] : ".");
  const std::filesystem::path database = folder / "ProjectServer.db";
  std::string error;
  if (!std::filesystem::exists(database) && !quel::WritePdsTestDatabase(database, quel::MpdOracleProject(), error)) {
    std::cerr << "The server database cannot be made: " << error << "\n";
    return 1;
  }
  quel::PdsTestServer server;
  server.SetReply("GetLoginInformation",
                  "<Reply><HRESULT>0</HRESULT><UserName>User</UserName><DBLogin><UserName>MSProjectUser</UserName>"
                  "<Password>local</Password></DBLogin><SVR>" +
                      folder.string() + "</SVR><DB>ProjectServer.db</DB></Reply>");
  server.SetReply("ProjectsStatus",
                  "<Reply><HRESULT>0</HRESULT><Projects><Project><ProjectName>Oracle</ProjectName>"
                  "<ProjectID>1</ProjectID><ProjectPrefix>Oracle</ProjectPrefix><Access>1</Access>"
                  "<ProjectUserWrite>1</ProjectUserWrite><LastModified>200605181430</LastModified></Project>"
                  "</Projects></Reply>");
  if (!server.Start()) {
    std::cerr << "The server cannot listen on 127.0.0.1.\n";
    return 1;
  }
  std::cout << "Project Server: " << server.ServerUrl() << "\nServer database: " << database.string()
            << "\nPress Ctrl-D to stop.\n"
            << std::flush;
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
