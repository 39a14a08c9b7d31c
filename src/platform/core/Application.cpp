/*
 * Checks a web address by its text alone and queues an accepted one for takeUrlRequests instead of
 * opening it here.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"

namespace eng {

namespace {

bool webAddress(const std::string& url) {
    std::string head = url.substr(0, std::min<size_t>(url.size(), 8));
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool scheme = head.rfind("https://", 0) == 0 || head.rfind("http://", 0) == 0;
    // Control characters or blanks would let the text read as more than one address to the opener.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    return scheme && clean && url.size() > head.find("//") + 2;
}

}  // namespace

bool Application::OpenURL(const std::string& url) {
    if (url.empty()) {
        log::info("open address: none is set; nothing opened");
        return false;
    }
    if (!webAddress(url)) {
        log::warn("open address: refused '", url, "' (only http and https addresses are opened)");
        return false;
    }
    log::info("open address: ", url);
    // takeUrlRequests drains this list; openedUrls_ keeps its entries until clearOpenedUrls.
    urlRequests_.push_back(url);
    openedUrls_.push_back(url);
    return true;
}

}  // namespace eng
