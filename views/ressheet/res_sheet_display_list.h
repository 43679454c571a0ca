#pragma once
// The resources a resource sheet shows: their IDs in display order, one tab
// between two. The list is made whole again when resources change: an empty
// list shows every resource, IDs of resources that are gone are dropped.
#include <string>
#include <string_view>
#include <vector>

namespace quel {

// Every resource's ID when the list is empty; then the IDs naming none of
// `resourceIds` dropped and the rest joined by single tabs.
std::string NormaliseDisplayList(std::string_view list, const std::vector<std::string>& resourceIds);

// The rows the list gives: one per entry, none for an empty text.
int DisplayListRowCount(std::string_view list);

// The resource a row shows: the index of the first resource whose ID is the
// row's entry (a leading tab skipped); -1 when none is; 0 for an empty list.
int DisplayListResource(std::string_view list, int row, const std::vector<std::string>& resourceIds);

// Every row's resource at once, as DisplayListResource gives them.
std::vector<int> DisplayListResources(std::string_view list, const std::vector<std::string>& resourceIds);

}  // namespace quel
