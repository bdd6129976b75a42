/*
 * Runs one plan of reads over a frame reader and returns a line of text for each step, so two
 * readers agree when their vectors of strings are equal. Most lines carry the reader's failed flag
 * and delimiter after the read, which puts a difference at the read that caused it. The signature
 * walk goes first, and the listed reads carry on from wherever it stopped. The transcript and the
 * frame passed beside it must be the same reader, since the helpers read through both.
 */
#pragma once

// A record of what a frame reader did, for comparing two readers read the
// same way: by the code's signature, as the dispatcher does, or by a list of
// reads of every kind a handler may make. Works over any reader with
// MessageFrame's interface.
#include <cstdio>
#include <string>
#include <vector>

#include "AliasOfShort.h"
#include "MessageCode.h"
#include "Serial.h"
#include "client/core/MessageFrame.h"

namespace frame_transcript {

inline std::string show(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);  // exact, signed zeros apart
  return text;
}
inline std::string show(const std::string &text) { return "'" + text + "'"; }
template <typename T>
inline std::string show(T value) {
  // A char comes out as its number, since to_string has no char form: 'q' gives 113.
  return std::to_string(value);
}

// What a frame reader did: one line per read.
template <typename Frame>
class FrameTranscript {
 public:
  explicit FrameTranscript(Frame &frame) : _frame(frame) {}

  void note(const std::string &what) {
    // The cast keeps the delimiter's number from going negative where char is signed. Callers that
    // read inside the argument have finished reading before this line looks at the state.
    lines.push_back(what + " failed=" + std::to_string(_frame.failed()) +
                    " delimiter=" + std::to_string(static_cast<unsigned char>(_frame.delimiter())));
  }
  // Reads into a value that starts at `start`, notes what it then holds.
  template <typename T>
  void read(const char *name, T start) {
    // A distinctive start shows whether a failed read left the value alone or overwrote it; an
    // untouched int still shows 77777.
    T value = start;
    _frame >> value;
    note(std::string(name) + " " + show(value));
  }
  void readText(bool last) {
    std::string text = "unset";
    if (last)
      _frame >> lastText(text);
    else
      _frame >> text;
    note(std::string(last ? "last " : "text ") + show(text));
  }
  void readSerial() {
    Serial serial(12345);
    _frame >> serial;
    note("serial " + show(serial.value()));
  }
  void readBasisPoints() {
    BasisPoints value(4321);
    _frame >> value;
    note("basis points " + show(value.value()) + " " + value.display());
  }
  void finish() {
    // Tells apart readers that gave the same values but did not finish in the same state.
    lines.push_back("ended=" + std::to_string(_frame.ended()) + " text=" + show(std::string(_frame.text())));
  }

  std::vector<std::string> lines;

 private:
  // Not owned: the frame must outlive the transcript.
  Frame &_frame;
};

// The reads a handler may make.
enum class Read {
  CHAR,
  SHORT,
  USHORT,
  INT,
  UNSIGNED,
  LONG,
  ULONGLONG,
  FLOAT,
  DOUBLE,
  SERIAL,
  BASIS_POINTS,
  TEXT,
  LAST_TEXT,
  UNTIL_SEPARATOR,
  UNTIL_END,
  DELIMITER,
  // Stays last, so its value is the number of kinds before it, 16.
  COUNT
};

template <typename Frame>
void perform(FrameTranscript<Frame> &t, Frame &frame, Read read) {
  switch (read) {
    case Read::CHAR:
      return t.read("char", 'q');
    case Read::SHORT:
      return t.read("short", short(-77));
    case Read::USHORT:
      return t.read("ushort", static_cast<unsigned short>(77));
    case Read::INT:
      return t.read("int", 77777);
    case Read::UNSIGNED:
      return t.read("unsigned", 77777u);
    case Read::LONG:
      return t.read("long", -77777L);
    case Read::ULONGLONG:
      return t.read("ulonglong", 77777ULL);
    case Read::FLOAT:
      return t.read("float", -3.25f);
    case Read::DOUBLE:
      return t.read("double", -3.25);
    case Read::SERIAL:
      return t.readSerial();
    case Read::BASIS_POINTS:
      return t.readBasisPoints();
    case Read::TEXT:
      return t.readText(false);
    case Read::LAST_TEXT:
      return t.readText(true);
    case Read::UNTIL_SEPARATOR:
      return t.note("until separator " + show(frame.readArgument()));
    case Read::UNTIL_END:
      return t.note("until end " + show(frame.readUntil(Message::END)));
    case Read::DELIMITER:
      // Yields no value, so its effect shows only in the state that the note adds.
      frame.readDelimiter();
      return t.note("delimiter");
    case Read::COUNT:
      return;
  }
}

