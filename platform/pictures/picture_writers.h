#pragma once
// The picture formats the program writes with encoders of its own rather
// than through the window toolkit: GIF, TGA, PCX, Sun raster, WBMP, PGX, WMF
// and (when built with libopenjp2) JPEG 2000 as JP2 file or bare JPC code
// stream.
//
// Every writer takes width x height colours as 0xRRGGBB (the top byte is
// ignored), row by row from the top, and gives the file's bytes; empty when
// the picture is empty, its size does not match the pixels, or the format
// cannot hold that size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quel {

using PicturePixels = std::vector<std::uint32_t>;

// Uncompressed 24-bit true colour, bottom row first, with the version 2
// footer.
std::string EncodeTga(int width, int height, const PicturePixels& pixels);
// Version 5, three 8-bit planes, run-length encoded.
std::string EncodePcx(int width, int height, const PicturePixels& pixels);
// Sun raster, standard 24-bit (blue, green, red) rows padded to 16 bits.
std::string EncodeRas(int width, int height, const PicturePixels& pixels);
// Wireless bitmap type 0: one bit a pixel, white where the grey is at
// least half.
std::string EncodeWbmp(int width, int height, const PicturePixels& pixels);
// The JPEG 2000 test format: one 8-bit grey component, since the format
// has one component a file.
std::string EncodePgx(int width, int height, const PicturePixels& pixels);
// A Windows metafile (no placeable header) in anisotropic mapping whose
// window is the picture, drawn by one stretched 24-bit bitmap record.
std::string EncodeWmf(int width, int height, const PicturePixels& pixels);

// True when this build has the JPEG 2000 writer.
bool JpegTwoThousandAvailable();
// Lossless JPEG 2000 of the three colour components: a JP2 file or, with
// `codeStream`, the bare code stream.
std::string EncodeJpegTwoThousand(int width, int height, const PicturePixels& pixels, bool codeStream);

// The writer of our own for a file extension (any case, with or without
// the dot): "gif", "tga", "pcx", "ras", "wbmp", "pgx", "wmf", "jp2", "jpc".
bool HasOwnPictureWriter(std::string_view extension);
// Empty when there is no such writer or it gives nothing (see above).
std::string EncodeOwnPicture(std::string_view extension, int width, int height, const PicturePixels& pixels);

}  // namespace quel
