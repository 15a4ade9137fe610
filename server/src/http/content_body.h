#pragma once
// One response body type for everything the server sends: a short text held in memory (JSON,
// errors, small pages) or a slice of an open file (downloads, ranged or whole). Having a single
// type keeps the router's handlers uniform. The writer below sends texts and file slices of up to
// one block, read into memory and sent in one write with the headers; the session sends larger
// file slices from the page cache to the socket itself (sendfile), without the copy.
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/file.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace talvino::server {

struct ContentBody {
  // The largest file slice the writer sends through memory.
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  struct value_type {
    std::string text;
    // Shared so that the body stays movable and copyable; a response owns its file alone.
    std::shared_ptr<boost::beast::file> file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    // Answer to HEAD: the headers announce the length, no body bytes follow.
    bool headersOnly = false;

    void setText(std::string content) {
      text = std::move(content);
      file.reset();
    }
    void setFileSlice(std::shared_ptr<boost::beast::file> open, std::uint64_t from, std::uint64_t count) {
      text.clear();
      file = std::move(open);
      offset = from;
      length = count;
    }
  };

  static std::uint64_t size(const value_type& body) { return body.file ? body.length : body.text.size(); }

  class writer {
   public:
    using const_buffers_type = boost::asio::const_buffer;

    template <bool isRequest, class Fields>
    writer(const boost::beast::http::header<isRequest, Fields>&, value_type& body) : body_(body) {}

    void init(boost::beast::error_code& ec) {
      ec = {};
      remaining_ = size(body_);
      position_ = body_.offset;
    }

    boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& ec) {
      ec = {};
      if (body_.headersOnly || remaining_ == 0) return boost::none;
      if (!body_.file) {
        remaining_ = 0;
        return {{boost::asio::buffer(body_.text), false}};
      }
      const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, block_.size()));
      const std::size_t got = readAt(wanted, ec);
      if (ec) return boost::none;
      if (got == 0) {
        // The file shrank under us: end the connection rather than send a short body.
        ec = boost::beast::http::error::partial_message;
        return boost::none;
      }
      remaining_ -= got;
      position_ += got;
      return {{boost::asio::buffer(block_.data(), got), remaining_ > 0}};
    }

   private:
    // Reads at an explicit offset: no seek, and nothing else reading the same open file (its
    // hashing) can move this position.
    std::size_t readAt(std::size_t wanted, boost::beast::error_code& ec) {
      for (;;) {
        const ssize_t got = ::pread(body_.file->native_handle(), block_.data(), wanted, static_cast<off_t>(position_));
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) {
          ec = boost::beast::error_code(errno, boost::system::system_category());
          return 0;
        }
      }
    }

    value_type& body_;
    std::uint64_t remaining_ = 0;
    std::uint64_t position_ = 0;
    // Left uninitialised on purpose: every byte sent is read into it first, and clearing 64 KiB
    // for each answer cost more than the rest of a small file's answer.
    std::array<char, kBlockBytes> block_;
  };
};

}  // namespace talvino::server
