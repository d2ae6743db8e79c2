// The 25 disk alphabets: disk B (item 0) to disk Z (item 24). Each begins with
// 'A' and has the disk's own letter second. The window keeps a copy as data of
// its layout; this table is the one the rules and tests are checked against.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/konstanten.h"

namespace zw {

using Alphabete = std::array<std::string, kScheiben>;

const std::array<std::string_view, kScheiben>& scheibenAlphabete();

// Item number of the disk named by a disk letter 'B'..'Z'.
constexpr int scheibenNummer(char scheibenBuchstabe) { return scheibenBuchstabe - 'B'; }

}  // namespace zw
