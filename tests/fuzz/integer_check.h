// The check behind the fuzz entry, shared by the libFuzzer binary and the plain
// replay of the committed corpus. Qt-free; depends only on model/integer.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zw::fuzz {

// The conversion rules read a second, slow way; nothing shared with model/.
std::optional<std::int32_t> reference(std::string_view text);

// Empty when the reference gives the hand-worked answer for every known case,
// otherwise one line per case it gets wrong.
std::string referenceErrors();

// Empty when tryInteger() and integer() agree with the reference on
// this input, otherwise a line naming the input, what was expected and what came.
std::string disagreement(std::string_view input);

// The input with every byte outside printable ASCII written as \xNN, quoted.
std::string escaped(std::string_view text);
std::string asText(std::optional<std::int32_t> value);

}  // namespace zw::fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
