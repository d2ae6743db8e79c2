// What reading without the shift code costs the library on a long message:
// AutoDecoder choosing the code as the letters come and decoding with it,
// against decoding with the code given, on the same 10 MB of cipher text,
// both in the pieces the command line reads and timed alternately in the same
// run (figures.h). The last line printed is "auto/decode (10 MB): R".
#include <cstdio>
#include <string>

#include "analysis/shift_code.h"
#include "bench/figures.h"
#include "bench/held_out.h"
#include "model/line_coder.h"

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 16;  // as zidiriraz-text reads standard input
constexpr std::int32_t kCode = 3;

}  // namespace

int main(int argc, char** argv) {
  zw::bench::Figures figures(argc, argv, zw::bench::Clock::cpu);
  const std::size_t bytes = figures.quick() ? 100'000 : 10'000'000;
  // Cipher lines enciphered from the held-out prose of the tests, German and
  // English, repeated.
  const std::string text = zw::bench::heldOutCipher(zw::bench::kHeldOutOrder, kCode, bytes);
  if (text.empty()) {
    std::fprintf(stderr, "analysis_bench: no held-out prose in %s\n", ZW_ANALYSIS_DATA);
    return 1;
  }
  // Every run must write the lines in full: one that wrote less would flatter its figure.
  const std::size_t lines = zw::codeText(zw::bench::kHeldOutOrder, zw::ShiftCode(kCode), zw::Mode::decode, text).size();
  // The text piece by piece to `add`, then `end`: the bytes written, each
  // piece's lines dropped as if written.
  std::string out;
  const auto inPieces = [&](const auto& add, const auto& end) {
    std::size_t written = 0;
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
      out.clear();
      add(std::string_view(text).substr(at, kPiece), out);
      written += out.size();
    }
    out.clear();
    end(out);
    return written + out.size();
  };

  const auto decode = [&]() -> const char* {
    zw::LineCoder coder(zw::bench::kHeldOutOrder, zw::ShiftCode(kCode), zw::Mode::decode);
    const std::size_t written = inPieces([&](std::string_view piece, std::string& into) { coder.feed(piece, into); },
                                         [&](std::string& into) { coder.end(into); });
    return written == lines ? nullptr : "decoding wrote another length";
  };
  const auto autoDecode = [&]() -> const char* {
    zw::AutoDecoder decoder(zw::bench::kHeldOutOrder);
    const std::size_t written = inPieces([&](std::string_view piece, std::string& into) { decoder.add(piece, into); },
                                         [&](std::string& into) { decoder.end(into); });
    if (decoder.shiftCode() != zw::ShiftCode(kCode)) return "chose the wrong shift code";
    return written == lines ? nullptr : "decoding wrote another length";
  };
  figures.add({.label = "auto/decode (" + zw::bench::sizeName(bytes) + ")", .subject = autoDecode, .floor = decode});
  return figures.run("analysis_bench");
}
