#pragma once
// Insert Picture on the Gantt view: which files it takes, the size a new
// picture gets, and the item placed at the front of the list as one undo
// step. Reading the file is the caller's (the Qt side reads it).
#include <string>
#include <string_view>

namespace quel {

class CViewBarchart;

inline constexpr int kInsertPictureCommand = 33106;
// Taller pictures are scaled down to this height, keeping their shape.
inline constexpr int kInsertedPictureMaxHeight = 500;

// BMP, JPG and DIB files, by extension in any case.
bool IsInsertablePictureFile(std::string_view path);
// A picture taller than the limit gets the limit's height and its width
// scaled by the same ratio (truncated).
void ScaleInsertedPicture(int& height, int& width);

// Adds a picture of the BMP file bytes (empty for a file that could not be
// read, then 0 x 0, and the user is told) at the front of the list, selected, with its natural
// size recorded for Reset Dimensions. False without a document.
bool InsertPictureOnBarchart(CViewBarchart& view, std::string bmpBytes, int height, int width);

}  // namespace quel
