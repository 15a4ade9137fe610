/*
 * Delivers MailMessage values in one of two ways behind the Mailer interface. OutboxMailer writes
 * each message to a new file in a directory; SmtpMailer hands it to an SMTP server through
 * libcurl. Both first turn the message into Internet message text with formatMessage, which adds
 * the date, sender, recipient, a random Message-ID and a base64-encoded UTF-8 subject. Each send
 * stands alone and reports failure by throwing std::runtime_error. The two factory functions at
 * the end are the only way to build either mailer.
 */
#include "accounts/mailer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>

#include "accounts/credentials.h"

namespace talvino::server {
namespace {

std::string base64(std::string_view text) {
  std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // sodium_bin2base64 writes a terminating NUL inside the buffer it is given. The string is cut at
  // that NUL so it does not end up in the header.
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::string rfc5322Date() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  // The offset is a fixed +0000 because the time was converted with gmtime_r. The names from %a
  // and %b follow the current C locale.
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S +0000", &utc);
  return text;
}

std::string domainOf(const std::string& address) {
  const auto at = address.find('@');
  // When the address has no "@", the Message-ID domain falls back to localhost.
  return at == std::string::npos ? "localhost" : address.substr(at + 1);
}

class OutboxMailer final : public Mailer {
 public:
  OutboxMailer(std::filesystem::path outbox, std::string from) : outbox_(std::move(outbox)), from_(std::move(from)) {}

  void send(const MailMessage& message) override {
    // Only the last directory level is created. An existing directory is accepted, while a missing
    // parent makes send throw.
    if (::mkdir(outbox_.c_str(), 0700) != 0 && errno != EEXIST) {
      throw std::runtime_error("cannot create " + outbox_.string() + ": " + std::strerror(errno));
    }
    // Sortable by time, never clashing, and never written through a link someone placed there.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The name is milliseconds plus 12 random hex digits, so two messages written in the same
    // millisecond still get different names.
    const auto file = outbox_ / (std::to_string(now) + "-" + randomToken().substr(0, 12) + ".eml");
    // O_EXCL refuses a file that already exists and O_NOFOLLOW refuses a symbolic link at that
    // name. Mode 0600 limits reading to the server's user.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(errno));
    const std::string text = formatMessage(from_, message);
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t step = ::write(descriptor, text.data() + written, text.size() - written);
      // An interrupted write is retried, and a short write continues from where it stopped.
      if (step < 0 && errno == EINTR) continue;
      if (step <= 0) {
        // errno is saved before close, which may overwrite it.
        const int error = errno;
        ::close(descriptor);
        throw std::runtime_error("cannot write " + file.string() + ": " + std::strerror(error));
      }
      written += static_cast<std::size_t>(step);
    }
    ::close(descriptor);
  }

  std::string describe() const override { return "written as files under " + outbox_.string() + " (no SMTP server set)"; }

 private:
  std::filesystem::path outbox_;
  std::string from_;
};

class SmtpMailer final : public Mailer {
 public:
  explicit SmtpMailer(SmtpSettings settings) : settings_(std::move(settings)) {}

  void send(const MailMessage& message) override {
    struct Upload {
      std::string text;
      std::size_t sent = 0;
    } upload{formatMessage(settings_.from, message)};
    CURL* curl = curl_easy_init();
    if (!curl) throw std::runtime_error("smtp: cannot start the mail client");
    // The envelope recipient is given in angle brackets, the form SMTP uses.
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + message.to + ">").c_str());
    const std::string from = "<" + settings_.from + ">";
    curl_easy_setopt(curl, CURLOPT_URL, settings_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // This stops libcurl from using signals for its timeouts, which matters when several threads
    // send at once.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Credentials never cross the network in clear: plain SMTP must upgrade to TLS, except to a
    // relay on this machine.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, isLoopback() ? static_cast<long>(CURLUSESSL_TRY) : static_cast<long>(CURLUSESSL_ALL));
    if (!settings_.user.empty()) {
      curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.user.c_str());
      curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    // The unary plus turns the captureless lambda into a plain function pointer for the variadic
    // setopt call. libcurl calls it repeatedly, and each call copies at most one buffer's worth.
    // Returning 0 once everything is sent ends the upload.
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, +[](char* buffer, std::size_t size, std::size_t count, void* data) {
      auto* state = static_cast<Upload*>(data);
      const std::size_t step = std::min(size * count, state->text.size() - state->sent);
      std::memcpy(buffer, state->text.data() + state->sent, step);
      state->sent += step;
      return step;
    });
    const CURLcode result = curl_easy_perform(curl);
    // The recipient list and the handle are freed before the result is checked, so a failed send
    // releases them too.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) throw std::runtime_error(std::string("smtp: ") + curl_easy_strerror(result));
  }

  std::string describe() const override { return "sent through " + settings_.url; }

 private:
  bool isLoopback() const {
    const auto start = settings_.url.find("://");
    const std::string rest = start == std::string::npos ? settings_.url : settings_.url.substr(start + 3);
    return rest.starts_with("127.") || rest.starts_with("localhost") || rest.starts_with("[::1]");
  }

  SmtpSettings settings_;
};

}  // namespace

std::string formatMessage(const std::string& from, const MailMessage& message) {
  std::string text;
  text += "Date: " + rfc5322Date() + "\r\n";
  text += "From: Talvino <" + from + ">\r\n";
  text += "To: <" + message.to + ">\r\n";
  text += "Message-ID: <" + randomToken() + "@" + domainOf(from) + ">\r\n";
  text += "Subject: =?UTF-8?B?" + base64(message.subject) + "?=\r\n";
  text += "MIME-Version: 1.0\r\n";
  text += "Content-Type: text/plain; charset=utf-8\r\n";
  // The text as it is (short lines of UTF-8), so that a message in the outbox reads as written.
  text += "Content-Transfer-Encoding: 8bit\r\n\r\n";
  // The body is split on LF and every line ends with CRLF: "a\nb" gives "a\r\nb\r\n". A trailing
  // LF ends the loop without adding an empty line, and an empty body adds nothing after the blank
  // separator line.
  for (std::size_t at = 0; at < message.body.size();) {
    const auto end = message.body.find('\n', at);
    text += message.body.substr(at, end == std::string::npos ? std::string::npos : end - at) + "\r\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return text;
}

std::unique_ptr<Mailer> makeOutboxMailer(std::filesystem::path outbox, std::string from) {
  return std::make_unique<OutboxMailer>(std::move(outbox), std::move(from));
}

std::unique_ptr<Mailer> makeSmtpMailer(SmtpSettings settings) { return std::make_unique<SmtpMailer>(std::move(settings)); }

}  // namespace talvino::server
