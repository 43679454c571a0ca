#pragma once
// The order in which the published Project XML schema lists the children of
// the elements the stand-in changes (Project, Task, Resource, Assignment,
// Calendar, ExtendedAttribute and its definition). Microsoft Project drops
// elements out of order, so an element added to a record goes where this
// order puts it.
#include <string_view>

namespace quel {

// The child's position among its parent's children in the schema; -1 when
// the schema of that parent is not known here or does not list the child.
int MspSchemaRank(std::string_view parent, std::string_view child);

}  // namespace quel
