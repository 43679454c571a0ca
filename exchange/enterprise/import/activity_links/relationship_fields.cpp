/*
 * Copies one relationship's ends, type and lag out of its answer record; the two texts are views,
 * so the record's text must outlive the result.
 */
#include "exchange/enterprise/import/activity_links/relationship_fields.h"

#include "exchange/enterprise/import/answer_readers.h"
#include "exchange/enterprise/import/answer_records.h"

namespace quel::enterprise {

RelationshipFields ReadRelationshipFields(const AnswerRecord& relationship) {
  RelationshipFields fields;
  fields.predecessor = ReadChildInt(relationship, "PredecessorActivityObjectId");
  fields.successor = ReadChildInt(relationship, "SuccessorActivityObjectId");
  fields.lagHours = ReadChildDouble(relationship, "Lag");
  fields.type = relationship.Find("Type").Text();
  // Kept beside the number so that ImportRelationships can tell an empty lag from an unreadable
  // one.
  fields.lag = relationship.Find("Lag").Text();
  return fields;
}

}  // namespace quel::enterprise
