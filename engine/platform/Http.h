// A small non-blocking HTTP client: requests run inside libcurl's multi interface and are polled once a frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

private:
    friend class HttpClient;
    HttpResult result_;
    void* easy_ = nullptr;
    std::string postData_;
    void* headers_ = nullptr;
};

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
    size_t Pending() const { return active_.size(); }

    // Certificate authority file to trust in place of the default bundle file (tests use their own authority);
    // the system's certificate folder is still searched.
    void SetCaFile(const std::string& path) { caFile_ = path; }

private:
    HttpClient();
    std::shared_ptr<HttpRequest> Start(const std::string& url, std::string body, const std::string& contentType);
    void Finish(HttpRequest& r, int curlCode);
    void* multi_ = nullptr;
    std::vector<std::shared_ptr<HttpRequest>> active_;
    std::string caFile_;
};

}  // namespace engine
