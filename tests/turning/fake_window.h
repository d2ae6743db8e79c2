// A window without widgets: fields as strings, the runs it was told of, frames that rebuild
// the reading rows by the model's rules and are recorded, and message
// processing that can run nested actions at chosen frames. Harness wires a
// fresh state, such a window and the turning layer together.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/alphabets.h"
#include "model/constants.h"
#include "model/cylinder.h"
#include "model/integer.h"
#include "tests/layout.h"
#include "turning/drive.h"
#include "turning/window_port.h"

namespace zw::test {

struct Frame {
  decltype(State::turnOffsets) turnOffsets;
  decltype(State::positions) positions;
  bool ready;
};

class FakeWindow : public WindowPort {
public:
  explicit FakeWindow(State& state)
      : fields{{Field::shiftCode, "3"}, {Field::diskOrder, std::string(kDefaultDiskOrder)}}, state_(state) {}

  // After frame number `frame` (counting from 1) has been drawn, the message
  // processing that follows it runs `action`, once.
  void atFrame(int frame, std::function<void()> action) { actions_.push_back({frame, std::move(action), false}); }

  // Like a frame of the window: the fields read as the window reads them (a
  // broken shift code throws, leaving the rows as they were).
  void showFrame() override {
    if (failAtFrame && *failAtFrame == static_cast<int>(frames.size()) + 1) {
      throw ConversionError(fields[Field::shiftCode]);
    }
    const FrameSettings settings = frameSettings(fields[Field::diskOrder], fields[Field::shiftCode]);
    state_.buildReadingRows(diskAlphabets(), settings.diskOrder, settings.shift);
    frames.push_back({state_.turnOffsets, state_.positions, state_.ready});
  }

  void processEvents(std::chrono::nanoseconds atLeast) override {
    holds.push_back(atLeast);
    const int now = static_cast<int>(frames.size());
    for (std::size_t i = 0; i < actions_.size(); ++i) {
      if (actions_[i].done || actions_[i].frame != now) continue;
      actions_[i].done = true;
      auto action = actions_[i].action;  // the action may schedule more
      action();
    }
  }

  bool closing() const override { return closeRequested; }
  int speed() const override { return speedValue; }
  std::string text(Field field) const override {
    const auto it = fields.find(field);
    return it == fields.end() ? std::string() : it->second;
  }
  void setText(Field field, const std::string& text) override { fields[field] = text; }
  void showRunning(Mode mode, bool running) override { runningShown[mode].push_back(running); }

  // The turn offset of column k in every frame drawn so far.
  std::vector<double> offsetsOf(int k) const {
    std::vector<double> w;
    for (const Frame& b : frames) w.push_back(b.turnOffsets[static_cast<std::size_t>(k)]);
    return w;
  }

  int speedValue = 0;
  bool closeRequested = false;     // the window has been asked to close
  std::optional<int> failAtFrame;  // this frame (counting from 1) fails as a broken shift code would
  std::map<Field, std::string> fields;
  std::map<Mode, std::vector<bool>> runningShown;  // what showRunning was told, in order
  std::vector<Frame> frames;
  std::vector<std::chrono::nanoseconds> holds;

private:
  struct Action {
    int frame;
    std::function<void()> action;
    bool done;
  };
  State& state_;
  std::vector<Action> actions_;
};

// A fresh state, fake window and turning layer, as at program start; frames are
// held for `hold`, by default for no time. One per test, or one per table row.
struct Harness {
  explicit Harness(std::chrono::nanoseconds hold = std::chrono::nanoseconds{0}) : drive(window, state, hold) {}

  // A press at (x, y) in the window's paint box.
  void click(int x, int y) { drive.diskClicked(x, y, layout::kCanvasWidth, layout::kCanvasHeight); }

  // A press on column k, in the upper half to turn it up, else in the lower.
  void clickColumn(int k, Direction direction) {
    click(layout::columnMiddle(k), direction == Direction::up ? layout::kTop : layout::kBottom);
  }

  // Turns column k up one letter at the speed field's value `speed`, as only a
  // run does at every speed: its message is the reading row as it stands with
  // column k's next letter in place, so it makes that one step and no other.
  // A frame first brings the reading row up to date; the record (frames,
  // holds, and so atFrame's count) starts after it. The step's frames are
  // followed by the run's closing frame.
  void stepUpInARun(int k, int speed) {
    window.showFrame();
    window.frames.clear();
    window.holds.clear();
    const std::string_view alphabet = columnAlphabet(diskAlphabets(), window.fields[Field::diskOrder], k);
    const std::int32_t next = (state.positions[static_cast<std::size_t>(k)] + 1) % kLetters;
    window.fields[Field::plainMessage] = state.entryRow.substr(0, static_cast<std::size_t>(k));
    window.fields[Field::plainMessage].push_back(rowLetter(alphabet, next, 0));
    window.speedValue = speed;
    drive.run(Mode::encode);
  }

  State state;
  FakeWindow window{state};
  Drive drive;
};

}  // namespace zw::test
