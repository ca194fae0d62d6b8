// The desktop HTTP transport: libcurl's multi interface, polled once a frame. TLS peers and host names are always
// verified.
#include <curl/curl.h>

#include <algorithm>

#include "engine/platform/Http.h"

namespace engine {
namespace {

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

class CurlTransport : public HttpTransport {
public:
    CurlTransport() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~CurlTransport() override {
        while (!active_.empty()) {
            Transfer& t = *active_.back();
            Finish(t, CURLE_ABORTED_BY_CALLBACK);
            active_.pop_back();
        }
        if (multi_) curl_multi_cleanup(multi_);
    }

    void Post(const std::shared_ptr<HttpRequest>& request, const std::string& url, std::string body,
              const std::string& contentType) override {
        CURL* easy = curl_easy_init();
        if (!easy || !multi_) {
            HttpResult failed;
            failed.transportError = true;
            failed.error = "http client unavailable";
            request->Complete(std::move(failed));
            if (easy) curl_easy_cleanup(easy);
            return;
        }
        auto t = std::make_unique<Transfer>();
        t->request = request;
        t->easy = easy;
        t->postData = std::move(body);
        std::string ct = "Content-Type: " + contentType;
        t->headers = curl_slist_append(nullptr, ct.c_str());
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postData.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postData.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Callers set no time-out; a peer that goes silent for a minute ends the transfer instead of holding it
        // forever.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
        if (!caFile_.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Finish(*t, CURLE_FAILED_INIT);
            return;
        }
        active_.push_back(std::move(t));
    }

    void Cancel(const std::shared_ptr<HttpRequest>& request) override {
        auto it = std::find_if(active_.begin(), active_.end(), [&](auto& t) { return t->request == request; });
        if (it == active_.end()) return;
        Finish(**it, CURLE_ABORTED_BY_CALLBACK);
        active_.erase(it);
    }

    void Poll() override {
        if (active_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            int code = msg->data.result;
            auto it = std::find_if(active_.begin(), active_.end(), [raw](auto& p) { return p.get() == raw; });
            if (it == active_.end()) continue;
            std::unique_ptr<Transfer> done = std::move(*it);
            active_.erase(it);
            Finish(*done, code);
        }
    }

    size_t Pending() const override { return active_.size(); }
    void SetCaFile(const std::string& path) override { caFile_ = path; }

private:
    struct Transfer {
        std::shared_ptr<HttpRequest> request;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string postData;
        std::string body;
    };

    void Finish(Transfer& t, int curlCode) {
        HttpResult result;
        if (t.easy) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            result.status = status;
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_slist_free_all(t.headers);
            t.headers = nullptr;
        }
        if (curlCode != CURLE_OK) {
            result.transportError = true;
            result.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
        }
        result.body = std::move(t.body);
        t.request->Complete(std::move(result));
    }

    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::string caFile_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine
