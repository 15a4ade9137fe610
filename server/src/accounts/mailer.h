#pragma once
// Sending the server's e-mail: through an SMTP server when one is configured, otherwise into
// DATA/outbox/ as one message file each, for an operator (or a test) to read.
#include <filesystem>
#include <memory>
#include <string>

namespace talvino::server {

struct MailMessage {
  std::string to;  // a validated address
  std::string subject;
  std::string body;  // UTF-8 text
};

class Mailer {
 public:
  virtual ~Mailer() = default;
  // Throws std::runtime_error when the message could not be handed over.
  virtual void send(const MailMessage& message) = 0;
  // Where messages go, for the start-up line.
  virtual std::string describe() const = 0;
};

struct SmtpSettings {
  std::string url;  // "smtp://host:587" (STARTTLS) or "smtps://host:465"; empty: no SMTP
  std::string from;
  std::string user;
  std::string password;
};

// The whole message in Internet message format, UTF-8 text with an encoded subject.
std::string formatMessage(const std::string& from, const MailMessage& message);

std::unique_ptr<Mailer> makeOutboxMailer(std::filesystem::path outbox, std::string from);
std::unique_ptr<Mailer> makeSmtpMailer(SmtpSettings settings);

}  // namespace talvino::server
