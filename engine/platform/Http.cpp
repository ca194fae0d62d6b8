// libcurl multi-interface client. TLS peers and host names are always verified.
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<HttpResult*>(user);
    r->body.append(data, size * count);
    return size * count;
}
}  // namespace

namespace {
// Process-wide, never destroyed: a transfer may outlive the engine that started it.
HttpClient* created = nullptr;
}  // namespace

HttpClient& HttpClient::Instance() {
    if (!created) created = new HttpClient();
    return *created;
}

void HttpClient::PollIfCreated() {
    if (created) created->Poll();
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(const std::string& url,
                                                  const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    CURL* esc = curl_easy_init();
    for (auto& [k, v] : fields) {
        if (!body.empty()) body += '&';
        char* ek = esc ? curl_easy_escape(esc, k.c_str(), static_cast<int>(k.size())) : nullptr;
        char* ev = esc ? curl_easy_escape(esc, v.c_str(), static_cast<int>(v.size())) : nullptr;
        body += ek ? ek : "";
        body += '=';
        body += ev ? ev : "";
        curl_free(ek);
        curl_free(ev);
    }
    if (esc) curl_easy_cleanup(esc);
    return Start(url, std::move(body), "application/x-www-form-urlencoded");
}

std::shared_ptr<HttpRequest> HttpClient::PostBody(const std::string& url, const std::string& body,
                                                  const std::string& contentType) {
    return Start(url, body, contentType);
}

std::shared_ptr<HttpRequest> HttpClient::Start(const std::string& url, std::string body,
                                               const std::string& contentType) {
    auto r = std::make_shared<HttpRequest>();
    CURL* easy = curl_easy_init();
    if (!easy || !multi_) {
        r->result_.done = true;
        r->result_.transportError = true;
        r->result_.error = "http client unavailable";
        if (easy) curl_easy_cleanup(easy);
        return r;
    }
    r->postData_ = std::move(body);
    std::string ct = "Content-Type: " + contentType;
    r->headers_ = curl_slist_append(nullptr, ct.c_str());
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->postData_.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->postData_.size()));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(r->headers_));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r->result_);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Callers set no time-out; a peer that goes silent for a minute ends the transfer instead of holding it forever.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    r->easy_ = easy;
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        Finish(*r, CURLE_FAILED_INIT);
        return r;
    }
    active_.push_back(r);
    return r;
}

void HttpClient::Finish(HttpRequest& r, int curlCode) {
    if (r.easy_) {
        long status = 0;
        curl_easy_getinfo(static_cast<CURL*>(r.easy_), CURLINFO_RESPONSE_CODE, &status);
        r.result_.status = status;
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(r.easy_));
        curl_easy_cleanup(static_cast<CURL*>(r.easy_));
        r.easy_ = nullptr;
    }
    if (r.headers_) {
        curl_slist_free_all(static_cast<curl_slist*>(r.headers_));
        r.headers_ = nullptr;
    }
    if (curlCode != CURLE_OK) {
        r.result_.transportError = true;
        r.result_.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
    r.result_.done = true;
}

void HttpClient::Cancel(const std::shared_ptr<HttpRequest>& request) {
    if (!request) return;
    auto it = std::find(active_.begin(), active_.end(), request);
    if (it == active_.end()) return;
    Finish(*request, CURLE_ABORTED_BY_CALLBACK);
    active_.erase(it);
}

void HttpClient::Poll() {
    if (active_.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        int code = msg->data.result;
        auto it = std::find_if(active_.begin(), active_.end(), [raw](auto& p) { return p.get() == raw; });
        if (it == active_.end()) continue;
        auto keep = *it;
        active_.erase(it);
        Finish(*keep, code);
    }
}

}  // namespace engine
