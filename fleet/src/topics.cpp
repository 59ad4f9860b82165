/*
 * Checks that a text is 1 to 64 ASCII letters, digits, '.', '_' or '-', plus inner slashes on
 * request: "a/b" passes, but "/a" and "a//b" have an empty level.
 */
#include "fleet/topics.h"

namespace gm::fleet {

bool isTopicWord(std::string_view text, bool slashes) {
    if (text.empty() || text.size() > 64) return false;
    if (slashes &&
        (text.front() == '/' || text.back() == '/' || text.find("//") != std::string_view::npos))
        return false;
    for (char c : text) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain && !(slashes && c == '/')) return false;
    }
    return true;
}

}  // namespace gm::fleet
