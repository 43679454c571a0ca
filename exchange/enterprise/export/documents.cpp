/*
 * Attaches a document to a project or activity by inserting one DOCUMENT row, once the needed
 * columns and the object itself are known to exist.
 */
#include "exchange/enterprise/export/documents.h"

#include "exchange/enterprise/export/business_object_export.h"
#include "exchange/enterprise/export/business_objects.h"

namespace quel::enterprise {

bool CreateDocument(SqlConnection& connection, const std::string& objectId, const std::string& title,
                    const std::string& privateLocation) {
  CheckColumnsPresent(connection,
                      "DOCUMENT.doc_id,DOCUMENT.obj_id,DOCUMENT.doc_title,DOCUMENT.private_loc,PROJECT.proj_id,"
                      "TASK.task_id");
  const std::string id = IdOfText(objectId);
  const auto exists = connection.QueryValue(
      "SELECT 1 WHERE EXISTS (SELECT 1 FROM PROJECT WHERE proj_id = $1) OR EXISTS (SELECT 1 FROM TASK WHERE "
      "task_id = $1)",
      {id});
  // Returning before the transaction opens means an unknown id leaves the table untouched.
  if (!exists) return false;
  SqlTransaction transaction(connection);
  // The cast makes max compare numbers; as text "9" ranks above "10", and the next id would repeat
  // an existing one. An empty table gives a null max, so numbering starts at 1.
  const auto last = connection.QueryValue("SELECT max(CAST(doc_id AS INTEGER)) FROM DOCUMENT");
  const long long next = last && *last ? std::stoll(**last) + 1 : 1;
  connection.Execute("INSERT INTO DOCUMENT (doc_id, obj_id, doc_title, private_loc) VALUES ($1, $2, $3, $4)",
                     {std::to_string(next), id, title, privateLocation});
  transaction.Commit();
  return true;
}

}  // namespace quel::enterprise
