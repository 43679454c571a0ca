// The resource exchange file of the resource dialog.
#include "exchange/xml/xml_resource_export.h"

#include <exception>
#include <string>

#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"

namespace quel {
namespace {

// Puts the plan file's resource section into a document of its own, so both file forms share one
// writer and one reader. Reading checks the document and its root name before it hands over to the
// run, and exceptions in either direction end as a false result.
constexpr std::string_view kResourceExportRoot = "ResourceExport";

}  // namespace

bool WriteResourceExport(CBrenmoDoc& plan, const std::filesystem::path& path) {
  try {
    CQuellarionXMLExport writer(plan);
    // The document belongs to the writer, which must therefore live until Save has returned.
    CXmlDocumentWrapper& document = writer.GetDocument();
    CXmlNodeWrapper root;
    document.CreateRoot(kResourceExportRoot, root);
    writer.WriteResources(document, root);
    return document.Save(path);
  } catch (const std::exception&) {
    return false;
  }
}

bool ReadResourceExport(CImport& run, const std::filesystem::path& path, bool replace) {
  try {
    CXmlDocumentWrapper document(&run.Context());
    if (!document.Load(path.string())) {
      run.AddWarning(Format("%s: %s", path.string(), document.GetParseError().reason));
      return false;
    }
    const CXmlNodeWrapper root = document.GetRoot();
    if (root.GetBaseName() != kResourceExportRoot) {
      run.AddWarning(Format("%s: not a resource exchange file (its root is \"%s\")", path.string(), root.GetBaseName()));
      return false;
    }
    // Single resources may still be passed over with a warning; the result is true all the same.
    run.ReadXmlResources(root, replace);
    return true;
  } catch (const std::exception& error) {
    run.AddWarning(Format("%s: %s", path.string(), error.what()));
    return false;
  }
}

}  // namespace quel
