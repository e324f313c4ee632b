/*
 * Runs a callable on a new pthread with a chosen stack size and joins it, so the caller blocks
 * until the work is done and the callable outlives the thread.
 */
#include "config_thread.h"

#include <pthread.h>

namespace quarvo::platform {
namespace {

void* trampoline(void* arg) {
  (*static_cast<const std::function<void()>*>(arg))();
  return nullptr;
}

}  // namespace

bool run_on_thread_with_stack(std::size_t stack_size, const std::function<void()>& work) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_t thread;
  const bool created = pthread_attr_setstacksize(&attr, stack_size) == 0 &&
                       pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attr);
  if (!created) return false;
  // Joining before returning keeps the reference to work valid for the whole run.
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace quarvo::platform
