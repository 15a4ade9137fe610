// The HTTP client profile on libcurl. A handle is made for each call and never shared, so calls on
// different threads need no coordination beyond the one-time global initialisation.
#include "resources/http_client.h"

#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace talvino::resources {

namespace {

struct Transfer {
    CURL* handle;
    const HttpHandlers& handlers;
    bool statusSeen = false;
    bool stopped = false;

    bool announceStatus() {
        statusSeen = true;
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        return handlers.onStatus(status);
    }
};

// Bodies of redirect replies are not handed here when redirects are followed, so the first call
// belongs to the final reply.
std::size_t onBody(char* data, std::size_t, std::size_t length, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if ((!transfer->statusSeen && !transfer->announceStatus()) || !transfer->handlers.onChunk(data, length)) {
        transfer->stopped = true;
        return 0;  // makes libcurl end the transfer
    }
    return length;
}

struct HandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

HttpProfile httpProfile(const Settings& settings) {
    return HttpProfile{settings.productName + "/" + settings.version};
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
        headerList.release();
        headerList.reset(grown);
    }

    Transfer transfer{handle.get(), handlers};
    char errorText[CURL_ERROR_SIZE] = "";
    CURL* h = handle.get();
    bool configured =
        curl_easy_setopt(h, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_USERAGENT, profile.userAgent.c_str()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(profile.connectTimeout.count() * 1000)) == CURLE_OK &&
        // "No data for the read time-out": below 1 byte per second for that long. There is no
        // overall limit, so a large download may take as long as data keeps coming.
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, static_cast<long>(profile.readTimeout.count())) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L) == CURLE_OK &&
        // A redirect may only lead to another web address, never to a local file or other scheme.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        // Larger reads mean fewer system calls and handler calls on a large download.
        curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 256L * 1024) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBody) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    if (!configured) return fail(std::string("network: ") + (*errorText ? errorText : "the HTTP client could not be configured"));

    CURLcode code = curl_easy_perform(h);
    if (transfer.stopped) return HttpEnd::Stopped;
    if (code != CURLE_OK) return fail(std::string("network: ") + (*errorText ? errorText : curl_easy_strerror(code)));
    // A reply without a body never reached onBody.
    if (!transfer.statusSeen && !transfer.announceStatus()) return HttpEnd::Stopped;
    return HttpEnd::BodyEnded;
}

}  // namespace talvino::resources
