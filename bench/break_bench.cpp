// What breaking a message costs: breakCipher on a message of 10 lines and of
// 2 lines from the cipher text alone (and the 10 lines with a probable word),
// each against the least any attack must look at in that message: every line
// decoded with every disk at every place under every shift code, which is 625
// decodes of it by the program's own coder (the key's 25 rotations under each
// of the 25 codes), the coders made beforehand as an attack makes its tables
// once. A 2-line message's key need not come out whole; its time is what
// counts here.
//
// Then what the row per line costs: the same letters written with a row drawn
// for every line, 10 and 5 lines of them, broken against the break of them
// written with one code ("per-line/one code"); and a one-code message broken
// by the break that decides the kind for itself against one told the kind
// ("decide/same").
//
// Then a set of 36 disks of A..Z drawn from a seed: a message of 12 lines of
// 36 letters with a row drawn for every line and a shuffled order, broken
// against the same floor on that set: every disk at every place under every
// code, 36 rotations of its key under each of 25 codes, 900 decodes.
//
// Timed alternately in the same run (figures.h); the last lines printed are
// the figures, "break/floor (10 lines): R" and the rest.
#include <cstdio>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/breaker.h"
#include "analysis/decode_table.h"
#include "bench/figures.h"
#include "bench/held_out.h"
#include "model/constants.h"
#include "model/disk_set.h"
#include "model/line_coder.h"
#include "model/random.h"
#include "model/shift_code.h"

