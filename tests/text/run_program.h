// Runs the built zidiriraz-text as a user's shell would: arguments, a text on
// standard input, and what comes out of standard output and standard error
// with the exit status.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct Result {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string errors;
};

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// `outputFile` and `errorsFile` replace the files that take standard output
// and standard error (e.g. /dev/full); `inputFile` names what standard input
// reads, else the text `in` is put there.
inline Result runProgram(const std::vector<std::string>& arguments, const std::string& in = "",
                         const std::string& inputFile = "", const std::string& outputFile = "",
                         const std::string& errorsFile = "") {
  namespace fs = std::filesystem;
  static int number = 0;
  const fs::path folder =
      fs::temp_directory_path() / ("zw-text-" + std::to_string(::getpid()) + "-" + std::to_string(number++));
  fs::create_directories(folder);
  const fs::path inPath = inputFile.empty() ? folder / "stdin" : fs::path(inputFile);
  const fs::path outPath = outputFile.empty() ? folder / "stdout" : fs::path(outputFile);
  const fs::path errorsPath = errorsFile.empty() ? folder / "stderr" : fs::path(errorsFile);
  if (inputFile.empty()) std::ofstream(inPath, std::ios::binary) << in;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> all = {ZW_TEXT_PROGRAM};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  Result result;
  pid_t pid = 0;
  if (posix_spawn(&pid, ZW_TEXT_PROGRAM, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (outputFile.empty()) result.out = readFile(outPath);
  if (errorsFile.empty()) result.errors = readFile(errorsPath);
  fs::remove_all(folder);
  return result;
}
