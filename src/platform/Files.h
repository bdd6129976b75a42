#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace platform {
// Names (not paths) of the regular files in `folder` whose name ends in
// `suffix`, ignoring ASCII case, in byte order. Empty when the folder cannot
// be read.
std::vector<std::string> listFiles(const std::string &folder, const std::string &suffix);

// The path as given when it exists; otherwise each component is looked up
// case-insensitively (data made on a case-blind system must load). Falls back
// to the path as given when no match is found, so the caller's own error
// handling sees the original name. While a ListingCache is active on the
// thread, the folders' listings are read once and answer instead.
std::string resolvePath(const std::string &path);

// fopen over resolvePath for reading modes; writing modes open the path as given.
FILE *openFile(const std::string &path, const char *mode);

bool isRegularFile(const std::string &path);
bool isDirectory(const std::string &path);
}  // namespace platform
