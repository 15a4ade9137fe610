// The HTTP client profile on libcurl. A handle is made for each call and never shared, so calls on
// different threads need no coordination beyond the one-time global initialisation.
#include "resources/http_client.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace talvino::resources {

namespace {

constexpr long kMaxRedirects = 10;

bool isRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

std::string trim(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// One exchange's state as libcurl's callbacks see it. The callbacks are C frames' callees: they
// catch everything and keep it for httpGet to throw again once libcurl has returned.
struct Transfer {
    CURL* handle;
    const HttpHandlers& handlers;
    ReplyHead head;            // of the reply being received
    bool statusSeen = false;   // onStatus was called for the final reply
    bool skippingBody = false; // a redirect's body, not handed on
    bool stopped = false;
    std::exception_ptr thrown;

    // Decides, at the first body byte or at the end, whether this reply is the final one.
    bool announceStatus() {
        statusSeen = true;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &head.status);
        return handlers.onStatus(head);
    }

    // A redirect's body is not the answer; where it leads is known once the transfer ends.
    bool redirectPending() const { return isRedirect(head.status) && !head.header("location").empty(); }
};

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    try {
        std::string line(data, length);
        if (line.rfind("HTTP/", 0) == 0) {  // a new reply (after a redirect or an interim 100)
            transfer->head = ReplyHead{};
            std::size_t space = line.find(' ');
            if (space != std::string::npos) transfer->head.status = std::strtol(line.c_str() + space + 1, nullptr, 10);
            return length;
        }
        std::size_t colon = line.find(':');
        if (colon == std::string::npos) return length;
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        transfer->head.headers[name] = trim(line.substr(colon + 1));
        return length;
    } catch (...) {
        transfer->thrown = std::current_exception();
        transfer->stopped = true;
        return 0;  // makes libcurl end the transfer
    }
}

std::size_t onBody(char* data, std::size_t, std::size_t length, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    try {
        if (transfer->skippingBody) return length;
        if (!transfer->statusSeen) {
            long status = 0;
            curl_easy_getinfo(transfer->handle, CURLINFO_RESPONSE_CODE, &status);
            transfer->head.status = status;
            if (transfer->redirectPending()) {
                transfer->skippingBody = true;
                return length;
            }
            if (!transfer->announceStatus()) {
                transfer->stopped = true;
                return 0;
            }
        }
        if (!transfer->handlers.onChunk(data, length)) {
            transfer->stopped = true;
            return 0;
        }
        return length;
    } catch (...) {
        transfer->thrown = std::current_exception();
        transfer->stopped = true;
        return 0;
    }
}

struct HandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string urlPart(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK || !value) return {};
    std::string out(value);
    curl_free(value);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

HttpProfile httpProfile(const Settings& settings) {
    return HttpProfile{settings.productName + "/" + settings.version};
}

bool sameOrigin(const std::string& a, const std::string& b) {
    std::unique_ptr<CURLU, UrlDeleter> ua(curl_url()), ub(curl_url());
    if (!ua || !ub) return false;
    if (curl_url_set(ua.get(), CURLUPART_URL, a.c_str(), 0) != CURLUE_OK ||
        curl_url_set(ub.get(), CURLUPART_URL, b.c_str(), 0) != CURLUE_OK)
        return false;
    for (CURLUPart part : {CURLUPART_SCHEME, CURLUPART_HOST}) {
        std::string pa = urlPart(ua.get(), part), pb = urlPart(ub.get(), part);
        if (pa.empty() || pa != pb) return false;
    }
    return urlPart(ua.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT) == urlPart(ub.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

Result<HttpEnd> httpGet(const HttpProfile& profile, const std::string& url, const std::vector<std::string>& headers,
                        const HttpHandlers& handlers) {
    // curl_global_init is not thread-safe; the first caller does it for everyone.
    static std::once_flag globalInit;
    static CURLcode globalInitResult = CURLE_OK;
    std::call_once(globalInit, [] { globalInitResult = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (globalInitResult != CURLE_OK) return fail(std::string("network: ") + curl_easy_strerror(globalInitResult));

    std::unique_ptr<CURL, HandleDeleter> handle(curl_easy_init());
    if (!handle) return fail("network: the HTTP client could not be created");
    std::unique_ptr<curl_slist, HeaderListDeleter> headerList;
    for (const std::string& header : headers) {
        curl_slist* grown = curl_slist_append(headerList.get(), header.c_str());
        if (!grown) return fail("network: out of memory");
        // The list grown is the one held (or a new one): let go of it before holding it again.
        static_cast<void>(headerList.release());
        headerList.reset(grown);
    }

    Transfer transfer{handle.get(), handlers};
    char errorText[CURL_ERROR_SIZE] = "";
    CURL* h = handle.get();
    bool configured =
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_USERAGENT, profile.userAgent.c_str()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(profile.connectTimeout.count() * 1000)) == CURLE_OK &&
        // "No data for the read time-out": below 1 byte per second for that long. There is no
        // overall limit, so a large download may take as long as data keeps coming.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(profile.readTimeout.count())) == CURLE_OK &&
        // Redirects are followed here, one by one, so that each target's origin is checked first.
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        // Larger reads mean fewer system calls and handler calls on a large download.
        curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 256L * 1024) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    if (!configured) return fail(std::string("network: ") + (*errorText ? errorText : "the HTTP client could not be configured"));

    std::string address = url;
    for (long redirects = 0;; ++redirects) {
        transfer.head = ReplyHead{};
        transfer.skippingBody = false;
        if (curl_easy_setopt(h, CURLOPT_URL, address.c_str()) != CURLE_OK) return fail("network: invalid address");
        errorText[0] = '\0';
        CURLcode code = curl_easy_perform(h);
        if (transfer.thrown) std::rethrow_exception(transfer.thrown);
        if (transfer.stopped) return HttpEnd::Stopped;
        if (code != CURLE_OK) return fail(std::string("network: ") + (*errorText ? errorText : curl_easy_strerror(code)));

        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &transfer.head.status);
        char* next = nullptr;
        if (!transfer.statusSeen && isRedirect(transfer.head.status) &&
            curl_easy_getinfo(h, CURLINFO_REDIRECT_URL, &next) == CURLE_OK && next) {
            if (redirects >= kMaxRedirects) return fail("network: too many redirects");
            // The publisher's files stay on the publisher's server: a redirect elsewhere would let
            // any address the server names be fetched (and its failures reported) as ours.
            if (!sameOrigin(next, url)) return fail("network: redirect to another origin refused");
            address = next;
            continue;
        }
        // A reply without a body never reached onBody.
        if (!transfer.statusSeen && !transfer.announceStatus()) return HttpEnd::Stopped;
        return HttpEnd::BodyEnded;
    }
}

}  // namespace talvino::resources
