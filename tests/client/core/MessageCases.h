/*
 * Builds received byte sequences in a readable form, together with the reports a correct message
 * handler gives for them. The central table pairs the chunks of each case with the events expected
 * per chunk, and its frames and reports are put together by the small helpers before it. A second
 * pair of functions packs a chunk list into one string and takes it apart again, with a zero byte
 * as the border. Everything here is plain data and string work without a reader of its own, so
 * different tests can run the same cases.
 */
#pragma once

#include <string>
#include <vector>

// Received bytes written readably: '<' stands for 0x02, '>' for 0x03 and
// '|' for 0x1F; every other character is itself.
inline std::string wire(const std::string &readable) {
  std::string bytes = readable;
  for (char &c : bytes) {
    if (c == '<') c = '\x02';
    else if (c == '>') c = '\x03';
    else if (c == '|') c = '\x1f';
  }
  return bytes;
}

// The rest begins with the delimiter read last, followed by the whole frame. badEnding("95",
// "><95|7>") thus says that reading stopped at the 0x03 of "<95|7>", while a leading '|' says that
// it stopped at a separator with something still unread.
inline std::string badEnding(const std::string &code, const std::string &readableRest) {
  return "Bad message ending. code=" + code + "; remaining message = " + wire(readableRest);
}

// A message frame whose whole length, from its 0x02 up to its 0x03, is
// `length`: SV_MESSAGE with a text of x's.
inline std::string messageOfLength(std::size_t length) {
  // The head "<79|" takes 4 characters and the closing 0x03 is not counted: length 1022 gives 1018
  // x's and a string of 1023 bytes. A length below 4 would wrap around, as the type is unsigned.
  return wire("<79|") + std::string(length - 4, 'x') + wire(">");
}

// Chunks handed to the message handler one call each, and per call what
// happened: "handled <code>" for a frame that passed its end check, or the
// malformed-frame report.
struct ChunkCase {
  std::string name;
  std::vector<std::string> chunks;
  // Needs as many lists as there are chunks. An empty list means that the call reported nothing,
  // either because a frame is still waiting for its end or because it was dropped silently.
  std::vector<std::vector<std::string>> events;  // one list per chunk
};

inline std::string handled(int code) { return "handled " + std::to_string(code); }

