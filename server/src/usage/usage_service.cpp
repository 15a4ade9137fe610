/*
 * Runs presence tracking for consenting devices and the background upkeep of the usage database.
 * UsageService::start opens the store and, when one is configured, the country database, then
 * starts a thread that folds aged sessions on a timer. acceptPresence checks the query, optionally
 * looks up the country, and hands the stream to a PresenceConnection. That connection upgrades to
 * a WebSocket and queues the session start, pings and end through write, which runs them on a
 * single writer thread in arrival order. Live connections are tracked under connectionsMutex_ so
 * that closeAll can shut them down. Destruction stops the folder, closes the connections and then
 * joins the writer.
 */
#include "usage/usage_service.h"

#include <maxminddb.h>

#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <vector>

#include "http/responses.h"
#include "http/router.h"
#include "routes/api_support.h"
#include "storage/store.h"
#include "usage/usage_fields.h"

namespace talvino::server {

namespace websocket = boost::beast::websocket;

// Countries from a MaxMind-format database; lookups are safe from any thread once it is open.
class CountryLookup {
 public:
  // A symbolic link is refused before opening. The database is memory-mapped, and open_ records
  // success so the destructor closes only what MMDB_open actually opened.
  static std::unique_ptr<CountryLookup> open(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<CountryLookup> lookup(new CountryLookup);
    std::error_code ignored;
    if (std::filesystem::is_symlink(file, ignored)) {
      error = "country database " + file.string() + " is a symbolic link";
      return nullptr;
    }
    const int status = MMDB_open(file.c_str(), MMDB_MODE_MMAP, &lookup->db_);
    if (status != MMDB_SUCCESS) {
      error = "cannot open country database " + file.string() + ": " + MMDB_strerror(status);
      return nullptr;
    }
    lookup->open_ = true;
    return lookup;
  }
  ~CountryLookup() {
    if (open_) MMDB_close(&db_);
  }

  // Returns the country's iso_code only when the address parses, the lookup succeeds and the value
  // is a UTF-8 string of 1 to 8 bytes. Any other outcome, including an address the database does
  // not know, gives nothing.
  std::optional<std::string> country(const std::string& address) const {
    int addressError = 0;
    int databaseError = MMDB_SUCCESS;
    MMDB_lookup_result_s result = MMDB_lookup_string(&db_, address.c_str(), &addressError, &databaseError);
    if (addressError != 0 || databaseError != MMDB_SUCCESS || !result.found_entry) return std::nullopt;
    MMDB_entry_data_s data;
    if (MMDB_get_value(&result.entry, &data, "country", "iso_code", nullptr) != MMDB_SUCCESS || !data.has_data ||
        data.type != MMDB_DATA_TYPE_UTF8_STRING || data.data_size == 0 || data.data_size > 8) {
      return std::nullopt;
    }
    return std::string(data.utf8_string, data.data_size);
  }

 private:
  CountryLookup() = default;
  mutable MMDB_s db_{};
  bool open_ = false;
};

// One device's presence: the session is recorded when the handshake succeeds, each ping moves
// its last sign of life, and its end is recorded however the connection ends.
class PresenceConnection : public std::enable_shared_from_this<PresenceConnection> {
 public:
  PresenceConnection(UsageService& service, boost::beast::tcp_stream stream, PresenceStart start)
      : service_(service), socket_(std::move(stream)), start_(std::move(start)) {}
  // An end is queued only if a start was queued. The task captures the shared session cell and the
  // store rather than this, because the connection is gone by the time the writer runs it. The
  // time is read now, so the end is when the connection dropped, and the 0 check covers a start
  // that threw and left no id.
  ~PresenceConnection() {
    if (recorded_) {
      service_.write([&store = service_.store(), session = session_, now = service_.now()] {
        if (*session != 0) store.endSession(*session, now);
      });
    }
    // Removes this connection's entry, keyed by its raw pointer, from the service's map.
    service_.released(this);
  }

