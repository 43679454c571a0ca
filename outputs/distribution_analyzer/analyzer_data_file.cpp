/*
 * Reads, extends and writes back the analyzer's XML file. Adding runs load, change, save on one
 * document, and the two loaders differ in how they treat an unreadable file: LoadAnalyzerDocument
 * leaves it in place, while LoadAnalyzerDocumentForAdding moves it aside so that the next save can
 * start afresh.
 */
#include "outputs/distribution_analyzer/analyzer_data_file.h"

#include <system_error>

#include "core/application_context.h"
#include "platform/profile/initialisation_file.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/results/risk_results_file.h"

namespace quel {

std::filesystem::path AnalyzerDataPath(const std::filesystem::path& appDataFolder) {
  return appDataFolder / std::string(kAnalyzerDataFileName);
}

std::filesystem::path AnalyzerDataPathOf(const ApplicationContext& context) {
  const std::filesystem::path& program = context.m_strProgramFolder;
  return AnalyzerDataPath(GetAppDataFolder(InitialisationFile::ForProgramFolder(program), program, false));
}

bool LoadAnalyzerDocument(const std::filesystem::path& path, CXmlDocumentWrapper& document) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  // Parsing goes into a second document on the same context, so the caller's document is assigned
  // only after a successful load.
  CXmlDocumentWrapper loaded(document.GetContext());
  if (!loaded.Load(path.string())) return false;
  document = loaded;
  return true;
}

void LoadAnalyzerDocumentForAdding(const std::filesystem::path& path, CXmlDocumentWrapper& document) {
  if (LoadAnalyzerDocument(path, document)) return;
  std::error_code error;
  // A missing file is the normal first use and needs no backup.
  if (!std::filesystem::exists(path, error)) return;
  std::filesystem::path kept = path;
  // Appends to the whole name, keeping ".xml", where replace_extension would drop it.
  kept += ".bak";
  std::filesystem::rename(path, kept, error);
}

bool SaveAnalyzerDocument(CXmlDocumentWrapper& document, const std::filesystem::path& path) {
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  return document.Save(path);
}

bool AddToAnalyzerFile(CRiskFile& results, const std::filesystem::path& path) {
  CXmlDocumentWrapper document;
  LoadAnalyzerDocumentForAdding(path, document);
  // Nothing is saved unless the distribution was written into the document.
  if (!results.SaveAnalyzerData(document, {})) return false;
  return SaveAnalyzerDocument(document, path);
}

bool DropAnalyzerDistributions(const std::filesystem::path& path) {
  CXmlDocumentWrapper document;
  if (!LoadAnalyzerDocument(path, document)) return false;
  CXmlNodeWrapper root = document.GetRoot();
  // A file with another root is left alone, and one without distributions is not rewritten.
  if (!root.IsValid() || root.GetBaseName() != kAnalyzerRootName) return false;
  CXmlNodeWrapper distributions = root.FindNode("Distributions");
  if (!distributions.IsValid()) return false;
  root.RemoveChild(distributions);
  return document.Save(path);
}

}  // namespace quel
