/*
 * Turns the protocol table into look-ups by number and by name, and checks argument text against a
 * code's signature. frameArgumentsMatch() drives the check: it finds the row, parses its notation
 * into alternative forms, splits the text at 0x1F and looks for a form that accounts for all
 * values. The sorted table and the name map are built on first use and then only read, while
 * signatures are parsed again on each call.
 */
#include "MessageCode.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>

namespace {

// The words are case-sensitive. "none" is not among them because it stands for a whole form, which
// parseAlternative() handles first. argTypeName() searches the same map backwards, so give each
// type a single word.
const std::map<std::string, ArgType> &argTypeWords() {
  static const std::map<std::string, ArgType> words = {
      {"text", ArgType::TEXT},
      {"int", ArgType::INT},
      {"unsigned", ArgType::UNSIGNED},
      {"short", ArgType::SHORT},
      {"double", ArgType::DOUBLE},
      {"Serial", ArgType::SERIAL},
      {"ArmourClass", ArgType::ARMOUR_CLASS},
      {"BasisPoints", ArgType::BASIS_POINTS},
      {"Hundredths", ArgType::HUNDREDTHS},
      {"Regen", ArgType::REGEN},
      {"rest", ArgType::REST},
  };
  return words;
}

// Whole-value integer in [low, high]: an optional minus sign (when signed)
// and digits, nothing else. That is exactly what the sender's text stream
// writes.
bool parseInteger(const std::string &value, long long low, long long high) {
  if (value.empty()) return false;
  size_t start = value[0] == '-' ? 1 : 0;
  if (start == value.size()) return false;
  // A range without negatives refuses the sign itself, so "-0" fails as unsigned but passes as
  // int.
  if (start == 1 && low >= 0) return false;
  for (size_t i = start; i < value.size(); ++i)
    if (value[i] < '0' || value[i] > '9') return false;
  // The largest long long has 19 digits. Longer texts fail here, even when padded with zeros; a
  // 19-digit number that is still too large makes strtoll set errno.
  if (value.size() - start > 19) return false;
  // strtoll does not clear errno on success, so an older error would otherwise look like an
  // overflow.
  errno = 0;
  long long number = std::strtoll(value.c_str(), nullptr, 10);
  return errno == 0 && number >= low && number <= high;
}

bool parseDouble(const std::string &value) {
  if (value.empty()) return false;
  char first = value[0];
  // strtod would skip leading spaces and take "+1", "inf" or "nan"; the first character rules
  // these out.
  if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return false;
  char *end = nullptr;
  std::strtod(value.c_str(), &end);
  // The number must reach the last byte: "1.5x" stops at the x and fails.
  return end == value.c_str() + value.size();
}

bool valueFits(ArgType type, const std::string &value) {
  switch (type) {
    case ArgType::TEXT:
    case ArgType::REST:
      return true;
    case ArgType::INT:
      return parseInteger(value, INT_MIN, INT_MAX);
    case ArgType::UNSIGNED:
    case ArgType::SERIAL:
      return parseInteger(value, 0, UINT_MAX);
    case ArgType::SHORT:
    case ArgType::ARMOUR_CLASS:
    case ArgType::BASIS_POINTS:
    case ArgType::HUNDREDTHS:
    case ArgType::REGEN:
      // These types share one range, -32768 to 32767, and are checked as plain integers without
      // scaling.
      return parseInteger(value, SHRT_MIN, SHRT_MAX);
    case ArgType::DOUBLE:
      return parseDouble(value);
  }
  return false;
}

// Parses one form from left to right; both lambdas move the shared cursor i. An empty text
// succeeds with no elements, which is how an empty signature comes to mean no arguments.
bool parseAlternative(const std::string &text, ArgSignature &out) {
  out.clear();
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  auto readWord = [&] {
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '[' && text[i] != ']' &&
           text[i] != '.')
      ++i;
    return text.substr(start, i - start);
  };
  skipSpaces();
  // "none" must stand alone: "none text" fails because the cursor is not at the end after the
  // word.
  if (text.compare(i, 4, "none") == 0) {
    i += 4;
    skipSpaces();
    return i == text.size();
  }
  // The comma expression skips spaces before the end test, so trailing spaces do not start another
  // element.
  while (skipSpaces(), i < text.size()) {
    ArgSpec spec;
    if (text[i] == '[') {
      ++i;
      spec.kind = ArgSpec::LIST;
      while (skipSpaces(), i < text.size() && text[i] != ']') {
        // readWord() stops at brackets and dots, so "[int...]" next yields an empty word, which is
        // not in the map and fails. That also keeps the loop from standing still.
        auto found = argTypeWords().find(readWord());
        if (found == argTypeWords().end() || found->second == ArgType::REST) return false;
        spec.types.push_back(found->second);
      }
      // Refuses an unclosed bracket and "[]". A group without types would let matchFrom() count
      // rounds that use up no values.
      if (i == text.size() || spec.types.empty()) return false;
      ++i;  // ']'
    } else {
      auto found = argTypeWords().find(readWord());
      if (found == argTypeWords().end()) return false;
      spec.types.push_back(found->second);
      if (text.compare(i, 3, "...") == 0) {
        if (found->second == ArgType::REST) return false;
        spec.kind = ArgSpec::TAIL;
        i += 3;
      }
      // Only a tail or the rest can end a signature.
      if ((spec.kind == ArgSpec::TAIL || found->second == ArgType::REST) &&
          (skipSpaces(), i != text.size()))
        return false;
    }
    // Elements need a space between them: "[text]int" is refused.
    if (i < text.size() && text[i] != ' ') return false;
    out.push_back(spec);
  }
  return true;
}

