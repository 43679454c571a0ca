/*
 * Encodes pixels to JPEG 2000 in memory through OpenJPEG when QUEL_HAVE_OPENJP2 is defined;
 * otherwise two stubs report the format as unavailable and return an empty string. The encoder
 * splits the colours into three image components, sets up a codec for that image and runs it over
 * a stream whose callbacks write into a MemoryStream. The library's objects sit in unique pointers
 * with their own deleters, so early returns release them too.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/pictures/picture_size.h"
#include "platform/pictures/picture_writers.h"

#ifdef QUEL_HAVE_OPENJP2
#include <openjpeg.h>
#endif

namespace quel {

#ifdef QUEL_HAVE_OPENJP2
namespace {

// The encoder writes forward and seeks back to fill in box lengths.
struct MemoryStream {
  std::string bytes;
  // The next write position; after a seek back it lies before the end of `bytes`.
  std::size_t at = 0;
};

// Overwrites in place and grows only past the end: with 100 bytes held and `at` at 90, a write of
// 20 replaces the last 10 and leaves 110.
OPJ_SIZE_T WriteToMemory(void* buffer, OPJ_SIZE_T count, void* data) {
  auto& stream = *static_cast<MemoryStream*>(data);
  if (stream.at + count > stream.bytes.size()) stream.bytes.resize(stream.at + count);
  std::memcpy(stream.bytes.data() + stream.at, buffer, count);
  stream.at += count;
  return count;
}

OPJ_OFF_T SkipInMemory(OPJ_OFF_T count, void* data) {
  auto& stream = *static_cast<MemoryStream*>(data);
  // A backward skip may not pass the start; -1 tells the library that it failed.
  if (count < 0 && static_cast<std::size_t>(-count) > stream.at) return -1;
  stream.at = static_cast<std::size_t>(static_cast<OPJ_OFF_T>(stream.at) + count);
  // Moving past the end fills the gap with zero bytes, so `at` never exceeds the size.
  if (stream.at > stream.bytes.size()) stream.bytes.resize(stream.at);
  return count;
}

OPJ_BOOL SeekInMemory(OPJ_OFF_T position, void* data) {
  if (position < 0) return OPJ_FALSE;
  auto& stream = *static_cast<MemoryStream*>(data);
  stream.at = static_cast<std::size_t>(position);
  if (stream.at > stream.bytes.size()) stream.bytes.resize(stream.at);
  return OPJ_TRUE;
}

struct CodecCloser {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamCloser {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct ImageCloser {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

}  // namespace

bool JpegTwoThousandAvailable() { return true; }

std::string EncodeJpegTwoThousand(int width, int height, const PicturePixels& pixels, bool codeStream) {
  // Also guards the copy loop below, which writes one sample per pixel into components of width x
  // height.
  if (!PictureSizeFits(width, height, pixels)) return {};
  const auto w = static_cast<OPJ_UINT32>(width);
  const auto h = static_cast<OPJ_UINT32>(height);
  opj_image_cmptparm_t components[3]{};
  for (opj_image_cmptparm_t& component : components) {
    component.dx = 1;
    component.dy = 1;
    component.w = w;
    component.h = h;
    component.prec = 8;
    component.sgnd = 0;
  }
  std::unique_ptr<opj_image_t, ImageCloser> image(opj_image_create(3, components, OPJ_CLRSPC_SRGB));
  if (!image) return {};
  image->x0 = 0;
  image->y0 = 0;
  image->x1 = w;
  image->y1 = h;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    image->comps[0].data[i] = static_cast<OPJ_INT32>((pixels[i] >> 16) & 0xFFu);
    image->comps[1].data[i] = static_cast<OPJ_INT32>((pixels[i] >> 8) & 0xFFu);
    image->comps[2].data[i] = static_cast<OPJ_INT32>(pixels[i] & 0xFFu);
  }

  opj_cparameters_t parameters;
  // Has to come before the settings below, as it fills the whole structure, numresolution
  // included. Starting from 6 levels with a shorter side of 20, 20 >> 5 is 0 but 20 >> 4 is 1, so
  // the loop leaves 5.
  opj_set_default_encoder_parameters(&parameters);
  // One lossless layer, the colours decorrelated.
  parameters.tcp_numlayers = 1;
  // A rate of 0 sets no size target, which keeps the layer lossless.
  parameters.tcp_rates[0] = 0;
  parameters.cp_disto_alloc = 1;
  parameters.tcp_mct = 1;
  // Each resolution level halves the picture; a small picture has fewer.
  const OPJ_UINT32 shorter = std::min(w, h);
  while (parameters.numresolution > 1 && (shorter >> (parameters.numresolution - 1)) == 0) --parameters.numresolution;

  std::unique_ptr<opj_codec_t, CodecCloser> codec(opj_create_compress(codeStream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
  if (!codec || !opj_setup_encoder(codec.get(), &parameters, image.get())) return {};
  constexpr OPJ_SIZE_T kChunk = 1 << 16;
  std::unique_ptr<opj_stream_t, StreamCloser> stream(opj_stream_create(kChunk, OPJ_FALSE));
  if (!stream) return {};
  MemoryStream memory;
  opj_stream_set_write_function(stream.get(), WriteToMemory);
  opj_stream_set_skip_function(stream.get(), SkipInMemory);
  opj_stream_set_seek_function(stream.get(), SeekInMemory);
  // This pointer reaches the callbacks as `data`; the null free function leaves the memory owned
  // here.
  opj_stream_set_user_data(stream.get(), &memory, nullptr);
  if (!opj_start_compress(codec.get(), image.get(), stream.get()) || !opj_encode(codec.get(), stream.get()) ||
      !opj_end_compress(codec.get(), stream.get()))
    return {};
  // The stream's own buffer is flushed when it is destroyed.
  stream.reset();
  // A member is not moved implicitly on return, so without std::move the whole file would be
  // copied.
  return std::move(memory.bytes);
}

#else

bool JpegTwoThousandAvailable() { return false; }

std::string EncodeJpegTwoThousand(int, int, const PicturePixels&, bool) { return {}; }

#endif

}  // namespace quel
