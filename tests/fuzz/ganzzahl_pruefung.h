// The check behind the fuzz entry, shared by the libFuzzer binary and the plain
// replay of the committed corpus. Qt-free; depends only on model/ganzzahl.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zw::fuzz {

// The conversion rules read a second, slow way; nothing shared with model/.
std::optional<std::int32_t> referenz(std::string_view text);

// Empty when the reference gives the hand-worked answer for every known case,
// otherwise one line per case it gets wrong.
std::string referenzFehler();

// Empty when ganzzahlVersuchen() and ganzzahl() agree with the reference on
// this input, otherwise a line naming the input, what was expected and what came.
std::string abweichung(std::string_view eingabe);

// The input with every byte outside printable ASCII written as \xNN, quoted.
std::string sichtbar(std::string_view text);
std::string alsText(std::optional<std::int32_t> wert);

}  // namespace zw::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);
