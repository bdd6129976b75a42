/*
 * Gives a test a scratch directory on disk: the constructor creates it, file() writes into it and
 * the destructor deletes the tree.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under /tmp, removed with its contents at the end of scope.
class TempFolder {
 public:
  TempFolder() {
    char pattern[] = "/tmp/mirvon-test-XXXXXX";
    const char *made = ::mkdtemp(pattern);
    // mkdtemp gives null on failure; the path then stays empty and the destructor skips the
    // removal.
    _path = made ? made : "";
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  TempFolder(const TempFolder &) = delete;
  TempFolder &operator=(const TempFolder &) = delete;

  const std::string &path() const { return _path; }
  std::string file(const std::string &relative, const std::string &contents = "x") const {
    const std::string full = _path + "/" + relative;
    std::ofstream(full) << contents;
    return full;
  }

 private:
  std::string _path;
};
