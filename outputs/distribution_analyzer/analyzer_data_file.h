#pragma once
// The distribution analyzer's data file: "DistrAnalyzerData.xml" in the
// user's data folder. Producers load it (a missing or broken file reads as
// an empty document), add a distribution and write it back whole; every
// write replaces the file in one step, so a failed write leaves the last
// good file.
#include <filesystem>
#include <string>
#include <string_view>

namespace quel {

class ApplicationContext;
class CRiskFile;
class CXmlDocumentWrapper;

inline constexpr std::string_view kAnalyzerDataFileName = "DistrAnalyzerData.xml";
inline constexpr std::string_view kAnalyzerRootName = "Distribution_Analyzer";
// The profile value that keeps the distributions between sessions.
inline constexpr std::string_view kAnalyzerProfileSection = "DistrAnalyzer";
inline constexpr std::string_view kAnalyzerRememberKey = "RememberData";

std::filesystem::path AnalyzerDataPath(const std::filesystem::path& appDataFolder);
// The same in the per-user data folder of the program's context.
std::filesystem::path AnalyzerDataPathOf(const ApplicationContext& context);

// True when the file was read and parsed into the document; otherwise the
// document is left empty.
bool LoadAnalyzerDocument(const std::filesystem::path& path, CXmlDocumentWrapper& document);

// The document a producer adds to: the file's when it reads; a file that
// does not read is kept beside it as "DistrAnalyzerData.xml.bak" (replacing
// an older one) and the document starts empty.
void LoadAnalyzerDocumentForAdding(const std::filesystem::path& path, CXmlDocumentWrapper& document);

// Writes the document in one step, making the user's data folder first
// when it does not exist yet.
bool SaveAnalyzerDocument(CXmlDocumentWrapper& document, const std::filesystem::path& path);

// Adds the reader's loaded distribution, with the bars it holds, as the
// newest one of the file. False when the distribution could
// not be written or the file not saved; the file is then as it was.
bool AddToAnalyzerFile(CRiskFile& results, const std::filesystem::path& path);

// Program start without "remember data": the distributions are dropped and
// the window's properties kept. False when there was nothing to change or
// the file could not be written.
bool DropAnalyzerDistributions(const std::filesystem::path& path);

}  // namespace quel
