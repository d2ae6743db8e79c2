// A break of one message on a thread of its own, watched from the window's
// thread. The search's trace writes what it hears into one slot under a mutex;
// the window takes the slot's latest state when it draws a frame, so however
// often the search reports, the window shows it at most once a frame. No Qt.
//
// How a break ends is the run's to tell, as a job's is: it is finished in
// every case, once its thread has ended, and it has a result only when it ran
// to its end: what the search found, or what it threw. A quiet stop leaves no
// result: what the search finds from the stop on is dropped, a key found just
// as the stop came too, and the window hears only that the break finished.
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
  // What a break that ran to its end came to.
  struct Result {
    BreakOutcome outcome;
    std::string message;  // the message decoded with the best result, as decodedMessage writes it
    std::string error;    // what the search threw, if it threw; the outcome is empty then
  };

  // What the window shows of a break.
  struct View {
    BreakProgress progress;
    std::vector<BreakLeader> leaders;    // best first, at most kLeaders
    std::optional<TracedOrder> growing;  // the latest order of a search, growing place by place
    bool finished = false;               // the search's thread has ended, however it ended
    std::optional<Result> result;        // once finished, unless the break was stopped quietly
  };

  // Starts breaking `cipherText` as `request` asks; its set, if any, must
  // outlive the run.
  BreakRun(std::string cipherText, BreakRequest request);
  // Stops the search quietly and waits for its thread, which ends within milliseconds.
  ~BreakRun();
  BreakRun(const BreakRun&) = delete;
  BreakRun& operator=(const BreakRun&) = delete;

  // Asks the search to end, without waiting, and drops whatever it finds
  // from now on: changes() tells nothing more but, once, that it finished.
  void stopQuietly();
  bool stoppedQuietly() const;

  // The latest state when anything changed since the last call, else nothing.
  // The finish comes once, with the result moved out.
  std::optional<View> changes();

private:
  class Trace;
  void publish(const auto& change);
  void finish(Result result);

  mutable std::mutex mutex_;
  View view_;
  bool quiet_ = false;         // stopQuietly was called
  std::uint64_t version_ = 0;  // counts the changes
  std::uint64_t seen_ = 0;     // the version changes() last gave
  std::jthread thread_;        // last: it ends before the rest goes
};

}  // namespace zw
