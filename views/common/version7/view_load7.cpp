#include "views/common/version7/view_load7.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_views_store.h"
#include "document/string_ids.h"
#include "platform/archive.h"
#include "model/sorting/task_list.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/version7/retrieve_view_options.h"
#include "views/common/version7/retrieve_view_request.h"
#include "views/common/view_base.h"
#include "views/common/version7/view_block7.h"
#include "views/common/view_factory.h"

namespace quel {

namespace {

StoredViewKind KindOfLetter(char letter) {
  switch (letter) {
    case 'g': return StoredViewKind::ResourceGraph;
    case 's': return StoredViewKind::ResourceSheet;
    case 'p': return StoredViewKind::Pert;
    default: return StoredViewKind::Barchart;
  }
}

// The stored title of the kind (1 barchart, 2 resource graph, 3 resource
// sheet, 4 network) when the titles are taken and the block holds it;
// otherwise the kind's own name.
std::string SheetTitle(const View7Block& block, StoredViewKind kind, bool titles) {
  const auto index = static_cast<std::size_t>(kind);
  if (titles && index < block.titles.size()) return block.titles[index];
  return LoadResString(kStrFirstKindName + static_cast<unsigned int>(kind));
}

// The task rows stored after a plan's view: the rows in order, how many
// show, a flag byte per task and the shown rows.
struct StoredRows7 {
  std::vector<int> rows;
  int visibleCount = 0;
  std::vector<std::uint8_t> flags;
  std::vector<int> visibleRows;
};

StoredRows7 ReadStoredRows(CArchive& archive, int flagLength) {
  const std::int32_t rows = archive.ReadInt32();
  StoredRows7 stored;
  stored.visibleCount = archive.ReadInt32();
  if (rows < 0 || flagLength < 0 ||
      static_cast<std::uint64_t>(rows) * 8 + static_cast<std::uint64_t>(flagLength) > archive.Remaining())
    throw CArchiveException(CArchiveException::badIndex, archive.GetFileName(), "stored rows beyond the data");
  stored.rows.resize(static_cast<std::size_t>(rows));
  for (int& row : stored.rows) row = archive.ReadInt32();
  const std::string flags = archive.ReadBytes(static_cast<std::size_t>(flagLength));
  stored.flags.assign(flags.begin(), flags.end());
  stored.visibleRows.resize(static_cast<std::size_t>(rows));
  for (int& row : stored.visibleRows) row = archive.ReadInt32();
  return stored;
}

// Rows that name tasks the plan does not hold are no layout of this plan:
// the view keeps its own.
bool StoredRowsFit(const StoredRows7& stored, int taskCount) {
  const int rows = static_cast<int>(stored.rows.size());
  if (rows > taskCount || stored.visibleCount < 0 || stored.visibleCount > rows) return false;
  const auto isTask = [taskCount](int row) { return row >= 0 && row < taskCount; };
  return std::all_of(stored.rows.begin(), stored.rows.end(), isTask) &&
         std::all_of(stored.visibleRows.begin(), stored.visibleRows.begin() + stored.visibleCount, isTask);
}

}  // namespace

CViewLoad7::CViewLoad7(CBrenmoDoc& document) : document_(document) {}

CViewLoad7::~CViewLoad7() = default;

bool CViewLoad7::Load(CArchive& archive, CQuelTabView& window, int flagLength, bool rowsFollow) {
  view_ = nullptr;
  refusal_.clear();
  cancelled_ = false;
  const std::filesystem::path file = archive.GetFileName();
  // A block from memory has no file, so no options file beside it.
  RetrieveViewOptions options = file.empty() ? RetrieveViewOptions::ReaderDefaults() : RetrieveViewOptions::ReadBeside(file);
  View7Block block;
  const View7Refusal refusal = ReadView7Block(archive, block);
  std::optional<StoredRows7> storedRows;
  if (rowsFollow) storedRows = ReadStoredRows(archive, flagLength);
  if (refusal.refused()) {
    refusal_ = refusal.reason;
    return false;
  }
  const StoredViewKind kind = KindOfLetter(block.kind);
  // The user narrows what is taken (unless the dialog was hidden for this
  // view); the choice goes back into the options file.
  if (!file.empty()) {
    ApplicationContext& context = document_.Context();
    std::filesystem::path optionsFile = file;
    optionsFile += ".vro";
    const RetrieveViewChoice choice =
        ChooseRetrieveViewOptions(optionsFile, options, context.options.viewOptionsOverride != 0,
                                  RetrieveViewOptionsPromptAsk(context, SheetTitle(block, kind, true)));
    if (!choice.retrieve) {
      cancelled_ = true;
      return false;
    }
    if (!choice.error.empty()) context.m_strLastError = choice.error;
    options = choice.options;
  }
  const ViewFactory& factory = window.Factory();
  // The block goes into a view without a window first; the real view takes
  // its settings through the view's own stream.
  std::unique_ptr<CViewBase> scratch = factory.Make(kind, &document_);
  if (const ViewFactory::Version7Reader& reader = factory.Version7ReaderOf(kind)) reader(*scratch, block, options);
  CArchive stored = CArchive::ForStoring(archive.GetFileName());
  stored.SetContext(&document_.Context());
  scratch->SerializeSettings(stored, kViewSourceUndo);
  scratch.reset();
  std::unique_ptr<CViewBase> made = factory.Make(kind, &document_);
  CArchive loading = CArchive::ForLoading(stored.TakeBuffer(), archive.GetFileName());
  loading.SetContext(&document_.Context());
  made->SerializeSettings(loading, kViewSourceUndo);

  CQuelSplitterView* sheet = window.NewSheet(SheetTitle(block, kind, options.Get("TITLES") != 0));
  view_ = sheet->AddPane(std::move(made), -1, false);
  sheet->m_bSized = false;
  sheet->UpdateRows();
  window.RefreshTabLabels();
  window.SetActiveTab(window.GetTabsNum() - 1);
  window.SetFrameActiveView(view_, false);
  view_->RecalcLayout();
  // A Gantt chart or network shows the rows as they were stored. They come
  // after the view's own layout, which lays a network's list out again from
  // its filter, and before the update, which shows them.
  CTaskList* list = view_->GetTaskList();
  if (storedRows && list != nullptr && (kind == StoredViewKind::Barchart || kind == StoredViewKind::Pert) &&
      StoredRowsFit(*storedRows, document_.GetTaskCount()))
    list->SetRows(storedRows->rows, storedRows->visibleCount, storedRows->flags, storedRows->visibleRows);
  document_.SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return true;
}

}  // namespace quel
