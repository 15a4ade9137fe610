/*
 * Registers POST /api/speech, which takes a raw recording and a "lang" query value and replies
 * with the recognised text. The language is checked first. When login is required, the session is
 * verified on the thread pool before queueing; otherwise the recording is queued at once.
 * answerFor maps each SpeechVerdict to an HTTP status.
 */
#include "routes/speech_routes.h"

#include <boost/asio/post.hpp>

#include <cstdio>
#include <exception>

#include "http/responses.h"
#include "routes/account_routes.h"
#include "speech/transcription.h"

namespace talvino::server {
namespace {

Response answerFor(const SpeechOutcome& outcome) {
  switch (outcome.verdict) {
    case SpeechVerdict::Recognised: {
      Response response = jsonResponse(http::status::ok, nlohmann::json{{"text", outcome.text}});
      response.set(http::field::cache_control, "no-store");
      return response;
    }
    case SpeechVerdict::NoSpeech:
      // The code the interface shows as "no speech detected", in its own lower case.
      return errorResponse(http::status::unprocessable_entity, "no_speech");
    case SpeechVerdict::Unavailable:
      return errorResponse(http::status::service_unavailable, "SPEECH_UNAVAILABLE");
    case SpeechVerdict::Failed:
      break;
  }
  // Failed, or any verdict not handled above, ends here. Its text is logged but not sent to the
  // client.
  std::fprintf(stderr, "talvino-server: speech recognition failed: %s\n", outcome.text.c_str());
  return errorResponse(http::status::internal_server_error, "RECOGNITION_FAILED");
}

void queueRecording(SpeechService& speech, const Request& request, const std::string& language, const Reply& reply) {
  // Without a loaded model, no work is queued.
  if (!speech.hasModel()) return reply(errorResponse(http::status::service_unavailable, "SPEECH_UNAVAILABLE"));
  // A false result means the job was not accepted, and the client is told to retry after 5
  // seconds. The callback holds its own copy of reply, so it outlives this call.
  const bool queued =
      speech.submit(request.body(), language, [reply](SpeechOutcome outcome) { reply(answerFor(outcome)); });
  if (!queued) {
    Response busy = errorResponse(http::status::service_unavailable, "SPEECH_BUSY");
    busy.set(http::field::retry_after, "5");
    reply(std::move(busy));
  }
}

}  // namespace

void addSpeechRoutes(ApiRoutes& routes, SpeechService& speech, AccountService& accounts, boost::asio::thread_pool& pool,
                     bool loginRequired) {
  routes.add(http::verb::post, "/api/speech", [&speech, &accounts, &pool, loginRequired](
                                                  const Request& request, std::string_view, Reply reply) {
    const std::string language = queryValue(request.target(), "lang");
    if (!speech::isKnownLanguage(language)) return reply(errorResponse(http::status::bad_request, "BAD_REQUEST"));
    if (!loginRequired) return queueRecording(speech, request, language, reply);
    // The account lookup reads the database, so it runs on the pool. The request is captured by
    // reference and must outlive the task.
    boost::asio::post(pool, [&speech, &accounts, &request, language, reply = std::move(reply)] {
      try {
        if (!requestAccount(accounts, request)) return reply(errorResponse(http::status::unauthorized, "NOT_LOGGED_IN"));
      } catch (const std::exception& error) {
        std::fprintf(stderr, "talvino-server: POST /api/speech failed: %s\n", error.what());
        return reply(errorResponse(http::status::internal_server_error, "INTERNAL_ERROR"));
      }
      // Reached only after the session check has passed.
      queueRecording(speech, request, language, reply);
    });
  });
}

}  // namespace talvino::server
