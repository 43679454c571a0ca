/*
 * Decides which picture files can be inserted, limits the height of a new picture and adds it to
 * the Gantt view's list of text boxes. The picture shares the item type of the text boxes, with
 * isText at 0 and the image bytes in place of text. Once inserted at index 0 it is selected and
 * undoable like a new text box.
 */
#include "views/barchart/textboxes/picture_insert.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "core/application_context.h"
#include "core/prompt.h"
#include "views/barchart/commands/text_box_undo.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"
#include "views/string_ids.h"
#include "views/styles/free_text_item.h"

namespace quel {

bool IsInsertablePictureFile(std::string_view path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of("/\\");
  // A dot before the last slash belongs to a folder: "plan.v2/logo" has no extension and is
  // refused.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
  std::string extension(path.substr(dot + 1));
  // The cast matters because std::toupper is undefined for negative char values.
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  constexpr std::array<std::string_view, 3> kTaken{"BMP", "JPG", "DIB"};
  return std::find(kTaken.begin(), kTaken.end(), extension) != kTaken.end();
}

void ScaleInsertedPicture(int& height, int& width) {
  if (height <= kInsertedPictureMaxHeight) return;
  // A picture 1000 high and 801 wide has ratio 2, so it becomes 500 high and 400 wide.
  const double ratio = static_cast<double>(height) / kInsertedPictureMaxHeight;
  width = static_cast<int>(width / ratio);
  height = kInsertedPictureMaxHeight;
}

bool InsertPictureOnBarchart(CViewBarchart& view, std::string bmpBytes, int height, int width) {
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return false;
  // This has to be read before bmpBytes is moved into the item.
  const bool unreadable = bmpBytes.empty();
  CFreeTextItem item;
  PlaceNewFreeTextItem(item, view.Geometry().m_firstVisibleRow, view.Settings().m_firstVisibleTime);
  item.isText = 0;
  item.text.clear();
  item.imageFormat = CFreeTextItem::kBmpFormat;
  item.image = std::move(bmpBytes);
  ScaleInsertedPicture(height, width);
  // The size after scaling is recorded, so resetting the dimensions does not bring back a height
  // above the limit.
  item.insertedHeight = height;
  item.insertedWidth = width;
  item.extentLeft = 0;
  item.extentTop = 0;
  item.extentRight = width;
  item.extentBottom = height;
  item.lockAspectRatio = 1;
  // The record is built from the finished item, before the item is moved into the list.
  auto record = std::make_unique<CUndoTextBoxAdd>(*document, view, item);
  std::vector<CFreeTextItem>& items = view.Settings().m_freeTextItems;
  items.insert(items.begin(), std::move(item));
  view.SelectFreeText(0);
  document->AddUndo(std::move(record), &view);
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  // An unreadable picture is still inserted; the warning comes last, when list, selection and undo
  // are already complete.
  if (unreadable) {
    PromptRequest request;
    request.text = LoadResString(kStrPictureUnreadable);
    request.buttons = PromptButtons::Ok;
    request.icon = PromptIcon::Warning;
    document->Context().Prompt().Ask(request);
  }
  return true;
}

}  // namespace quel