// The dispatcher's walk of a signature, over either reader.
template <typename Frame>
void readValue(FrameTranscript<Frame> &t, Frame &frame, ArgType type, bool last) {
  switch (type) {
    case ArgType::TEXT:
      return t.readText(last);
    case ArgType::REST:
      // With the end already reached there is no rest, so neither a read nor a line.
      if (frame.delimiter() == Message::END) return;
      t.note("rest " + show(frame.readUntil(Message::END)));
      // Comes after the note, so the line for the rest shows the delimiter as it was before this
      // step.
      frame.readDelimiter();
      return;
    case ArgType::INT:
      return t.read("int", 77777);
    case ArgType::UNSIGNED:
      return t.read("unsigned", 77777u);
    case ArgType::SERIAL:
      return t.readSerial();
    case ArgType::SHORT:
      return t.read("short", short(-77));
    case ArgType::ARMOUR_CLASS:
    case ArgType::BASIS_POINTS:
    case ArgType::HUNDREDTHS:
    case ArgType::REGEN:
      return t.readBasisPoints();
    case ArgType::DOUBLE:
      return t.read("double", -3.25);
  }
}

template <typename Frame>
void readSignature(FrameTranscript<Frame> &t, Frame &frame, const ArgSignature &signature) {
  for (std::size_t i = 0; i < signature.size(); ++i) {
    const ArgSpec &spec = signature[i];
    // Only the final value of the whole signature may be read as last text.
    const bool lastSpec = i + 1 == signature.size();
    if (spec.kind == ArgSpec::SINGLE) {
      readValue(t, frame, spec.types.front(), lastSpec);
    } else if (spec.kind == ArgSpec::LIST) {
      // Zero or a negative count gives no entries.
      int count = 0;
      frame >> count;
      t.note("count " + show(count));
      // Failure is checked between entries, not between fields: a huge count stops after the entry
      // that failed, but that entry's other fields are still tried and noted. With 2 entries of 3
      // types in the last spec, only n = 1, k = 2 counts as last.
      for (int n = 0; n < count && !frame.failed(); ++n)
        for (std::size_t k = 0; k < spec.types.size(); ++k)
          readValue(t, frame, spec.types[k], lastSpec && n + 1 == count && k + 1 == spec.types.size());
    } else {
      // The delimiter alone tells whether another value follows, so none can be known as the last
      // beforehand.
      while (!frame.failed() && frame.delimiter() == Message::DELIMITER)
        readValue(t, frame, spec.types.front(), false);
    }
  }
}

// How a frame is read: by its code's signature, or by a list of reads.
struct Plan {
  // Both ways may be combined; with neither, the transcript holds just the code and the final
  // state.
  bool bySignature = false;
  bool emptyTextsAllowed = true;
  std::vector<Read> reads;
};

template <typename Frame>
std::vector<std::string> readFrame(Frame &frame, const Plan &plan) {
  FrameTranscript<Frame> t(frame);
  t.note("code " + show(frame.code()));
  // Must come before the first read for the setting to cover them all.
  frame.allowEmptyTexts(plan.emptyTextsAllowed);
  if (plan.bySignature) {
    const std::vector<ArgSignature> forms = messageSignatures(frame.code());
    // Only the first form is walked; a code without any goes straight to the listed reads.
    if (!forms.empty()) readSignature(t, frame, forms.front());
  }
  for (Read read : plan.reads) perform(t, frame, read);
  t.finish();
  return t.lines;
}
}  // namespace frame_transcript
