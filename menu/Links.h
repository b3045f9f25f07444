#pragma once
// Every web address the menu opens, read from assets/config/links.json, and the VK share
// address built from them.
#include <string>
#include <string_view>

namespace menu_links {

// The address stored under key ("store_page", "privacy_policy", ...); empty when unset.
const std::string& get(std::string_view key);

// The VK share page with its query, concatenated as given (no escaping).
std::string vk_share(std::string_view url, std::string_view title, std::string_view description,
                     std::string_view image, bool space_before_image = false);

// Opens an address in the device's browser.
void open(std::string_view url);

}  // namespace menu_links
