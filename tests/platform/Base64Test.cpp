#include "platform/Base64.h"

#include <gtest/gtest.h>

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  const struct {
    const char *bytes;
    const char *text;
  } cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(platform::base64Encode(c.bytes), c.text);
    EXPECT_EQ(platform::base64Decode(c.text), std::optional<std::string>(c.bytes)) << c.text;
  }
}

TEST(Base64Test, RoundTripsEveryByteAndLongInputs) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(platform::base64Decode(platform::base64Encode(all)), all);
  // Long enough to be worked in several pieces, with lengths that leave 0,
  // 1 and 2 bytes over.
  for (size_t size : {size_t{40000}, size_t{40001}, size_t{40002}}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
    const std::string text = platform::base64Encode(bytes);
    EXPECT_EQ(text.size(), (size + 2) / 3 * 4);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(platform::base64Decode(text), bytes) << size;
  }
}

TEST(Base64Test, RefusesAnythingButTheCanonicalForm) {
  const std::string refused[] = {
      "Zg",         "Zg=",       "Zm9vY",     // length not a multiple of 4
      "Zm9v\n",     " Zm9v",     "Zm9v ",     "Zm\r\n9v",  // blanks and line breaks
      "Zm-v",       "Zm_v",      "Zm9*",      std::string("Zm9\0", 4),  // outside the alphabet
      "Zg==Zg==",   "Z===",      "====",      "=Zm9",      "Zm=v",      // padding not at the end
      "Zh==",       "Zm9=",                                    // unused bits set
      "Zm9v\xc3\xa9\xc3\xa9",
  };
  for (const std::string &text : refused) EXPECT_EQ(platform::base64Decode(text), std::nullopt) << text;
}
