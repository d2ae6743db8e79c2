#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/alphabete.h"

namespace zw {
namespace {

TEST(Alphabete, JedesIstEinePermutationMitAVorneUndDerScheibeZweitens) {
  const auto& alphabete = scheibenAlphabete();
  for (int nummer = 0; nummer < kScheiben; ++nummer) {
    const std::string alphabet(alphabete[static_cast<std::size_t>(nummer)]);
    SCOPED_TRACE(alphabet);
    std::string sortiert = alphabet;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(sortiert, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(alphabet[0], 'A');
    EXPECT_EQ(scheibenNummer(alphabet[1]), nummer);
  }
}

}  // namespace
}  // namespace zw
