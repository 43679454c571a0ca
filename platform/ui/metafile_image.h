#pragma once
// Converts an exported chart picture (our SVG chart export stands where the
// metafile stood) into another picture format beside it.
#include <string>

namespace quel {

inline constexpr int kPictureFormatCount = 15;

// The extension of picture format `index` (0 GIF, 1 BMP, 2 JPG, 3 PNG, 4 ICO,
// 5 TIF, 6 TGA, 7 PCX, 8 WBMP, 9 WMF, 10 JP2, 11 JPC, 12 PGX, 13 PNM,
// 14 RAS); empty outside 0-14.
std::string PictureFormatExtension(int index);
// Whether this system can write the format.
bool IsPictureFormatAvailable(int index);

// Writes the picture at `path`, scaled by `scale`, in format `index` to the
// path with its extension replaced. False only for an index outside 0-14. A
// picture that does not load writes nothing; a format this system cannot
// write writes nothing and `report` says "not available"; a failed write
// leaves `report` naming the file.
bool ConvertMetafileImage(const std::string& path, int index, double scale, std::string* report = nullptr);

}  // namespace quel
