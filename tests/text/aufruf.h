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

struct Ergebnis {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string aus;
  std::string fehler;
};

inline std::string dateiLesen(const std::filesystem::path& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream inhalt;
  inhalt << datei.rdbuf();
  return inhalt.str();
}

// `ausgabe` replaces the file that takes standard output (e.g. /dev/full);
// `eingabe` names what standard input reads, else the text `ein` is put there.
inline Ergebnis aufrufen(const std::vector<std::string>& argumente, const std::string& ein = "",
                         const std::string& eingabe = "", const std::string& ausgabe = "") {
  namespace fs = std::filesystem;
  static int nummer = 0;
  const fs::path ordner =
      fs::temp_directory_path() / ("zw-text-" + std::to_string(::getpid()) + "-" + std::to_string(nummer++));
  fs::create_directories(ordner);
  const fs::path einPfad = eingabe.empty() ? ordner / "ein" : fs::path(eingabe);
  const fs::path ausPfad = ausgabe.empty() ? ordner / "aus" : fs::path(ausgabe);
  const fs::path fehlerPfad = ordner / "fehler";
  if (eingabe.empty()) std::ofstream(einPfad, std::ios::binary) << ein;

  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addopen(&aktionen, 0, einPfad.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&aktionen, 1, ausPfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&aktionen, 2, fehlerPfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> alle = {ZW_TEXTWALZE};
  alle.insert(alle.end(), argumente.begin(), argumente.end());
  std::vector<char*> argv;
  for (std::string& a : alle) argv.push_back(a.data());
  argv.push_back(nullptr);

  Ergebnis ergebnis;
  pid_t pid = 0;
  if (posix_spawn(&pid, ZW_TEXTWALZE, &aktionen, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) ergebnis.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&aktionen);
  if (ausgabe.empty()) ergebnis.aus = dateiLesen(ausPfad);
  ergebnis.fehler = dateiLesen(fehlerPfad);
  fs::remove_all(ordner);
  return ergebnis;
}
