/*
 * Checks the name byte by byte and stops at the first one outside a small ASCII set, so '/', '?',
 * '%' and spaces fail.
 */
#include "game/config/ConfigName.h"

namespace App::Core::Manager {

bool IsPlainConfigName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

}  // namespace App::Core::Manager
