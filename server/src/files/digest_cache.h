#pragma once
// SHA-256 digests of served files, computed once per change of the file and kept in the store,
// so that neither a catalogue request nor a restart hashes a large model file again. A change is
// any difference in size, modification time, inode or device.
//
// Hashing a new or changed file runs on a pool of its own: the request that needs that digest
// waits for it, every other request goes on being answered.
//
// The digests read from or written to the store are also kept in memory with the identity they
// belong to, and checked against the file's current identity exactly as a stored one is: serving
// a file whose digest is known then neither queries the database nor waits for its lock.
#include <boost/asio/thread_pool.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/open_file.h"
#include "storage/store.h"

namespace talvino::server {

class DigestCache {
 public:
  using Done = std::function<void(std::optional<std::string> digest)>;

  // Files up to this size are hashed on the pool for small files.
  static constexpr std::uint64_t kSmallFileBytes = 16 * 1024 * 1024;

  explicit DigestCache(Store& store, unsigned hashThreads = 1);
  ~DigestCache();

  // `name` identifies the file in the store (its path relative to the data directory). `done`
  // gets the digest, or nothing when the file cannot be read or changed while it was being
  // hashed: at once when a valid digest is stored, otherwise from the hashing pool.
  void sha256(const std::string& name, const OpenFile& file, Done done);

  // The digest when a valid one is stored; otherwise nothing, and the file is hashed in the
  // background so that a later request finds it. Never waits.
  std::optional<std::string> knownOrStart(const std::string& name, const OpenFile& file);

  // Finishes the hashing in progress quickly and waits for the pool; later requests get nothing.
  void stop();

 private:
  std::optional<std::string> known(const std::string& name, const FileIdentity& identity);
  void remember(const std::string& name, const FileDigest& digest);
  void hash(const std::string& job, const std::string& name, const OpenFile& file);

  Store& store_;
  // Valid digests by file name, as last read from or written to the store.
  std::mutex rememberedMutex_;
  std::unordered_map<std::string, FileDigest> remembered_;
  std::mutex mutex_;
  // Requests waiting for a digest being computed, by file name and identity: a second request for
  // the same file joins the first one's work.
  std::map<std::string, std::vector<Done>> waiting_;
  std::atomic<bool> stopping_{false};
  // Small files have a pool of their own, so that they never queue behind a model file.
  boost::asio::thread_pool smallPool_;
  boost::asio::thread_pool pool_;
};

}  // namespace talvino::server