  void run(Request request) {
    // The TCP stream's own timer is turned off because the WebSocket timeouts take over: 30
    // seconds to finish the handshake, then presenceSilence without any incoming data before the
    // connection is dropped. Keep-alive pings are off, so the client itself must send something
    // within that time.
    boost::beast::get_lowest_layer(socket_).expires_never();
    websocket::stream_base::timeout timeout;
    timeout.handshake_timeout = std::chrono::seconds(30);
    timeout.idle_timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        service_.settings().presenceSilence);
    timeout.keep_alive_pings = false;
    socket_.set_option(timeout);
    // A message over 1024 bytes fails the read, which ends the connection.
    socket_.read_message_max(1024);
    socket_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, "talvino-server"); }));
    // The request is kept as a member because async_accept still reads it after run returns; it is
    // cleared once the handshake is done.
    request_ = std::move(request);
    socket_.async_accept(request_, [self = shared_from_this()](boost::beast::error_code error) {
      if (error) return;
      self->request_ = {};
      // Registration and the session start happen only after a successful handshake, so a failed
      // upgrade never enters the map and records nothing.
      self->service_.opened(self);
      self->recorded_ = true;
      // startSession runs later on the writer thread and stores the new id in the shared cell.
      // Pings and the end are queued after it, so they find the id set.
      self->service_.write([&store = self->service_.store(), session = self->session_, start = self->start_,
                            now = self->service_.now()] { *session = store.startSession(start, now); });
      self->read();
    });
  }

  // Posted onto the socket's executor rather than acting on the caller's thread. Shutting the
  // socket down makes the pending read fail, which releases the last reference and lets the
  // destructor record the end.
  void close() {
    boost::asio::post(socket_.get_executor(), [self = shared_from_this()] {
      boost::system::error_code ignored;
      boost::beast::get_lowest_layer(self->socket_).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both,
                                                                     ignored);
      boost::beast::get_lowest_layer(self->socket_).close();
    });
  }

 private:
  void read() {
    socket_.async_read(buffer_, [self = shared_from_this()](boost::beast::error_code error, std::size_t) {
      if (error) return;  // closed, silent too long, or broken: the destructor records the end
      // Only text frames that parse as a JSON object whose type is "ping" move the last sign of
      // life. Any other message is read and discarded, though it still counts as activity for the
      // idle timeout.
      if (self->socket_.got_text() && isPing(boost::beast::buffers_to_string(self->buffer_.data()))) {
        self->service_.write([&store = self->service_.store(), session = self->session_, now = self->service_.now()] {
          if (*session != 0) store.ping(*session, now);
        });
      }
      self->buffer_.clear();
      self->read();
    });
  }

  // Parsing with exceptions off yields a discarded value for malformed text, so bad input returns
  // false instead of throwing.
  static bool isPing(const std::string& text) {
    const auto message = nlohmann::json::parse(text, nullptr, false);
    return message.is_object() && message.contains("type") && message["type"] == "ping";
  }

  UsageService& service_;
  websocket::stream<boost::beast::tcp_stream> socket_;
  PresenceStart start_;
  Request request_;
  boost::beast::flat_buffer buffer_;
  // Written and read only on the writer thread, in order.
  std::shared_ptr<std::int64_t> session_ = std::make_shared<std::int64_t>(0);
  bool recorded_ = false;
};

namespace {

// Answers a refused upgrade with a plain HTTP error and then closes the sending side. The
// completion handler holds the response and the stream in shared pointers so that both live until
// the write ends, which is allowed 10 seconds.
void refuseUpgrade(boost::beast::tcp_stream stream, const Request& request, http::status status, std::string_view code) {
  auto response = std::make_shared<Response>(errorResponse(status, code));
  response->version(request.version());
  response->set(http::field::server, "talvino-server");
  response->keep_alive(false);
  response->prepare_payload();
  auto socket = std::make_shared<boost::beast::tcp_stream>(std::move(stream));
  socket->expires_after(std::chrono::seconds(10));
  http::async_write(*socket, *response, [socket, response](boost::beast::error_code, std::size_t) {
    boost::system::error_code ignored;
    socket->socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  });
}

}  // namespace

UsageService::UsageService(UsageSettings settings) : settings_(std::move(settings)) {}

