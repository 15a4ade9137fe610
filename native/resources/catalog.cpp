// The catalogue of resources offered by the publisher's server, decoded strictly: a malformed
// entry makes the whole reply unusable rather than letting a half-understood entry through.
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "resources/http_client.h"
#include "resources/resources.h"

namespace talvino::resources {

namespace {

using json = nlohmann::json;

// These are the only entry keys DuplicateFieldWatch checks for repeats. decodeEntry reads only
// these names, so any other key in an entry is ignored and may repeat freely.
constexpr std::array<std::string_view, 5> kEntryFields = {"version", "size", "sha256", "url", "minAppVersion"};

// Finds keys given twice in the objects whose fields we decode: the reply itself and each entry.
// nlohmann keeps only the last of two equal keys, so this has to be seen while parsing.
class DuplicateFieldWatch {
public:
    // This is the parser callback, which keeps one frame per open object or array. The innermost
    // frame is therefore the container the current key belongs to. Returning true keeps every
    // parsed value.
    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                // A role is fixed when the object opens, using the parent frame's last key. The
                // object under the reply's `resources` key becomes Resources, and each object
                // directly inside that becomes an Entry.
                frames_.push_back({roleOfChild(), {}, {}});
                break;
            case json::parse_event_t::array_start:
                // Arrays break the chain: every object nested inside an array is Other, so its
                // keys are never checked.
                frames_.push_back({Role::Other, {}, {}});
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case json::parse_event_t::key:
                noteKey(parsed.get<std::string>());
                break;
            case json::parse_event_t::value:
                break;
        }
        return true;
    }

    const std::string& error() const { return error_; }

private:
    enum class Role { Reply, Resources, Entry, Other };
    struct Frame {
        Role role;
        std::string lastKey;
        std::vector<std::string> seen;
    };

    Role roleOfChild() const {
        // With no frame open, the object being opened is the root, which is the reply itself.
        if (frames_.empty()) return Role::Reply;
        const Frame& parent = frames_.back();
        if (parent.role == Role::Reply && parent.lastKey == "resources") return Role::Resources;
        if (parent.role == Role::Resources) return Role::Entry;
        return Role::Other;
    }

    void noteKey(const std::string& key) {
        if (frames_.empty()) return;
        Frame& frame = frames_.back();
        frame.lastKey = key;
        // In the reply only the `resources` key counts; in an entry, only the names in
        // kEntryFields count.
        bool decoded = (frame.role == Role::Reply && key == "resources") ||
                       (frame.role == Role::Entry &&
                        std::find(kEntryFields.begin(), kEntryFields.end(), key) != kEntryFields.end());
        if (!decoded) return;
        if (std::find(frame.seen.begin(), frame.seen.end(), key) != frame.seen.end()) {
            // Only the first repetition is kept, so the error names the earliest duplicate in
            // document order.
            if (error_.empty()) {
                error_ = "duplicate field `" + key + "`";
                // The frame below an entry is the Resources object, whose lastKey is still that
                // entry's key. For {"resources":{"a":{"url":1,"url":2}}} the error reads: resource
                // `a`: duplicate field `url`.
                if (frame.role == Role::Entry) error_ = "resource `" + frames_[frames_.size() - 2].lastKey + "`: " + error_;
            }
            return;
        }
        frame.seen.push_back(key);
    }

    std::vector<Frame> frames_;
    std::string error_;
};

Result<std::uint64_t> unsignedField(const json& entry, const char* name, std::uint64_t max, const char* what) {
    auto it = entry.find(name);
    if (it == entry.end()) return fail(std::string("missing field `") + name + "`");
    // Only JSON integers qualify: -1, 1.5 and 1e3 are refused, and so is anything above max.
    if (!it->is_number_unsigned() || it->get<std::uint64_t>() > max)
        return fail(std::string("field `") + name + "`: expected " + what + ", got " + it->dump());
    return it->get<std::uint64_t>();
}

Result<std::string> stringField(const json& entry, const char* name) {
    auto it = entry.find(name);
    if (it == entry.end()) return fail(std::string("missing field `") + name + "`");
    if (!it->is_string()) return fail(std::string("field `") + name + "`: expected a string, got " + it->dump());
    return it->get<std::string>();
}

}  // namespace

