#include "model/cylinder.h"

#include "model/integer.h"

namespace zw {

namespace {

// Letter index brought into 0..25, whatever the sign or size of the input.
int letterIndex(std::int64_t index) {
  const auto remainder = static_cast<int>(index % kLetters);
  return remainder < 0 ? remainder + kLetters : remainder;
}

}  // namespace

void State::reset() {
  positions.fill(0);
  turnOffsets.fill(0.0);
}

void State::buildReadingRows(const Alphabets& alphabets, std::string_view diskOrder, std::int64_t shift) {
  entryRow.clear();
  exitRow.clear();
  for (int k = 0; k < kDisks; ++k) {
    const std::string_view alphabet = columnAlphabet(alphabets, diskOrder, k);
    const std::int32_t position = positions[static_cast<std::size_t>(k)];
    entryRow.push_back(rowLetter(alphabet, position, 0));
    exitRow.push_back(exitLetter(alphabet, position, shift));
  }
}

bool allDiskLetters(std::string_view text) {
  for (const char c : text) {
    if (c < 'B' || c > 'Z') return false;
  }
  return true;
}

bool usableDiskOrder(std::string_view text) {
  return text.size() == static_cast<std::size_t>(kDisks) && allDiskLetters(text);
}

std::string_view drawnDiskOrder(std::string_view diskOrderText) {
  return usableDiskOrder(diskOrderText) ? diskOrderText : kDefaultDiskOrder;
}

FrameSettings frameSettings(std::string_view diskOrderText, std::string_view shiftCodeText) {
  return {drawnDiskOrder(diskOrderText), effectiveShift(integer(shiftCodeText))};
}

std::string runMessage(std::string_view text) {
  std::string message;
  // Only the bytes 'A'..'Z' count, so a UTF-8 sequence (an umlaut) falls away whole.
  for (const char c : text) {
    if (c >= 'A' && c <= 'Z') message.push_back(c);
    if (message.size() == static_cast<std::size_t>(kMaxMessage)) break;
  }
  return message;
}

char rowLetter(std::string_view alphabet, std::int32_t position, int row) {
  return alphabet[static_cast<std::size_t>(letterIndex(std::int64_t{position} + row))];
}

char exitLetter(std::string_view alphabet, std::int32_t position, std::int64_t shift) {
  return alphabet[static_cast<std::size_t>(letterIndex(std::int64_t{position} + shift))];
}

}  // namespace zw