inline const std::vector<ChunkCase> &chunkCases() {
  // Built once, on the first call, so the returned reference stays good for later callers.
  static const std::vector<ChunkCase> cases = [] {
    const std::string long1022 = messageOfLength(1022);
    const std::string long1023 = messageOfLength(1023);
    // The head and 1018 x's. The report of an over-long frame shows this start only, without the
    // rest or the 0x03.
    const std::string cut1023 = long1023.substr(0, 1022);  // what fits the limit
    // Two cases traced. The 2000-byte frame has 4 + 1020 = 1024 characters in its first chunk,
    // past the limit of 1022, so it is reported at once with 1018 a's; the second chunk is
    // skipped, its 0x02 included, and reading resumes after the 0x03 in the third. In the
    // silent-drop case the malformed 130 discards "<80>" and also the waiting "<8", so the next
    // chunk's "0>" is garbage and only 86 is handled.
    std::vector<ChunkCase> c = {
        {"frame split over two chunks", {wire("<8"), wire("0>")}, {{}, {handled(80)}}},
        {"two and a half frames",
         {wire("<80><78|5><8"), wire("1>")},
         {{handled(80), handled(78)}, {handled(81)}}},
        {"garbage before and after frames is dropped",
         {wire("xyz<80>trailing"), wire("junk<86>")},
         {{handled(80)}, {handled(86)}}},
        {"a chunk without any frame", {wire("no frame here"), wire("<87>")}, {{}, {handled(87)}}},
        {"1022-character frame over three chunks",
         {long1022.substr(0, 400), long1022.substr(400, 600), long1022.substr(1000)},
         {{}, {}, {handled(79)}}},
        {"1023-character frame in one chunk is dropped whole",
         {long1023 + wire("<80>")},
         {{"Bad message ending. code=79; remaining message = " + wire("|") + cut1023, handled(80)}}},
        {"1023-character frame over two chunks is dropped whole",
         {long1023.substr(0, 1023), long1023.substr(1023) + wire("<80>")},
         {{"Bad message ending. code=79; remaining message = " + wire("|") + cut1023},
          {handled(80)}}},
        {"2000-byte frame over chunks, with a 0x02 inside",
         {wire("<79|") + std::string(1020, 'a'), std::string(500, 'b') + wire("<86"),
          std::string(480, 'c') + wire("><87>")},
         {{"Bad message ending. code=79; remaining message = " + wire("|") + wire("<79|") +
           std::string(1018, 'a')},
          {},
          {handled(87)}}},
        {"a list of count 0 ends right after the count", {wire("<84|0>")}, {{handled(84)}}},
        {"a list whose count is larger than the frame",
         {wire("<84|1000000|a|b>"), wire("<84|99999|||>")},
         {{badEnding("84", "|<84|1000000|a|b>")}, {badEnding("84", "|<84|99999|||>")}}},
        {"a list with its texts", {wire("<84|2|ann|bob>")}, {{handled(84)}}},
        {"list of pairs ending with a number", {wire("<174|5|2|wood|3|stone|4>")}, {{handled(174)}}},
        {"list of pairs ending with an empty text", {wire("<225|2|1|fire|0|>")}, {{handled(225)}}},
        {"unknown codes without arguments do nothing",
         {wire("<999><110><5><-4>")},
         {{}}},
        {"unknown codes with arguments are reported",
         {wire("<999|x><110|1>")},
         {{badEnding("999", "|<999|x>"), badEnding("110", "|<110|1>")}}},
        {"welcome with an argument", {wire("<80|x>")}, {{badEnding("80", "|<80|x>")}}},
        {"a frame that ends early is malformed",
         {wire("<95|7><95|7|1.5|2>")},
         {{badEnding("95", "><95|7>"), handled(95)}}},
        {"a frame with one argument too many", {wire("<95|7|1.5|2|9>")}, {{badEnding("95", "|<95|7|1.5|2|9>")}}},
        {"numbers that do not parse",
         {wire("<78|abc><78|><107|1|40000><107|1|-5>")},
         {{badEnding("78", "|<78|abc>"), badEnding("78", "|<78|>"), badEnding("107", "|<107|1|40000>"),
           handled(107)}}},
        {"a code that does not parse; code and delimiter start afresh",
         {wire("<80|x><abc>")},
         {{badEnding("80", "|<80|x>"),
           "Bad message ending. code=0; remaining message = " + std::string(1, '\0') + wire("<abc>")}}},
        {"a last text holds no separator", {wire("<84|2|ann|bob|carl><79|a|b>")},
         {{badEnding("84", "|<84|2|ann|bob|carl>"), badEnding("79", "|<79|a|b>")}}},
        {"silent-drop codes discard the rest of the chunk",
         {wire("<130|x><80><8"), wire("0><86>")},
         {{}, {handled(86)}}},
        {"a silent-drop code that is well formed goes on", {wire("<130|7><80>")}, {{handled(130), handled(80)}}},
        {"empty texts: allowed for most codes",
         {wire("<79|><79><83|><230|bob|>")},
         {{handled(79), handled(79), handled(83), handled(230)}}},
        {"empty texts: refused by the listed codes",
         {wire("<131|><80>"), wire("<150|bob|><80>"), wire("<212><80>"), wire("<131|eve><80>")},
         {{}, {}, {}, {handled(131), handled(80)}}},
        {"an empty text refused inside a list", {wire("<160|1|><80>")}, {{}}},
        {"echo with and without arguments",
         {wire("<327|8|5|6><327|5><327|5|>")},
         {{handled(327), handled(327), handled(327)}}},
        {"stats with and without composites",
         {wire("<175|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|1.5>"),
          wire("<175|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|1.5|3|-4>"),
          wire("<175|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|1.5|x>")},
         {{handled(175)},
          {handled(175)},
          {badEnding("175", "|<175|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|1.5|x>")}}},
        {"an error code with and without its argument",
         {wire("<283><283|x><306|axe><306|axe|2>")},
         {{handled(283), badEnding("283", "|<283|x>"), handled(306), badEnding("306", "|<306|axe|2>")}}},
    };
    return c;
  }();
  return cases;
}

// A fuzz input as chunks: the bytes between zero bytes, each one call of the
// message handler. Received chunks never hold a zero byte (the read cuts
// there), so the zero byte is free to mark where one chunk ends.
template <typename HandleChunk>
void forEachChunk(const std::string &input, HandleChunk handle) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = input.find('\0', start);
    // The last piece has no zero byte behind it and runs to the end of the input. An empty input
    // still gives one call, with an empty chunk.
    handle(input.substr(start, end == std::string::npos ? std::string::npos : end - start));
    // Checked after the call, so that the last piece is handled too. An input that ends in a zero
    // byte therefore gives a final empty chunk.
    if (end == std::string::npos) return;
    start = end + 1;
  }
}

// The reverse of forEachChunk, provided no chunk holds a zero byte. An empty list does not survive
// the round trip: it becomes "", which reads back as one empty chunk.
inline std::string joinChunks(const std::vector<std::string> &chunks) {
  std::string input;
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    // Only between chunks, as a zero byte at the end would add an empty chunk when the input is
    // split again.
    if (i > 0) input += '\0';
    input += chunks[i];
  }
  return input;
}
