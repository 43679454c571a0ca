#pragma once
// The plan document's command table: every command entry (one id or an
// inclusive range) and every update entry a plan window answers, each with
// its handler's name and the subsystem that handles it. Entries are searched
// in table order and the first matching entry wins.
#include <span>
#include <string_view>

namespace quel {

enum class DocumentCommandKind { Command, Update };

struct DocumentCommandEntry {
  int first;
  int last;
  DocumentCommandKind kind;
  std::string_view handler;
  // The subsystem that handles it: "undo", "plan", "plan services",
  // "exchange", "files", "scheduling", "risk", "register", "modules",
  // "views", "document" (the enabling rules) or "framework".
  std::string_view owner;

  bool Covers(int id) const { return first <= id && id <= last; }
};

// The command entries first, then the update entries, each in table order.
std::span<const DocumentCommandEntry> DocumentCommandTable();

// The first entry of the kind that covers the id; null when none.
const DocumentCommandEntry* FindDocumentCommandEntry(int id, DocumentCommandKind kind);

}  // namespace quel
