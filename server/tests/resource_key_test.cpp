#include <gtest/gtest.h>

#include "resources/key.h"

namespace talvino::server {
namespace {

TEST(ResourceKey, AcceptsKeysOfTheValidForm) {
  for (const char* key : {"whisper/ggml-small.bin", "voices/fr-m.json", "a/b.c_d-e", "x", "voices/nl.bin"}) {
    EXPECT_TRUE(talvino::resources::isValidKey(key)) << key;
  }
}

TEST(ResourceKey, RefusesEverythingElse) {
  for (const char* key : {"", "Voices/fr.json", "/voices/fr.json", "voices//fr.json", "voices/", "voices/.hidden",
                          "../x", "voices/../../x", "..", ".", "voices/fé.json", "voices\\fr.json", "voices/fr json",
                          "voices/%2e%2e", "voices/fr.json\n"}) {
    EXPECT_FALSE(talvino::resources::isValidKey(key)) << key;
  }
}

}  // namespace
}  // namespace talvino::server
