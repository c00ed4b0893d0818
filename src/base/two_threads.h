// OnTwoThreads: runs two independent pieces of work at once, the second on a
// thread of its own, when the work is worth a thread and the machine has a
// second core; else, or when no thread can be had, one after the other.
// Returns when both are done.
#pragma once

#include <system_error>
#include <thread>

namespace corvane {

template <typename First, typename Second>
void OnTwoThreads(bool worthAThread, First first, Second second) {
  std::thread helper;
  if (worthAThread && std::thread::hardware_concurrency() >= 2) {
    try {
      helper = std::thread(second);
    } catch (const std::system_error&) {  // at the process's limit of threads
    }
  }
  first();
  if (helper.joinable()) {
    helper.join();
  } else {
    second();
  }
}

}  // namespace corvane
