#include "platform/audio/IcyMetadata.h"

#include <algorithm>

namespace vk {
namespace {

// Cuts text to at most max bytes without splitting a UTF-8 character, and trims spaces.
std::string clip(std::string_view s, size_t max) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.size() > max) {
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s = s.substr(0, n);
  }
  return std::string(s);
}

}  // namespace

std::optional<StreamRecord> parse_icy_metadata(std::string_view block) {
  block = block.substr(0, block.find('\0'));
  constexpr std::string_view key = "StreamTitle='";
  size_t at = block.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = block.substr(at + key.size());
  // The value ends at "';" (a title may itself hold quotes), or at a last quote closing the block.
  size_t end = rest.find("';");
  if (end == std::string_view::npos) end = rest.ends_with('\'') ? rest.size() - 1 : std::string_view::npos;
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view text = rest.substr(0, end);
  StreamRecord r;
  if (size_t dash = text.find(" - "); dash != std::string_view::npos) {
    r.artist = clip(text.substr(0, dash), kMaxRecordText);
    r.title = clip(text.substr(dash + 3), kMaxRecordText);
  } else {
    r.title = clip(text, kMaxRecordText);
  }
  if (r.title.empty() && r.artist.empty()) return std::nullopt;
  return r;
}

void IcyDemuxer::feed(std::string_view bytes, const std::function<void(std::string_view)>& audio,
                      const std::function<void(std::string_view)>& metadata) {
  if (metaint_ == 0) {
    if (!bytes.empty()) audio(bytes);
    return;
  }
  while (!bytes.empty()) {
    if (in_meta_) {
      size_t n = std::min(meta_left_, bytes.size());
      meta_.append(bytes.substr(0, n));
      bytes.remove_prefix(n);
      meta_left_ -= n;
      if (meta_left_ == 0) {
        in_meta_ = false;
        left_ = metaint_;
        metadata(meta_);
      }
    } else if (left_ == 0) {
      meta_left_ = size_t(static_cast<unsigned char>(bytes.front())) * 16;
      bytes.remove_prefix(1);
      meta_.clear();
      if (meta_left_ == 0)
        left_ = metaint_;
      else
        in_meta_ = true;
    } else {
      size_t n = std::min(left_, bytes.size());
      audio(bytes.substr(0, n));
      bytes.remove_prefix(n);
      left_ -= n;
    }
  }
}

}  // namespace vk
