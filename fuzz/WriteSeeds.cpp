// Usage: fuzz_seeds <folder>. One file per chunk sequence of the unit tests.
#include <fstream>
#include <iostream>

#include "MessageCases.h"

int main(int argc, char **argv) {
  if (argc != 2) {
    std::cerr << "usage: fuzz_seeds <folder>\n";
    return 2;
  }
  int n = 0;
  for (const ChunkCase &c : chunkCases()) {
    std::ofstream file(std::string(argv[1]) + "/seed-" + std::to_string(n++), std::ios::binary);
    file << joinChunks(c.chunks);
    if (!file) return 1;
  }
  return 0;
}
