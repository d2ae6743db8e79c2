// The 25 disk alphabets: disk B (item 0) to disk Z (item 24). Each begins with
// 'A' and has the disk's own letter second. Written here only; the rules, the
// window, the command line and the tests all read this table.
#pragma once

#include <array>
#include <string_view>

#include "model/konstanten.h"

namespace zw {

using Alphabete = std::array<std::string_view, kScheiben>;

const Alphabete& scheibenAlphabete();

// Item number of the disk named by a disk letter 'B'..'Z'.
constexpr int scheibenNummer(char scheibenBuchstabe) { return scheibenBuchstabe - 'B'; }

}  // namespace zw
