// A message to break, for the tests of the break's thread and of the analysis
// window: German prose of five lines and more (125 letters and more), a key,
// and the prose enciphered with it. No Qt.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/line_coder.h"

namespace zw::test {

inline constexpr char kProse[] =
    "Als ich entführt wurde, begannen meine Eltern aktiv zu werden. Sie vermieteten mein Zimmer. "
    "Was ist denn aber für ein Unterschied, ob die Weiber geradezu den Staat regieren, oder ob die, "
    "welche ihn regieren, sich von den Weibern beherrschen lassen?";
inline constexpr char kOrder[] = "YNXWSZJGFQRDVMTOHUPLEKICB";
inline constexpr std::int32_t kCode = 10;

inline std::string cipherOf(std::string_view plain) { return codeText(kOrder, kCode, Mode::encode, plain); }

// `times` copies of the prose, one after the other.
inline std::string proseTimes(int times) {
  std::string prose;
  for (int i = 0; i < times; ++i) prose += kProse;
  return prose;
}

}  // namespace zw::test
