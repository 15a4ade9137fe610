#include "files/digest_cache.h"

#include <boost/asio/post.hpp>

#include <chrono>

#include "files/sha256.h"

namespace talvino::server {
namespace {

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// File times advance in coarse steps: a file rewritten soon after it was hashed may keep the same
// size and time. A digest is trusted only if the file was already a second old when hashed, so
// that any later write necessarily shows a newer modification time.
constexpr std::int64_t kSettledNs = 1'000'000'000;

bool stillValid(const FileDigest& stored, const FileIdentity& current) {
  return stored.identity == current && stored.identity.modifiedNs + kSettledNs < stored.hashedAtNs;
}

std::string jobName(const std::string& name, const FileIdentity& identity) {
  return name + '\n' + std::to_string(identity.size) + ':' + std::to_string(identity.modifiedNs) + ':' +
         std::to_string(identity.inode) + ':' + std::to_string(identity.device);
}

}  // namespace

DigestCache::DigestCache(Store& store, unsigned hashThreads)
    : store_(store), smallPool_(1), pool_(hashThreads == 0 ? 1 : hashThreads) {}

DigestCache::~DigestCache() { stop(); }

void DigestCache::stop() {
  stopping_ = true;
  smallPool_.join();
  pool_.join();
}

std::optional<std::string> DigestCache::known(const std::string& name, const FileIdentity& identity) {
  {
    std::lock_guard lock(rememberedMutex_);
    const auto found = remembered_.find(name);
    if (found != remembered_.end() && stillValid(found->second, identity)) return found->second.sha256;
  }
  const auto stored = store_.findFileDigest(name);
  if (!stored || !stillValid(*stored, identity)) return std::nullopt;
  remember(name, *stored);
  return stored->sha256;
}

void DigestCache::remember(const std::string& name, const FileDigest& digest) {
  std::lock_guard lock(rememberedMutex_);
  remembered_.insert_or_assign(name, digest);
}

void DigestCache::sha256(const std::string& name, const OpenFile& file, Done done) {
  if (auto digest = known(name, file.identity)) return done(std::move(digest));
  if (stopping_) return done(std::nullopt);
  const std::string job = jobName(name, file.identity);
  {
    std::lock_guard lock(mutex_);
    auto& waiters = waiting_[job];
    waiters.push_back(std::move(done));
    if (waiters.size() > 1) return;  // already being hashed
  }
  auto& pool = file.identity.size <= kSmallFileBytes ? smallPool_ : pool_;
  boost::asio::post(pool, [this, job, name, file] { hash(job, name, file); });
}

std::optional<std::string> DigestCache::knownOrStart(const std::string& name, const OpenFile& file) {
  if (auto digest = known(name, file.identity)) return digest;
  sha256(name, file, [](std::optional<std::string>) {});
  return std::nullopt;
}

void DigestCache::hash(const std::string& job, const std::string& name, const OpenFile& file) {
  std::optional<std::string> digest = known(name, file.identity);
  if (!digest && !stopping_) {
    const int descriptor = file.file->native_handle();
    const std::int64_t hashedAt = nowNs();
    digest = sha256HexOfFile(descriptor, &stopping_);
    if (digest && identityOf(descriptor) == file.identity) {
      const FileDigest computed{file.identity, *digest, hashedAt};
      store_.saveFileDigest(name, computed);
      if (stillValid(computed, file.identity)) remember(name, computed);
    } else {
      digest.reset();
    }
  }
  std::vector<Done> waiters;
  {
    std::lock_guard lock(mutex_);
    waiters = std::move(waiting_[job]);
    waiting_.erase(job);
  }
  for (auto& waiter : waiters) waiter(digest);
}

}  // namespace talvino::server
