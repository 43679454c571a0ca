#pragma once
// The rules of the import's network and outline.
#include <string>

namespace quel::openplan {

// The plan's link type of an Open Plan relationship type (finish to start
// for any other).
int LinkTypeOfRelationship(const std::string& relationshipType);
// The part before the last full stop; empty for an id without one or
// whose only full stop is its first character.
std::string ParentActivityId(const std::string& activityId);

}  // namespace quel::openplan
