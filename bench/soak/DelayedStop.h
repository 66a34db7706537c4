#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace soak {

// Stops a run from a thread of its own after a delay, as a user's stop from another thread
// would, unless the run has ended by itself first. The soak's thread makes one per run and
// joins it (the destructor) before it reads stoppedIt or stopSeconds.
class DelayedStop {
  public:
    // ended(limit): waits at most `limit` for the run's own end; true when it came.
    DelayedStop(std::chrono::microseconds delay,
                std::function<bool(std::chrono::microseconds)> ended, std::function<void()> stop)
        : thread([this, delay, ended = std::move(ended), stop = std::move(stop)] {
              if (ended(delay)) {
                  return;
              }
              const auto begin = std::chrono::steady_clock::now();
              stop();
              seconds =
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
              stopped = true;
          }) {}
    DelayedStop(const DelayedStop&) = delete;
    DelayedStop& operator=(const DelayedStop&) = delete;
    ~DelayedStop() { join(); }

    void join() {
        if (thread.joinable()) {
            thread.join();
        }
    }
    bool stoppedIt() const { return stopped; }
    double stopSeconds() const { return seconds; }

  private:
    bool stopped = false;
    double seconds = 0.0;
    // Last: it uses the members above.
    std::thread thread;
};

}  // namespace soak
