/*
 * Empties the log file once at construction, then reopens it in append mode for each line, so no
 * file handle is held between lines.
 */
#include "Log.h"

Log::Log(const std::string &fileName) : _fileName(fileName) {
  if (_fileName.empty()) return;
  // Opening with trunc is what empties or creates the file; nothing has to be written.
  std::ofstream file(_fileName, std::ios::out | std::ios::trunc);
  closeFile(file);
}

void Log::appendLine(const std::string &line) const {
  std::ofstream file = openFile();
  if (!file.is_open()) return;
  std::string safe = line;
  for (char &c : safe) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as below 0x20;
    // the cast keeps them intact.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  // Added after the loop, which would turn it into '?'.
  safe += '\n';
  file.write(safe.data(), static_cast<std::streamsize>(safe.size()));
  closeFile(file);
}

std::ofstream Log::openFile() const {
  std::ofstream file;
  if (!_fileName.empty()) file.open(_fileName, std::ios::out | std::ios::app);
  return file;
}

void Log::closeFile(std::ofstream &file) {
  if (file.is_open()) file.close();
}
