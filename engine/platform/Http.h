// A small non-blocking HTTP client: requests go out through the platform's transport (libcurl's multi interface
// on desktop; a browser build supplies fetch) and are polled once a frame.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {

struct HttpResult {
    bool done = false;
    bool transportError = false;  // no connection, DNS, TLS, or the request could not be made
    long status = 0;              // HTTP status code when the server answered
    std::string body;
    std::string error;
};

class HttpRequest {
public:
    const HttpResult& Result() const { return result_; }
    bool Done() const { return result_.done; }
    // For transports: the request has ended with this result (marked done).
    void Complete(HttpResult result) {
        result_ = std::move(result);
        result_.done = true;
    }

private:
    HttpResult result_;
};

// What carries the requests. Post answers at once; the request completes during a later Poll (or at once, when
// it could not be made). After Cancel the request is completed as a transport error and nothing more arrives.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void Post(const std::shared_ptr<HttpRequest>& request, const std::string& url, std::string body,
                      const std::string& contentType) = 0;
    virtual void Cancel(const std::shared_ptr<HttpRequest>& request) = 0;
    virtual void Poll() = 0;
    virtual size_t Pending() const = 0;
    // Certificate authority file to trust in place of the default bundle file; empty for the default.
    virtual void SetCaFile(const std::string& path) { (void)path; }
};

// The desktop transport (libcurl). TLS peers and host names are always verified.
std::unique_ptr<HttpTransport> MakeCurlTransport();
// The browser transport (fetch), in the browser version only.
std::unique_ptr<HttpTransport> MakeFetchTransport();

class HttpClient {
public:
    static HttpClient& Instance();

    // A POST of a URL-encoded form; fields are encoded here, never pasted raw.
    std::shared_ptr<HttpRequest> PostForm(const std::string& url,
                                          const std::vector<std::pair<std::string, std::string>>& fields);
    // A POST of a JSON (or any text) body with its content type.
    std::shared_ptr<HttpRequest> PostBody(const std::string& url, const std::string& body,
                                          const std::string& contentType);
    // Drops a request; its transfer is abandoned.
    void Cancel(const std::shared_ptr<HttpRequest>& request);
    // Moves transfers on; called by the frame loop, never blocks.
    void Poll();
    // The frame's poll: nothing to do before the first request made the client.
    static void PollIfCreated();
    size_t Pending() const { return transport_->Pending(); }

    // Certificate authority file to trust in place of the default bundle file (tests use their own authority);
    // the system's certificate folder is still searched.
    void SetCaFile(const std::string& path) { transport_->SetCaFile(path); }

    // Replaces the transport (a browser build's, or a test's); requests still running on the old one are
    // abandoned.
    void SetTransport(std::unique_ptr<HttpTransport> transport);

    // Percent-encoding of a form field: letters, digits and "-._~" stay, every other byte becomes %XX.
    static std::string FormEncode(const std::string& text);

private:
    friend class Singleton<HttpClient>;
    HttpClient();
    std::unique_ptr<HttpTransport> transport_;
};

}  // namespace engine
