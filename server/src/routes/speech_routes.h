#pragma once
// POST /api/speech?lang=CODE with the browser recorder's bytes as the body (any content type) ->
//   200 {"text": "recognised words"}
//   422 {"statusMessage": "no_speech"}       nothing decodable, too short or silent
//   400 {"statusMessage": "BAD_REQUEST"}     `lang` is not a language code the recogniser knows
//   401 {"statusMessage": "NOT_LOGGED_IN"}   sign-in required and no valid session
//   503 {"statusMessage": "SPEECH_UNAVAILABLE" | "SPEECH_BUSY"}  no model, or the queue is full
//   500 {"statusMessage": "RECOGNITION_FAILED"}
#include <boost/asio/thread_pool.hpp>

#include <cstddef>

#include "accounts/account_service.h"
#include "recognition/speech_service.h"
#include "routes/api_support.h"

namespace talvino::server {

// Largest recording accepted: minutes of the recorders' compressed audio, far more than a
// spoken answer.
inline constexpr std::size_t kMaxRecordingBytes = 2 * 1024 * 1024;

// `pool` checks the session when sign-in is required (it reads the database).
void addSpeechRoutes(ApiRoutes& routes, SpeechService& speech, AccountService& accounts, boost::asio::thread_pool& pool,
                     bool loginRequired);

}  // namespace talvino::server
