#pragma once
// The reporting database: a SQLite file made from the shipped template and
// filled from the reporting XML. Each child of the document's root is a row
// of the table of its name, its child elements the row's columns; the rows
// go in in one transaction with one prepared INSERT per table, bound values
// and quoted names. A row the database refuses (an unknown table or column,
// a value its column cannot hold) is left out and described in the table
// ImportErrors (Error, Field, Row); any other failure leaves the file as it
// was.
#include <filesystem>
#include <string>

namespace quel::dbsaver {

inline constexpr const char* kTemplateName = "QuellarionRptDB.db";
inline constexpr const char* kStyleSheetName = "QuellarionReportingDB.xsl";

class clsDatabase {
 public:
  // The template and style sheet in the shared others folder.
  explicit clsDatabase(const std::filesystem::path& othersFolder);

  const std::string& GetXSLFileLocation() const { return styleSheet_; }
  bool IsImportErrors() const { return importErrors_; }
  const std::string& GetDBFileLocation() const { return location_; }
  const std::string& GetDBFolder() const { return folder_; }

  // The reporting XML: false after a told failure.
  bool Transform(const std::string& xmlFile, const std::string& xslFile, const std::string& outputFile);
  // A fresh copy of the template at the place (through a temporary file
  // beside it), or with `overwrite` false an existing reporting database
  // kept as it is. False after a told failure; nothing at the place changed.
  bool SaveAs(const std::string& location, bool overwrite);
  // The document's rows into the database, in one transaction; false after a
  // failure, with the database as it was.
  bool ImportXML(const std::string& xmlLocation);
  bool CheckImportErrors();
  void ClearData();
  std::string CheckFirstRisk();
  // Commits made by the imports of this object (one per import).
  int Commits() const { return commits_; }
  // Why the last import failed.
  const std::string& LastError() const { return lastError_; }

 private:
  std::string template_;
  std::string location_;
  std::string folder_;
  std::string styleSheet_;
  bool importErrors_ = false;
  int commits_ = 0;
  std::string lastError_;
};

}  // namespace quel::dbsaver
