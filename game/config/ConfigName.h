#pragma once
// Configuration names end up in the tuning file's address, so only plain names are let through.
#include <string>

namespace App::Core::Manager {

// True for a non-empty name of letters, digits, '.', '_' and '-' only (at most 64 characters).
bool IsPlainConfigName(const std::string& name);

}  // namespace App::Core::Manager
