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

ShiftCode ShiftCode::ofRun(std::int32_t typed, Mode mode, int letters) {
  // Encoding reads the exit row `shift` rows below the message; decoding sets
  // the secret message and reads the plain one `shift` rows below it, so the
  // secret one lies as many rows above. (The window raises a negative shift by
  // 26 once, effectiveShift, which changes no row counted round 26 letters.)
  const std::int64_t shift = runShiftCode(typed, mode);
  const std::int64_t below = (mode == Mode::encode ? shift : -shift) % letters;
  return ShiftCode(static_cast<std::int32_t>(below < 0 ? below + letters : below));
}

ShiftCode RandomCodes::next() {
  const auto range = static_cast<std::uint32_t>(letters_ - 2 - kFirstRandomCode + 1);
  return ShiftCode(kFirstRandomCode + static_cast<std::int32_t>(random_.below(range)));
}

}  // namespace zw