// Walks the elements with next as the first unused value. It never has to go back, because each
// element alone fixes how many values it takes. It relies on the parser for non-empty types and
// for a tail or rest standing last.
bool matchFrom(const ArgSignature &signature, const std::vector<std::string> &values) {
  size_t next = 0;
  for (const ArgSpec &spec : signature) {
    switch (spec.kind) {
      case ArgSpec::SINGLE:
        // Accepts whatever is left, including nothing: "int rest" fits the single value "5".
        if (spec.types[0] == ArgType::REST) return true;
        if (next == values.size() || !valueFits(spec.types[0], values[next])) return false;
        ++next;
        break;
      case ArgSpec::LIST: {
        if (next == values.size() || !valueFits(ArgType::INT, values[next])) return false;
        long long count = std::strtoll(values[next].c_str(), nullptr, 10);
        ++next;
        if (count < 0) return false;
        // The count comes from the message, but the loop stops at the first missing value, so a
        // huge count costs no more than the values present. For "[int text]", the values 2, 0, a,
        // 1, b fit; 2, 0, a fail in the second round.
        for (long long n = 0; n < count; ++n)
          for (ArgType type : spec.types) {
            if (next == values.size() || !valueFits(type, values[next])) return false;
            ++next;
          }
        break;
      }
      case ArgSpec::TAIL:
        for (; next < values.size(); ++next)
          if (!valueFits(spec.types[0], values[next])) return false;
        break;
    }
  }
  // Values left over after the last element make the form fail.
  return next == values.size();
}

}  // namespace

const std::vector<MessageCodeInfo> &messageCodeTable() {
  static const std::vector<MessageCodeInfo> table = [] {
    std::vector<MessageCodeInfo> rows = {
#define MIRVON_MESSAGE_CODE_ROW(name, number, signature) {name, #name, signature},
        MIRVON_MESSAGE_CODES(MIRVON_MESSAGE_CODE_ROW)
#undef MIRVON_MESSAGE_CODE_ROW
    };
    // The binary search in messageCodeInfo() needs ascending codes, whatever the order of the rows
    // in the macro.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MessageCodeInfo &a, const MessageCodeInfo &b) { return a.code < b.code; });
    return rows;
  }();
  return table;
}

const MessageCodeInfo *messageCodeInfo(int code) {
  const auto &table = messageCodeTable();
  auto found = std::lower_bound(table.begin(), table.end(), code,
                                [](const MessageCodeInfo &row, int c) { return row.code < c; });
  // The search gives the first row not below the code. Numbers have gaps, so 110 lands on the row
  // of 111 and must be refused.
  if (found == table.end() || found->code != code) return nullptr;
  return &*found;
}

const char *messageCodeName(int code) {
  const MessageCodeInfo *info = messageCodeInfo(code);
  return info ? info->name : nullptr;
}

std::optional<MessageCode> messageCodeFromName(const std::string &name) {
  static const std::map<std::string, MessageCode> byName = [] {
    std::map<std::string, MessageCode> names;
    for (const MessageCodeInfo &row : messageCodeTable()) names.emplace(row.name, row.code);
    return names;
  }();
  auto found = byName.find(name);
  if (found == byName.end()) return std::nullopt;
  return found->second;
}

bool isClientCode(int code) {
  const char *name = messageCodeName(code);
  // The direction is read from the name's prefix, so an unknown code is neither a client nor a
  // server code.
  return name && std::string(name).compare(0, 3, "CL_") == 0;
}

bool isServerCode(int code) {
  const char *name = messageCodeName(code);
  return name && std::string(name).compare(0, 3, "SV_") == 0;
}

bool parseSignature(const std::string &text, std::vector<ArgSignature> &out) {
  out.clear();
  size_t start = 0;
  while (true) {
    size_t bar = text.find('|', start);
    ArgSignature alternative;
    if (!parseAlternative(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start),
                          alternative))
      return false;
    out.push_back(alternative);
    if (bar == std::string::npos) return true;
    // After a final bar the next part is empty, so "text |" gives two forms, the second without
    // arguments.
    start = bar + 1;
  }
}

std::vector<ArgSignature> messageSignatures(int code) {
  std::vector<ArgSignature> result;
  const MessageCodeInfo *info = messageCodeInfo(code);
  // A row that does not parse gives no forms, and frameArgumentsMatch() then treats it like an
  // unknown code.
  if (info && !parseSignature(info->signature, result)) result.clear();
  return result;
}

bool argumentsMatch(const ArgSignature &signature, const std::vector<std::string> &values) {
  return matchFrom(signature, values);
}

std::vector<std::string> splitArguments(const std::string &args) {
  std::vector<std::string> values;
  if (args.empty()) return values;
  size_t start = 0;
  while (true) {
    size_t separator = args.find('\x1f', start);
    // Empty pieces are kept: "a" followed by 0x1F gives "a" and an empty text, so later values
    // keep their positions.
    values.push_back(args.substr(start, separator == std::string::npos ? std::string::npos : separator - start));
    if (separator == std::string::npos) return values;
    start = separator + 1;
  }
}

bool frameArgumentsMatch(int code, const std::string &args) {
  std::vector<ArgSignature> forms = messageSignatures(code);
  if (forms.empty()) return args.empty();
  std::vector<std::string> values = splitArguments(args);
  for (const ArgSignature &form : forms) {
    if (argumentsMatch(form, values)) return true;
    // One empty text leaves no argument part on the wire at all.
    if (args.empty() && argumentsMatch(form, {""})) return true;
  }
  return false;
}

const char *argTypeName(ArgType type) {
  for (const auto &word : argTypeWords())
    if (word.second == type) return word.first.c_str();
  // Reached for a value outside the enum. Other results point into the static map's keys and stay
  // valid.
  return "?";
}
