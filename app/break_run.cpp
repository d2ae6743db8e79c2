#include "app/break_run.h"

#include <exception>
#include <utility>
#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace zw {

namespace {

// On a busy machine the windows' thread goes before the search, so a frame or
// a click never waits behind it; on an idle one the search has a core as before.
void yieldToTheWindows() {
#ifdef __linux__
  constexpr int kNiceness = 5;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
#endif
}

}  // namespace

class BreakRun::Trace final : public BreakTrace {
public:
  explicit Trace(BreakRun& run) : run_(run) {}

  void placeChosen(const TracedOrder& order) override {
    run_.publish([&](View& v) { v.growing = order; });
  }
  void orderImproved(const TracedOrder& order) override {
    run_.publish([&](View& v) { v.growing = order; });
  }
  void progress(const BreakProgress& progress) override {
    run_.publish([&](View& v) { v.progress = progress; });
  }
  void leadersChanged(std::span<const BreakLeader> leaders) override {
    run_.publish([&](View& v) { v.leaders.assign(leaders.begin(), leaders.end()); });
  }

private:
  BreakRun& run_;
};

void BreakRun::publish(const auto& change) {
  const std::lock_guard lock(mutex_);
  if (quiet_) return;
  change(view_);
  ++version_;
}

void BreakRun::finish(Result result) {
  const std::lock_guard lock(mutex_);
  view_.finished = true;
  if (!quiet_) view_.result = std::move(result);
  ++version_;
}

BreakRun::BreakRun(std::string cipherText, BreakRequest request)
    : thread_([this, text = std::move(cipherText), r = std::move(request)](std::stop_token stop) {
        yieldToTheWindows();
        Trace trace(*this);
        Result result;
        try {
          result.outcome = breakCipher(text, r, &trace, std::move(stop));
          // Here, not on the windows' thread: a long message takes a while.
          if (!result.outcome.results.empty()) {
            const DiskSet& set = r.set != nullptr ? *r.set : DiskSet::m94();
            result.message = decodedMessage(text, result.outcome.results.front(), set);
          }
        } catch (const std::exception& e) {
          result.error = e.what();
        }
        finish(std::move(result));
      }) {}

// The thread, the last member, is joined before the rest goes.
BreakRun::~BreakRun() { stopQuietly(); }

void BreakRun::stopQuietly() {
  {
    const std::lock_guard lock(mutex_);
    quiet_ = true;
    view_.result.reset();  // a result not yet taken goes too
  }
  thread_.request_stop();
}

bool BreakRun::stoppedQuietly() const {
  const std::lock_guard lock(mutex_);
  return quiet_;
}

std::optional<BreakRun::View> BreakRun::changes() {
  const std::lock_guard lock(mutex_);
  if (version_ == seen_ || (quiet_ && !view_.finished)) return std::nullopt;
  seen_ = version_;
  if (!view_.finished) return view_;
  View last = std::move(view_);
  view_ = View{};  // nothing left to move a second time
  view_.finished = true;
  return last;
}

}  // namespace zw
