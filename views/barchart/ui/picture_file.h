#pragma once
// Insert Picture's file side: reads the chosen file whatever its
// format (a JPG is kept as BMP bytes) and places it on the Gantt view.
#include <string>

class QWidget;

namespace quel {

class CViewBarchart;

// The image file as BMP bytes with its size; false (and nothing filled)
// when it cannot be read.
bool ReadPictureFileAsBmp(const std::string& path, std::string& bmp, int& height, int& width);

// Files of other types are ignored without a message. True when a picture
// was placed (an unreadable file gives an empty one).
bool InsertPictureFile(CViewBarchart& view, const std::string& path);

}  // namespace quel