// error is filled by whichever open fails. The fold thread is started last, so a failed start
// returns before that thread exists.
std::unique_ptr<UsageService> UsageService::start(UsageSettings settings, std::string& error) {
  std::unique_ptr<UsageService> service(new UsageService(std::move(settings)));
  service->store_ = UsageStore::open(service->settings_.dataDir / kUsageDatabaseFile, error);
  if (!service->store_) return nullptr;
  if (!service->settings_.countryDatabase.empty()) {
    service->countries_ = CountryLookup::open(service->settings_.countryDatabase, error);
    if (!service->countries_) return nullptr;
  }
  // The thread gets a raw pointer; the destructor joins it before any member the thread uses is
  // destroyed.
  service->folder_ = std::thread([raw = service.get()] { raw->foldLoop(); });
  return service;
}

// The order matters. stopping_ is set under the fold lock so that the fold thread's wait cannot
// miss the notification. The folder is joined first, then the connections are closed, and
// writer_.join waits for the queued database changes before the store is destroyed with the other
// members.
UsageService::~UsageService() {
  {
    std::lock_guard lock(foldMutex_);
    stopping_ = true;
  }
  foldWake_.notify_all();
  if (folder_.joinable()) folder_.join();
  closeAll();
  writer_.join();
}

// Folds once at once and then every foldInterval. The lock is dropped during a fold so the
// destructor can set stopping_ meanwhile, and the predicate makes the wait return at once when it
// has. A failure is logged and the loop carries on.
void UsageService::foldLoop() {
  std::unique_lock lock(foldMutex_);
  while (!stopping_) {
    lock.unlock();
    try {
      const auto folded = store_->foldExpired(now());
      if (folded > 0) std::fprintf(stderr, "talvino-server: %lld aged presence sessions folded into daily totals\n",
                                   static_cast<long long>(folded));
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "talvino-server: usage retention: %s\n", failure.what());
    }
    lock.lock();
    foldWake_.wait_for(lock, settings_.foldInterval, [this] { return stopping_; });
  }
}

// Every change runs on the single writer thread in posting order. An exception from one change is
// logged and does not stop the later ones.
void UsageService::write(std::function<void()> change) {
  boost::asio::post(writer_, [change = std::move(change)] {
    try {
      change();
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "talvino-server: presence: %s\n", failure.what());
    }
  });
}

std::optional<std::string> UsageService::countryOf(const std::string& address) const {
  if (!countries_) return std::nullopt;
  return countries_->country(address);
}

void UsageService::acceptPresence(boost::beast::tcp_stream stream, Request request, boost::beast::flat_buffer) {
  const auto fields = presenceFields(request.target());
  // A query without consent or a device is answered with 400 and never upgraded.
  if (!fields) return refuseUpgrade(std::move(stream), request, http::status::bad_request, "BAD_REQUEST");
  PresenceStart start = *fields;
  // The address only serves to find the country, and only when the learner agreed to it.
  if (queryValue(request.target(), "geo") == "1") start.country = countryOf(clientAddress(request));
  {
    std::lock_guard lock(connectionsMutex_);
    // Once closing has begun no connection is created; the stream is dropped when it goes out of
    // scope.
    if (closing_) return;
  }
  auto connection = std::make_shared<PresenceConnection>(*this, std::move(stream), std::move(start));
  connection->run(std::move(request));
}

// closing_ is checked under the same lock that closeAll uses. A connection whose handshake
// finishes after closeAll has collected the others is therefore closed here instead of staying
// open.
void UsageService::opened(const std::shared_ptr<PresenceConnection>& connection) {
  std::lock_guard lock(connectionsMutex_);
  connections_[connection.get()] = connection;
  if (closing_) connection->close();
}

void UsageService::released(PresenceConnection* connection) {
  std::lock_guard lock(connectionsMutex_);
  connections_.erase(connection);
}

std::size_t UsageService::openConnections() {
  std::lock_guard lock(connectionsMutex_);
  return connections_.size();
}

void UsageService::closeAll() {
  // Released outside the lock: the last reference may end a connection, which unregisters itself.
  std::vector<std::shared_ptr<PresenceConnection>> open;
  {
    std::lock_guard lock(connectionsMutex_);
    closing_ = true;
    for (auto& [raw, weak] : connections_) {
      if (auto connection = weak.lock()) open.push_back(std::move(connection));
    }
  }
  for (const auto& connection : open) connection->close();
}

}  // namespace talvino::server
