#pragma once
// The plan's import log (Review Import Log...): the XML log of the last
// import turned into an HTML page by the program folder's "ImportLog.xsl"
// and shown in the report browser; without one, the plain warnings written
// to "ImportWarnings.txt" in the user's own temporary folder and opened in
// the desktop's text viewer.
#include <filesystem>

namespace quel {

class CBrenmoDoc;

inline constexpr const char* kImportLogStyleSheet = "ImportLog.xsl";
inline constexpr const char* kImportLogPage = "Import_Log.html";
inline constexpr const char* kImportWarningsFile = "ImportWarnings.txt";

// An XML log that does not parse shows nothing; a transformation that fails
// shows its own message.
void ShowImportWarnings(CBrenmoDoc& plan);

// The user's own folder for the warnings file; empty when it cannot be made.
std::filesystem::path ImportWarningsFolder();

}  // namespace quel
