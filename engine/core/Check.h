#pragma once
// Misuse by our own code (no world current, no scheduler, no registry alive): ENGINE_CHECK throws
// std::logic_error naming the broken expectation and where, to be fixed, never caught to carry on.
#include <stdexcept>

namespace Engine::detail {
// Throws std::logic_error("broken expectation: " + expectation + " (file:line)").
[[noreturn]] void FailCheck(const char* expectation, const char* file, int line);
}  // namespace Engine::detail

// ENGINE_CHECK(world, "a world is current"): throws when the condition is false.
#define ENGINE_CHECK(condition, expectation)                                            \
    do {                                                                                \
        if (!(condition)) ::Engine::detail::FailCheck(expectation, __FILE__, __LINE__); \
    } while (false)
