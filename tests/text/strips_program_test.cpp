// zidiriraz-text streifen: a page of PDF that a reader renders, whose lines of
// letters, as the reader places them, are the cylinder's rows in the disk
// order given; on A4 and US Letter, to standard output or a file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "model/alphabets.h"
#include "model/cylinder.h"
#include "model/strips.h"
#include "tests/pdf_letters.h"
#include "tests/text/english.h"
#include "tests/text/run_program.h"

namespace {

namespace fs = std::filesystem;

struct TempFolder {
  fs::path path = fs::temp_directory_path() / ("zw-strips-" + std::to_string(::getpid()));
  TempFolder() { fs::create_directories(path); }
  ~TempFolder() { fs::remove_all(path); }
};

// The reading row with every disk at `position`, as a frame builds it.
std::string cylinderRow(const std::string& diskOrder, int position) {
  zw::State state;
  state.positions.fill(position);
  state.buildReadingRows(zw::diskAlphabets(), diskOrder, 3);
  return state.entryRow;
}

TEST(StripsProgram, ThePrintedLinesAreTheCylindersRows) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> arguments;
    std::string diskOrder;
    const char* mediaBox;
  };
  const Case cases[] = {
      {{"streifen"}, "BCDEFGHIJKLMNOPQRSTUVWXYZ", "/MediaBox [0 0 595.28 841.89]"},
      {{"streifen", "--reihenfolge", "ynxwszjgfqrdvmtohuplekicb", "--papier", "letter"},
       "YNXWSZJGFQRDVMTOHUPLEKICB",
       "/MediaBox [0 0 612.00 792.00]"},
      {{"streifen", "--papier=A4", "--reihenfolge", "ZYXWVUTSRQPONMLKJIHGFEDCB"},
       "ZYXWVUTSRQPONMLKJIHGFEDCB",
       "/MediaBox [0 0 595.28 841.89]"},
  };
  for (const Case& c : cases) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(c.diskOrder + (english ? " in English" : ""));
      const Result result = runProgram(english ? test::inEnglish(c.arguments) : c.arguments);
      ASSERT_EQ(result.status, 0) << result.errors;
      EXPECT_EQ(result.errors, "");
      EXPECT_TRUE(result.out.starts_with("%PDF-1.4\n"));
      EXPECT_NE(result.out.find(c.mediaBox), std::string::npos);
      const fs::path pdf = folder.path / "strips.pdf";
      std::ofstream(pdf, std::ios::binary) << result.out;

      const auto lines = test::lettersAsPlaced(pdf, folder.path);
      // The disk letters, then the alphabets twice over; the heading's words are longer.
      ASSERT_EQ(lines.size(), 1u + zw::kStripLetters);
      EXPECT_EQ(lines[0], c.diskOrder);
      for (int i = 0; i < zw::kStripLetters; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(1 + i)], cylinderRow(c.diskOrder, i % zw::kLetters))
            << "letter place " << i;
      }
      const std::string render =
          "pdftoppm -r 30 -png -singlefile '" + pdf.string() + "' '" + (folder.path / "page").string() + "'";
      EXPECT_EQ(std::system(render.c_str()), 0);
      EXPECT_GT(fs::file_size(folder.path / "page.png"), 1000u);
    }
  }
}

TEST(StripsProgram, ToAFileOrNone) {
  TempFolder folder;
  const fs::path file = folder.path / "streifen.pdf";
  const Result written = runProgram({"streifen", "--ausgabe", file.string()});
  EXPECT_EQ(written.status, 0) << written.errors;
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(readFile(file), runProgram({"streifen"}).out);

  const Result unwritable = runProgram({"strips", "--output", (folder.path / "no" / "such.pdf").string()});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.errors.find("cannot open"), std::string::npos) << unwritable.errors;

  const Result full = runProgram({"strips"}, "", "", "/dev/full");
  EXPECT_EQ(full.status, 1);
  const Result fullFile = runProgram({"strips", "--output", "/dev/full"});
  EXPECT_EQ(fullFile.status, 1);
  EXPECT_NE(fullFile.errors.find("cannot write /dev/full"), std::string::npos) << fullFile.errors;
}

}  // namespace