Result<CatalogEntry> decodeEntry(const json& value) {
    if (!value.is_object()) return fail("expected an entry object, got " + value.dump());
    CatalogEntry entry;
    auto version = unsignedField(value, "version", UINT32_MAX, "an unsigned 32-bit integer");
    if (!version) return fail(version.error());
    // This cast cannot truncate, because unsignedField has already capped the value at UINT32_MAX.
    entry.version = static_cast<std::uint32_t>(version.value());
    auto size = unsignedField(value, "size", UINT64_MAX, "an unsigned 64-bit integer");
    if (!size) return fail(size.error());
    entry.size = size.value();
    auto sha256 = stringField(value, "sha256");
    if (!sha256) return fail(sha256.error());
    entry.sha256 = std::move(sha256).value();
    auto url = stringField(value, "url");
    if (!url) return fail(url.error());
    entry.url = std::move(url).value();
    // An absent key and an explicit null both leave minAppVersion empty.
    if (auto it = value.find("minAppVersion"); it != value.end() && !it->is_null()) {
        if (!it->is_string()) return fail("field `minAppVersion`: expected a string or null, got " + it->dump());
        entry.minAppVersion = it->get<std::string>();
    }
    return entry;
}

Result<Catalog> decodeCatalog(std::string_view body) {
    DuplicateFieldWatch watch;
    json root;
    try {
        // std::ref keeps the callback's state in `watch`; a copied functor would collect errors in
        // a copy that is then discarded.
        root = json::parse(body.begin(), body.end(), std::ref(watch));
    } catch (const json::exception& e) {
        return fail(e.what());
    }
    // A syntax error returns from the catch first, so the duplicate check only applies to text
    // that parsed.
    if (!watch.error().empty()) return fail(watch.error());
    if (!root.is_object()) return fail("expected a catalogue object, got " + std::string(root.type_name()));
    auto resources = root.find("resources");
    if (resources == root.end()) return fail("missing field `resources`");
    if (!resources->is_object()) return fail("field `resources`: expected an object");
    Catalog catalog;
    // nlohmann::json keeps object keys sorted, so with several bad entries the error names the
    // alphabetically first one.
    for (const auto& [key, value] : resources->items()) {
        auto entry = decodeEntry(value);
        if (!entry) return fail("resource `" + key + "`: " + entry.error());
        catalog.emplace(key, std::move(entry).value());
    }
    return catalog;
}

nlohmann::ordered_json toJson(const CatalogEntry& entry) {
    // An absent minAppVersion is written as null. The object therefore holds all five keys and
    // decodes back through decodeEntry.
    return {
        {"version", entry.version},
        {"size", entry.size},
        {"sha256", entry.sha256},
        {"url", entry.url},
        {"minAppVersion", entry.minAppVersion ? nlohmann::ordered_json(*entry.minAppVersion) : nlohmann::ordered_json()},
    };
}

nlohmann::ordered_json toJson(const Catalog& catalog) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, entry] : catalog) out[key] = toJson(entry);
    return out;
}

Result<Catalog> fetchCatalog(const Settings& settings, const HttpProfile& profile) {
    std::string body;
    long status = 0;
    bool tooLarge = false;
    HttpHandlers handlers{
        [&](const ReplyHead& head) {
            // The status is stored before the verdict so that the check after httpGet can report
            // it.
            status = head.status;
            return status >= 200 && status <= 299;
        },
        [&](const char* data, std::size_t length) {
            // A catalogue is a few kilobytes; a body without end must not grow memory without end.
            if (length > kMaxCatalogBytes - body.size()) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        },
    };
    auto sent = httpGet(profile, settings.serverBase + "/api/apps/talvino/resources", {}, handlers);
    if (!sent) return fail(sent.error());
    if (status < 200 || status > 299) return fail("network: HTTP " + std::to_string(status));
    // Shifting right by 20 expresses the limit in whole mebibytes, rounded down.
    if (tooLarge) return fail("network: the catalogue is larger than " + std::to_string(kMaxCatalogBytes >> 20) + " MiB");
    auto catalog = decodeCatalog(body);
    if (!catalog) return fail("network: error decoding response body: " + catalog.error());
    return catalog;
}

}  // namespace talvino::resources
