/*
 * Runs an HTTP/1.1 server on a loopback port chosen by the kernel. The constructor starts an
 * accept thread, and each accepted connection gets its own thread. That thread parses one request,
 * records it, asks the handler for an HttpReply and writes it with "Connection: close". One mutex
 * guards both the request log and the list of connection threads. The stopped_ flag and the
 * stopping_ condition variable let stop() end accepting and wake connections held open by
 * hangAfterCut. stop() runs from the destructor, so a handler's captures must outlive the server
 * object; repeated calls return at once. fileReply is a ready-made handler body for servers that
 * honour ranges.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 whose replies each test scripts: status, headers, a body
// that may be cut mid-way, trickled out in pieces, delayed, held until the test releases it or
// left hanging until the server stops. It records every request it saw. Written on plain sockets
// because the tests need replies a well-behaved library refuses to make (a 200 that ignores
// Range, a body shorter or longer than announced).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace talvino::testing {

// readRequest lower-cases header names, so lookups must use lower case. A repeated header keeps
// its last value.
struct HttpRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case

    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
};

// Each field changes only the raw bytes sent, so a reply can break HTTP on purpose. An example is
// a Content-Length larger than the bytes actually delivered.
struct HttpReply {
    int status = 200;
    std::string body;
    std::optional<std::size_t> contentLength;           // announced length; body.size() when unset
    // A value at or beyond body.size() sends the whole body.
    std::size_t cutAfter = std::string::npos;           // close the connection after this many body bytes
    std::vector<std::pair<std::string, std::string>> headers;
    std::function<void()> beforeBody;                   // runs after the headers were sent
    std::function<void()> afterCut;                     // runs after cutAfter bytes, before closing
    // This is checked even when nothing was cut, and only stop() ends the wait.
    bool hangAfterCut = false;                          // after cutAfter bytes, stay silent until stop()
    std::size_t pieceBytes = 0;                         // when set, the body goes out in pieces this large
    std::chrono::milliseconds piecePause{0};            // with a pause before each piece after the first
};

// Serves `content` honouring an open-ended "Range: bytes=N-" as a file server does.
inline HttpReply fileReply(const std::string& content, const HttpRequest& request) {
    std::string range = request.header("range");
    const std::string prefix = "bytes=";
    // Only the open-ended form "bytes=N-" is honoured; any other Range value gets the full 200.
    // Example: with 10 bytes of content, "bytes=4-" yields a 206 with bytes 4 to 9 and
    // "Content-Range: bytes 4-9/10". "bytes=10-" yields a 416.
    if (range.rfind(prefix, 0) == 0 && !range.empty() && range.back() == '-') {
        std::size_t from = std::stoull(range.substr(prefix.size(), range.size() - prefix.size() - 1));
        if (from >= content.size()) return HttpReply{416, ""};
        HttpReply reply{206, content.substr(from)};
        reply.headers.push_back({"Content-Range", "bytes " + std::to_string(from) + "-" +
                                                      std::to_string(content.size() - 1) + "/" +
                                                      std::to_string(content.size())});
        return reply;
    }
    return HttpReply{200, content};
}

class LoopbackServer {
public:
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    // The address is value-initialised, so port 0 lets the kernel choose a free port, which
    // getsockname then reads back. A failed bind or listen throws before any thread starts.
    explicit LoopbackServer(Handler handler) : handler_(std::move(handler)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0)
            throw std::runtime_error("loopback server: cannot listen");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, so port_ and listener_ are set before the accept loop can use them.
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~LoopbackServer() { stop(); }

    // The flag is flipped under the mutex that serve() holds while it checks its wait predicate,
    // so a hanging connection cannot miss the notification. Closing the listener unblocks accept4.
    // The acceptor is joined before the thread list is taken, so no connection thread can be added
    // afterwards.
    void stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopped_.exchange(true)) return;
        }
        stopping_.notify_all();
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        acceptor_.join();
        std::vector<std::thread> connections;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            connections.swap(connections_);
        }
        // Joined outside the lock, because serve() locks the same mutex.
        for (std::thread& connection : connections) connection.join();
    }

    int port() const { return port_; }
    // There is no trailing slash; callers append paths that begin with "/".
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // This returns a copy, taken under the lock, of every request parsed so far.
    std::vector<HttpRequest> requests() {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    // A failed accept is retried unless the server is stopping. Each client then gets its own
    // thread, stored under the mutex so that stop() can join it.
    void acceptLoop() {
        while (!stopped_) {
            int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                if (stopped_) return;
                continue;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.emplace_back([this, client] { serve(client); });
        }
    }

    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. A send
    // returning zero or less also gives false.
    static bool sendAll(int fd, const char* data, std::size_t length) {
        while (length > 0) {
            ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
            if (n <= 0) return false;
            data += n;
            length -= static_cast<std::size_t>(n);
        }
        return true;
    }

    // The byte count is the smaller of cutAfter and body.size(). With pieceBytes at 0 the body
    // goes out in one piece, and the minimum of 1 keeps the step nonzero. Example: a 10-byte body
    // with cutAfter 7 and pieceBytes 3 sends 3, 3 and then 1 byte, pausing before the second and
    // third pieces. stop() ends the loop early.
    void sendBody(int fd, const HttpReply& reply) {
        const std::size_t length = std::min(reply.cutAfter, reply.body.size());
        const std::size_t piece = reply.pieceBytes == 0 ? std::max<std::size_t>(length, 1) : reply.pieceBytes;
        for (std::size_t at = 0; at < length && !stopped_; at += piece) {
            if (at > 0) std::this_thread::sleep_for(reply.piecePause);
            if (!sendAll(fd, reply.body.data() + at, std::min(piece, length - at))) return;
        }
    }

    // Reads until the blank line that ends the headers; any request body is ignored. nullopt means
    // the peer closed or failed first. Header values lose their leading spaces only.
    static std::optional<HttpRequest> readRequest(int fd) {
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return std::nullopt;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        HttpRequest request;
        std::size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        std::size_t space1 = requestLine.find(' ');
        std::size_t space2 = requestLine.find(' ', space1 + 1);
        request.method = requestLine.substr(0, space1);
        request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
        std::size_t at = lineEnd + 2;
        while (true) {
            std::size_t end = head.find("\r\n", at);
            if (end == at || end == std::string::npos) break;
            std::string line = head.substr(at, end - at);
            std::size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            request.headers[name] = value;
            at = end + 2;
        }
        return request;
    }

    // Unlisted codes get the phrase "Status"; clients read only the number.
    static const char* reason(int status) {
        switch (status) {
            case 200: return "OK";
            case 206: return "Partial Content";
            case 302: return "Found";
            case 404: return "Not Found";
            case 416: return "Range Not Satisfiable";
            case 503: return "Service Unavailable";
            default: return "Status";
        }
    }

    // The request is recorded before the handler runs, so requests() already counts a request
    // whose reply is still pending. Content-Length is announced in full even when the body is cut.
    // afterCut runs only when cutAfter is below the body size.
    void serve(int fd) {
        if (auto request = readRequest(fd)) {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(*request);
            }
            HttpReply reply = handler_(*request);
            std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
            for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
            head += "Content-Length: " + std::to_string(reply.contentLength.value_or(reply.body.size())) + "\r\n";
            head += "Connection: close\r\n\r\n";
            if (sendAll(fd, head.data(), head.size())) {
                if (reply.beforeBody) reply.beforeBody();
                sendBody(fd, reply);
                if (reply.cutAfter < reply.body.size() && reply.afterCut) reply.afterCut();
                if (reply.hangAfterCut) {
                    // A stalled server: the connection stays open and nothing more comes.
                    std::unique_lock<std::mutex> lock(mutex_);
                    stopping_.wait(lock, [this] { return stopped_.load(); });
                }
            }
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic, because the accept loop and sendBody read it without the mutex.
    std::atomic<bool> stopped_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::condition_variable stopping_;
    std::vector<std::thread> connections_;
    std::vector<HttpRequest> requests_;
};

}  // namespace talvino::testing
