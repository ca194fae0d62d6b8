// The desktop HTTP transport: libcurl's multi interface, polled once a frame. TLS peers and host names are always
// verified. libcurl (and the thirty libraries it brings: TLS, compression, name lookup) is opened when the first
// transport is made, not at every start of the program: the game sends nothing unless a service is set up.
#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <mutex>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"

namespace engine {
namespace {

// The few libcurl functions we call, looked up once.
struct Curl {
    // Becomes true only when the library was opened and every function below was found, so it must
    // be checked before the pointers are used.
    bool ok = false;
    CURLcode (*global_init)(long);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};

const Curl& Lib() {
    static Curl c;
    static std::once_flag once;
    // A failed attempt also counts as the one call, so loading is not tried again and later
    // callers keep getting ok == false. The library handle is never closed, which keeps the
    // function pointers valid.
    std::call_once(once, [] {
        void* h = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl.so"})
            if ((h = dlopen(name, RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
        if (!h) {
            Log::Warning(std::string("http: libcurl cannot be loaded (") + dlerror() + "); nothing is sent");
            return;
        }
        bool all = true;
        // Takes the pointer type from the field itself, so each symbol is cast to the signature
        // declared in Curl. One missing symbol is enough to clear all.
        auto get = [&](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(h, symbol));
            all = all && fn != nullptr;
        };
        get(c.global_init, "curl_global_init");
        get(c.multi_init, "curl_multi_init");
        get(c.multi_cleanup, "curl_multi_cleanup");
        get(c.multi_add_handle, "curl_multi_add_handle");
        get(c.multi_remove_handle, "curl_multi_remove_handle");
        get(c.multi_perform, "curl_multi_perform");
        get(c.multi_info_read, "curl_multi_info_read");
        get(c.easy_init, "curl_easy_init");
        get(c.easy_cleanup, "curl_easy_cleanup");
        get(c.easy_setopt, "curl_easy_setopt");
        get(c.easy_getinfo, "curl_easy_getinfo");
        get(c.easy_strerror, "curl_easy_strerror");
        get(c.slist_append, "curl_slist_append");
        get(c.slist_free_all, "curl_slist_free_all");
        if (!all) {
            Log::Warning("http: the libcurl found lacks functions the game needs; nothing is sent");
            return;
        }
        c.ok = true;
    });
    return c;
}

// Receives the response in pieces, so it appends. libcurl treats a return value other than the
// number of bytes offered as a write error and ends the transfer.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

class CurlTransport : public HttpTransport {
public:
    // When the library is unavailable, multi_ stays null and Post completes each request as
    // failed.
    CurlTransport() : curl_(Lib()) {
        if (!curl_.ok) return;
        curl_.global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_.multi_init();
    }
    ~CurlTransport() override {
        // Running transfers are ended before the multi handle is cleaned up, because their easy
        // handles must be detached from it first. Whoever still holds one of these requests sees
        // it completed as a transport error.
        while (!active_.empty()) {
            Transfer& t = *active_.back();
            Finish(t, CURLE_ABORTED_BY_CALLBACK);
            active_.pop_back();
        }
        if (multi_) curl_.multi_cleanup(multi_);
    }

    void Post(const std::shared_ptr<HttpRequest>& request, const std::string& url, std::string body,
              const std::string& contentType) override {
        CURL* easy = curl_.ok ? curl_.easy_init() : nullptr;
        if (!easy || !multi_) {
            HttpResult failed;
            failed.transportError = true;
            failed.error = "http client unavailable";
            request->Complete(std::move(failed));
            // Reached with a handle when only the multi handle is missing; no Transfer owns the
            // easy handle yet, so it is released here.
            if (easy) curl_.easy_cleanup(easy);
            return;
        }
        auto t = std::make_unique<Transfer>();
        t->request = request;
        t->easy = easy;
        t->postData = std::move(body);
        std::string ct = "Content-Type: " + contentType;
        t->headers = curl_.slist_append(nullptr, ct.c_str());
        curl_.easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_.easy_setopt(easy, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the data, so the body lives in the Transfer
        // until the end. The Transfer is on the heap, so its strings keep their addresses when
        // active_ grows.
        curl_.easy_setopt(easy, CURLOPT_POSTFIELDS, t->postData.c_str());
        // The explicit size lets a body containing zero bytes go out whole instead of ending at
        // the first one.
        curl_.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postData.size()));
        curl_.easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        curl_.easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
        curl_.easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
        curl_.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals, which would affect the whole process when other
        // threads are running.
        curl_.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Callers set no time-out; a peer that goes silent for a minute ends the transfer instead of holding it
        // forever.
        curl_.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
        if (!caFile_.empty()) curl_.easy_setopt(easy, CURLOPT_CAINFO, caFile_.c_str());
        // Poll reads this pointer back to find the Transfer that belongs to a finished easy
        // handle.
        curl_.easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        // The transfer is not in active_ yet, so Finish completes the request and t frees the rest
        // on return.
        if (curl_.multi_add_handle(multi_, easy) != CURLM_OK) {
            Finish(*t, CURLE_FAILED_INIT);
            return;
        }
        active_.push_back(std::move(t));
    }

    void Cancel(const std::shared_ptr<HttpRequest>& request) override {
        auto it = std::find_if(active_.begin(), active_.end(), [&](auto& t) { return t->request == request; });
        // A request that has already ended is no longer in the list, so cancelling it changes
        // nothing and its result stands.
        if (it == active_.end()) return;
        Finish(**it, CURLE_ABORTED_BY_CALLBACK);
        active_.erase(it);
    }

    void Poll() override {
        if (active_.empty()) return;
        int running = 0;
        curl_.multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_.multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* raw = nullptr;
            curl_.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            // The result is copied out now because the message is no longer valid once Finish
            // removes the easy handle.
            int code = msg->data.result;
            auto it = std::find_if(active_.begin(), active_.end(), [raw](auto& p) { return p.get() == raw; });
            if (it == active_.end()) continue;
            // Ownership leaves active_ before the request completes, so Pending no longer counts
            // it, while done keeps the Transfer alive through Finish.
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

    // The single end for started transfers, whether they succeeded, failed or were cancelled. The
    // status is read before the easy handle is destroyed, and the handle leaves the multi handle
    // before cleanup. The header list is freed last, since libcurl does not copy it and the easy
    // handle refers to it until then.
    void Finish(Transfer& t, int curlCode) {
        HttpResult result;
        if (t.easy) {
            long status = 0;
            curl_.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            result.status = status;
            curl_.multi_remove_handle(multi_, t.easy);
            curl_.easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        if (t.headers) {
            curl_.slist_free_all(t.headers);
            t.headers = nullptr;
        }
        // Only libcurl's own failures count as transport errors. A 404 answer arrives as CURLE_OK
        // with status 404 and transportError false.
        if (curlCode != CURLE_OK) {
            result.transportError = true;
            result.error = curl_.easy_strerror(static_cast<CURLcode>(curlCode));
        }
        // Whatever arrived before a failure is passed on too, so a body can accompany a transport
        // error.
        result.body = std::move(t.body);
        t.request->Complete(std::move(result));
    }

    const Curl& curl_;
    CURLM* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::string caFile_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeCurlTransport() { return std::make_unique<CurlTransport>(); }

}  // namespace engine
