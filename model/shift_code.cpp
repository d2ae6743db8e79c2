#include "model/shift_code.h"

namespace zw {

bool flipsShiftCode(std::int32_t shiftCode, Mode mode) { return mode == Mode::encode ? shiftCode < 0 : shiftCode > 0; }

std::int32_t runShiftCode(std::int32_t shiftCode, Mode mode) {
  if (!flipsShiftCode(shiftCode, mode)) return shiftCode;
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(shiftCode));
}

std::int64_t effectiveShift(std::int32_t shiftCode) {
  return shiftCode < 0 ? std::int64_t{shiftCode} + kLetters : shiftCode;
}

ShiftCode ShiftCode::ofRun(std::int32_t typed, Mode mode) {
  // Encoding reads the exit row `shift` rows below the message; decoding sets
  // the secret message and reads the plain one `shift` rows below it, so the
  // secret one lies as many rows above.
  const std::int64_t shift = effectiveShift(runShiftCode(typed, mode));
  const std::int64_t below = (mode == Mode::encode ? shift : -shift) % kLetters;
  return ShiftCode(static_cast<std::int32_t>(below < 0 ? below + kLetters : below));
}

ShiftCode RandomCodes::next() {
  constexpr std::uint32_t kRange = kLastRandomCode - kFirstRandomCode + 1;
  return ShiftCode(kFirstRandomCode + static_cast<std::int32_t>(random_.below(kRange)));
}

}  // namespace zw