namespace {

constexpr std::int32_t kCode = 7;

struct Message {
  // `lines` lines of the held-out German prose of the tests, from its 200th
  // letter, enciphered with kCode or with a row drawn for every line; empty
  // without the prose.
  Message(std::size_t lines, bool perLine) {
    const std::string letters = zw::bench::heldOutLetters({"held_out.de"});
    const std::size_t size = lines * zw::kDisks;
    if (letters.size() < 200 + size) return;
    plain = letters.substr(200, size);
    zw::RandomCodes draw(1917);
    codes = {zw::ShiftCode(kCode)};
    if (perLine) {
      codes.clear();
      for (std::size_t line = 0; line < lines; ++line) codes.push_back(draw.next());
    }
    cipher = zw::codeText(zw::bench::kHeldOutOrder, codes, zw::Mode::encode, plain);
  }
  std::string plain;
  zw::LineCodes codes;
  std::string cipher;
};

// Every disk of the set at every place under every code: one coder for each
// rotation of the key under each code, 625 on the M-94 set. Made where they
// stay: a coder points into its own tables.
std::deque<zw::LineCoder> everyRotation(const zw::DiskSet& set, const zw::DiskOrder& order) {
  std::deque<zw::LineCoder> coders;
  for (std::int32_t code = 1; code < static_cast<std::int32_t>(set.letters().size()); ++code) {
    for (std::size_t turn = 0; turn < order.size(); ++turn) {
      zw::DiskOrder rotated(order.begin() + static_cast<std::ptrdiff_t>(turn), order.end());
      rotated.insert(rotated.end(), order.begin(), order.begin() + static_cast<std::ptrdiff_t>(turn));
      coders.emplace_back(set, rotated, zw::ShiftCode(code), zw::Mode::decode);
    }
  }
  return coders;
}

// The cipher decoded by each coder.
const char* decodeEach(std::deque<zw::LineCoder>& coders, const std::string& cipher) {
  static std::string out;
  std::size_t written = 0;
  for (zw::LineCoder& coder : coders) {
    out.clear();
    coder.feed(cipher, out);
    coder.end(out);
    written += out.size();
  }
  return written == coders.size() * cipher.size() ? nullptr : "a decode wrote another length";
}

// The held-out prose on a set of 36 disks drawn from a seed, 12 lines of it
// with a row drawn for every line, under a shuffled order.
struct SetMessage {
  SetMessage() : set(drawn()) {
    const std::string letters = zw::bench::heldOutLetters({"held_out.de"});
    const auto disks = static_cast<std::size_t>(set.disks());
    if (letters.size() < 200 + 12 * disks) return;
    zw::SeededRandom random(36);
    for (int disk = 0; disk < set.disks(); ++disk) order.push_back(disk);
    for (std::size_t i = order.size() - 1; i > 0; --i) {
      std::swap(order[i], order[random.below(static_cast<std::uint32_t>(i + 1))]);
    }
    zw::RandomCodes draw(1917);
    for (int line = 0; line < 12; ++line) codes.push_back(draw.next());
    zw::LineCoder coder(
        set, order, [this](std::size_t line) { return codes[line]; }, zw::Mode::encode);
    coder.feed(letters.substr(200, 12 * disks), cipher);
    coder.end(cipher);
  }
  static zw::DiskSet drawn() {
    zw::SeededRandom random(1790);
    return zw::randomDiskSet(36, random);
  }
  zw::DiskSet set;
  zw::DiskOrder order;
  zw::LineCodes codes;
  std::string cipher;
};

const char* breakMessage(const SetMessage& message) {
  const zw::BreakOutcome outcome = zw::breakCipher(message.cipher, {{}, 1, zw::LineRows::decide, &message.set});
  if (outcome.results.empty()) return "no result";
  const zw::BreakResult& best = outcome.results.front();
  if (best.disks != message.order || best.codes != message.codes) return "the key did not come out";
  return nullptr;
}

const char* breakMessage(const Message& message, const std::vector<std::string>& words, bool whole,
                         zw::LineRows rows = zw::LineRows::decide) {
  const zw::BreakOutcome outcome = zw::breakCipher(message.cipher, {zw::probableWords(words), 1, rows});
  if (outcome.results.empty()) return "no result";
  const zw::BreakResult& best = outcome.results.front();
  if (whole && (best.order != zw::bench::kHeldOutOrder || best.codes != message.codes)) {
    return "the key did not come out";
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  zw::bench::Figures figures(argc, argv, zw::bench::Clock::cpu);
  const Message ten(10, false);
  const Message two(2, false);
  const Message five(5, false);
  const Message tenRows(10, true);
  const Message fiveRows(5, true);
  if (ten.plain.empty()) {
    std::fprintf(stderr, "break_bench: no held-out prose in %s\n", ZW_ANALYSIS_DATA);
    return 1;
  }
  std::deque<zw::LineCoder> coders = everyRotation(zw::DiskSet::m94(), zw::m94Disks(zw::bench::kHeldOutOrder));
  const std::vector<std::string> word = {ten.plain.substr(120, 10)};  // 10 letters from the middle
  figures.add({.label = "break/floor (10 lines)",
               .subject = [&] { return breakMessage(ten, {}, true); },
               .floor = [&] { return decodeEach(coders, ten.cipher); },
               .decimals = 1,
               .pairs = 9});
  figures.add({.label = "word/floor (10 lines)",
               .subject = [&] { return breakMessage(ten, word, true); },
               .floor = [&] { return decodeEach(coders, ten.cipher); },
               .decimals = 1,
               .pairs = 9});
  figures.add({.label = "break/floor (2 lines)",
               .subject = [&] { return breakMessage(two, {}, false); },
               .floor = [&] { return decodeEach(coders, two.cipher); },
               .decimals = 1,
               .pairs = 9});
  for (const auto& [rows, one, lines] : {std::tuple{&tenRows, &ten, 10}, std::tuple{&fiveRows, &five, 5}}) {
    figures.add({.label = "per-line/one code (" + std::to_string(lines) + " lines)",
                 .subject = [rows] { return breakMessage(*rows, {}, true); },
                 .floor = [one] { return breakMessage(*one, {}, true); },
                 .pairs = 9});
  }
  figures.add({.label = "decide/same (10 lines)",
               .subject = [&] { return breakMessage(ten, {}, true); },
               .floor = [&] { return breakMessage(ten, {}, true, zw::LineRows::same); },
               .pairs = 9});
  const SetMessage thirtySix;
  std::deque<zw::LineCoder> setCoders = everyRotation(thirtySix.set, thirtySix.order);
  figures.add({.label = "36 disks, per-line/floor (12 lines)",
               .subject = [&] { return breakMessage(thirtySix); },
               .floor = [&] { return decodeEach(setCoders, thirtySix.cipher); },
               .decimals = 1,
               .pairs = 9});
  return figures.run("break_bench");
}
