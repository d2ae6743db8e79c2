// A break of one message on a thread of its own, watched from the window's
// thread. The search's trace writes what it hears into one slot under a mutex;
// the window takes the slot's latest state when it draws a frame, so however
// often the search reports, the window shows it at most once a frame. No Qt.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "analysis/breaker.h"

namespace zw {

class BreakRun {
public:
  // What the window shows of a break.
  struct View {
    BreakProgress progress;
    std::vector<BreakLeader> leaders;    // best first, at most kLeaders
    std::optional<TracedOrder> growing;  // the latest order of a search, growing place by place
    bool finished = false;
    BreakOutcome outcome;  // once finished; status stopped when it was stopped
    std::string error;     // once finished: what the search threw, if it threw
  };

  // Starts breaking `cipherText` as `request` asks.
  BreakRun(std::string cipherText, BreakRequest request);
  // Stops the search and waits for its thread, which ends within milliseconds.
  ~BreakRun();
  BreakRun(const BreakRun&) = delete;
  BreakRun& operator=(const BreakRun&) = delete;

  // Asks the search to end, without waiting: its outcome, stopped, comes
  // through changes() once the search has looked at the request.
  void requestStop() { thread_.request_stop(); }

  // Asks the search to end and waits until its thread has.
  void stop();

  // The latest state when anything changed since the last call, else nothing.
  // Once finished, the outcome comes out once, moved.
  std::optional<View> changes();

private:
  class Trace;
  void publish(const auto& change);

  std::mutex mutex_;
  View view_;
  std::uint64_t version_ = 0;  // counts the changes
  std::uint64_t seen_ = 0;     // the version changes() last gave
  std::jthread thread_;        // last: it ends before the rest goes
};

}  // namespace zw
