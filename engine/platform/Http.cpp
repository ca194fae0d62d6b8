// The HTTP front: form encoding and the platform's transport.
#include "engine/platform/Http.h"

namespace engine {

namespace {
std::unique_ptr<HttpTransport> PlatformTransport() {
#ifdef __EMSCRIPTEN__
    return MakeFetchTransport();
#else
    return MakeCurlTransport();
#endif
}
}  // namespace

HttpClient& HttpClient::Instance() { return Singleton<HttpClient>::Get(); }

// Tests for existence first, because asking for the instance would create the client and its
// transport just to poll nothing.
void HttpClient::PollIfCreated() {
    if (Singleton<HttpClient>::Exists()) Instance().Poll();
}

HttpClient::HttpClient() : transport_(PlatformTransport()) {}

void HttpClient::SetTransport(std::unique_ptr<HttpTransport> transport) {
    // Null brings the platform's own transport back, so the pointer is set for every later call.
    transport_ = transport ? std::move(transport) : PlatformTransport();
}

std::string HttpClient::FormEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, because a byte above 127 could be negative as plain char and the shift below would
    // then index outside the digit table.
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space (0x20) becomes %20, and a two-byte
            // UTF-8 letter such as C3 A9 becomes %C3%A9.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url,
                                                  const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (auto& [k, v] : fields) {
        // After the first field the body holds at least its equals sign, so even an empty key and
        // value are followed by a separator. No fields give an empty body.
        if (!body.empty()) body += '&';
        body += FormEncode(k);
        body += '=';
        body += FormEncode(v);
    }
    return PostBody(url, body, "application/x-www-form-urlencoded");
}

std::shared_ptr<HttpRequest> HttpClient::PostBody(const std::string& url, const std::string& body,
                                                  const std::string& contentType) {
    auto r = std::make_shared<HttpRequest>();
    transport_->Post(r, url, body, contentType);
    return r;
}

void HttpClient::Cancel(const std::shared_ptr<HttpRequest>& request) {
    // A null request is ignored here and does not reach the transport.
    if (request) transport_->Cancel(request);
}

void HttpClient::Poll() { transport_->Poll(); }

}  // namespace engine
