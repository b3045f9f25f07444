// Stream metadata as a radio server might send it, broken in every way: the demuxer must split
// any byte stream at any metaint, and the parser must keep any block it gets to bounded texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/IcyMetadata.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t metaint = 1 + data[0] % 64;
  std::size_t chunk = 1 + data[1] % 97;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  vk::IcyDemuxer demux(metaint);
  std::size_t audio = 0, meta = 0;
  for (std::size_t at = 0; at < bytes.size(); at += chunk)
    demux.feed(bytes.substr(at, chunk), [&](std::string_view a) { audio += a.size(); },
               [&](std::string_view block) {
                 meta += block.size() + 1;
                 if (block.size() > 255 * 16) std::abort();
                 if (auto r = vk::parse_icy_metadata(block))
                   if (r->title.size() > vk::kMaxRecordText || r->artist.size() > vk::kMaxRecordText) std::abort();
               });
  if (audio > bytes.size()) std::abort();
  if (auto r = vk::parse_icy_metadata(bytes))
    if (r->title.size() > vk::kMaxRecordText || r->artist.size() > vk::kMaxRecordText) std::abort();
  return 0;
}
