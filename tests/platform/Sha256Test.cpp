/*
 * Compares SHA-256 digests with known values, for texts around the block size and for bytes that a
 * C string or a signed char could spoil.
 */
#include "platform/Sha256.h"

#include <gtest/gtest.h>

TEST(Sha256Test, KnownDigestsInLowerCaseHex) {
  // The 56-byte text leaves 8 bytes in its block where the padding needs at least 9. The million
  // letters fill 15625 blocks of 64 exactly, so their padding takes a whole block.
  const struct {
    std::string text;
    const char *digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // Two blocks: the padding spills into a second one.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // What the login sends for the password "secret".
      {"secret", "2bb1b87d13acad6621975845e70f331de99e587ba9d7a8235e210fccde5a0411"},
  };
  for (const auto &c : cases) EXPECT_EQ(platform::sha256Hex(c.text), c.digest) << c.text.substr(0, 60);
}

TEST(Sha256Test, HashesEveryByteIncludingZeros) {
  // Without the length the string would stop at the zero and equal "a".
  const std::string withZero("a\0b", 3);
  EXPECT_NE(platform::sha256Hex(withZero), platform::sha256Hex("a"));
  EXPECT_EQ(platform::sha256Hex(std::string("\xff", 1)),
            "a8100ae6aa1940d0b663bb31cd466142ebbdbd5187131b92d93818987832eb89");
}
