/*
 * Keeps the message building and the throw out of line, so ENGINE_CHECK expands to little code.
 */
#include "engine/core/Check.h"

#include <string>

namespace Engine::detail {

void FailCheck(const char* expectation, const char* file, int line) {
    throw std::logic_error("broken expectation: " + std::string(expectation) + " (" + file + ":" +
                           std::to_string(line) + ")");
}

}  // namespace Engine::detail
