#pragma once
#include <cstddef>
#include <functional>

namespace quarvo::platform {

inline constexpr std::size_t kConfigStackSize = 8u * 1024u * 1024u;

// Runs `work` on a fresh thread with the given stack size and waits for it.
// Returns false when the thread could not be created.
bool run_on_thread_with_stack(std::size_t stack_size, const std::function<void()>& work);

}  // namespace quarvo::platform
