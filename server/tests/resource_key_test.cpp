#include <gtest/gtest.h>

#include "catalogue/resource_key.h"

namespace talvino::server {
namespace {

TEST(ResourceKey, AcceptsKeysOfTheValidForm) {
  for (const char* key : {"whisper/ggml-small.bin", "voices/fr-m.json", "a/b.c_d-e", "x", "voices/nl.bin"}) {
    EXPECT_TRUE(isValidResourceKey(key)) << key;
  }
}

TEST(ResourceKey, RefusesEverythingElse) {
  for (const char* key : {"", "Voices/fr.json", "/voices/fr.json", "voices//fr.json", "voices/", "voices/.hidden",
                          "../x", "voices/../../x", "..", ".", "voices/fé.json", "voices\\fr.json", "voices/fr json",
                          "voices/%2e%2e", "voices/fr.json\n"}) {
    EXPECT_FALSE(isValidResourceKey(key)) << key;
  }
}

}  // namespace
}  // namespace talvino::server
