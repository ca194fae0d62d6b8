// The browser's HTTP transport: each request is one fetch() of the page, polled once a frame. Failures the
// browser gives no detail of (no network, a refused connection, a cross-origin answer it will not hand over)
// are transport errors, as on a desktop without a network.
#include <emscripten.h>

#include <map>
#include <memory>
#include <string>

#include "engine/platform/Http.h"

namespace engine {
namespace {

// Starts the request and returns its id at once; the promise handlers later fill in the job kept
// under that id. Ids count up from 1 and are not reused, so a late answer cannot land on another
// request.
EM_JS(int, FetchPost, (const char* url, const char* body, int length, const char* type), {
    const jobs = Module.binfallFetches || (Module.binfallFetches = new Map());
    Module.binfallFetchId = (Module.binfallFetchId || 0) + 1;
    const id = Module.binfallFetchId;
    const job = {done : false, status : 0, body : null, error : "", abort : new AbortController()};
    jobs.set(id, job);
    const fail = (e) => {
        job.error = (e && e.message) ? e.message : String(e);
        job.done = true;
    };
    try {
        // `slice` copies the body out of the heap and the strings are decoded here, because the
        // C++ buffers are gone once Post returns while the fetch is still running.
        fetch(UTF8ToString(url), {
            method : "POST",
            headers : {"Content-Type" : UTF8ToString(type)},
            body : HEAPU8.slice(body, body + length),
            cache : "no-store",
            credentials : "omit",
            signal : job.abort.signal
        })
            .then((r) => r.arrayBuffer().then((b) => {
                job.status = r.status;
                job.body = new Uint8Array(b);
                job.done = true;
            }))
            .catch(fail);
    } catch (e) {
        // A fetch that throws at once becomes a finished, failed job, so the caller still gets an
        // id and hears of it through Poll.
        fail(e);
    }
    return id;
});

EM_JS(int, FetchDone, (int id), {
    const job = Module.binfallFetches.get(id);
    return job && job.done ? 1 : 0;
});

// Stays 0 until the whole body has arrived, so a connection lost halfway through the body also
// reads as 0. The job must still be in the map.
EM_JS(int, FetchStatus, (int id), { return Module.binfallFetches.get(id).status; });

EM_JS(int, FetchBodyLength, (int id), {
    const job = Module.binfallFetches.get(id);
    return job.body ? job.body.length : 0;
});

EM_JS(void, FetchCopyBody, (int id, char* out), {
    const job = Module.binfallFetches.get(id);
    if (job.body) HEAPU8.set(job.body, out);
});

// Counts UTF-8 bytes plus the closing zero, not characters: "é" gives 3.
EM_JS(int, FetchErrorLength, (int id), { return lengthBytesUTF8(Module.binfallFetches.get(id).error) + 1; });

EM_JS(void, FetchCopyError, (int id, char* out, int size),
      { stringToUTF8(Module.binfallFetches.get(id).error, out, size); });

// The handlers hold the job itself, so an abort's late rejection only writes to an object no
// longer in the map.
EM_JS(void, FetchForget, (int id, int abort), {
    const job = Module.binfallFetches.get(id);
    if (job && abort && !job.done) job.abort.abort();
    Module.binfallFetches.delete(id);
});

// Requests are completed only from Poll and Cancel, not from the browser's handlers.
class FetchTransport : public HttpTransport {
public:
    // Aborts what still runs without completing the requests.
    ~FetchTransport() override {
        for (auto& [id, request] : running_) FetchForget(id, 1);
    }

    void Post(const std::shared_ptr<HttpRequest>& request, const std::string& url, std::string body,
              const std::string& contentType) override {
        const int id = FetchPost(url.c_str(), body.data(), static_cast<int>(body.size()), contentType.c_str());
        running_[id] = request;
    }

    // Does nothing for a request that is not running, such as one already completed.
    void Cancel(const std::shared_ptr<HttpRequest>& request) override {
        for (auto it = running_.begin(); it != running_.end(); ++it) {
            if (it->second != request) continue;
            FetchForget(it->first, 1);
            running_.erase(it);
            HttpResult r;
            r.transportError = true;
            r.error = "cancelled";
            request->Complete(std::move(r));
            return;
        }
    }

    void Poll() override {
        for (auto it = running_.begin(); it != running_.end();) {
            const int id = it->first;
            if (!FetchDone(id)) {
                ++it;
                continue;
            }
            HttpResult r;
            r.status = FetchStatus(id);
            // Only a missing answer is a transport error; a 404 keeps its status and body.
            if (r.status == 0) {
                r.transportError = true;
                std::string error(static_cast<size_t>(FetchErrorLength(id)), '\0');
                FetchCopyError(id, error.data(), static_cast<int>(error.size()));
                // Drops the closing zero: "abc" was read into 4 bytes and is cut back to 3.
                error.resize(error.find('\0'));
                r.error = error.empty() ? "the request failed" : error;
            } else {
                r.body.resize(static_cast<size_t>(FetchBodyLength(id)));
                if (!r.body.empty()) FetchCopyBody(id, r.body.data());
            }
            FetchForget(id, 0);
            // Keeps the request alive past the erase, which comes first so that Pending no longer
            // counts it when Complete runs.
            auto request = it->second;
            it = running_.erase(it);
            request->Complete(std::move(r));
        }
    }

    size_t Pending() const override { return running_.size(); }

private:
    // Keyed by FetchPost's id; an entry and its page-side job are dropped together.
    std::map<int, std::shared_ptr<HttpRequest>> running_;
};

}  // namespace

std::unique_ptr<HttpTransport> MakeFetchTransport() { return std::make_unique<FetchTransport>(); }

}  // namespace engine
