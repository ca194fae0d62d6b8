// The preference store and the HTTP client over a storage and a transport other than the desktop's (as a
// browser build supplies them): the store keeps only what was saved, a damaged text is set aside through the
// storage, and form fields reach the transport encoded.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Http.h"
#include "engine/platform/Prefs.h"

namespace {

using namespace engine;

struct MemoryStorage : PrefsStorage {
    // Owned by the test. An empty optional means that nothing is stored, which differs from a
    // stored empty text.
    std::optional<std::string>* text;
    bool failWrites = false;
    int setAside = 0;
    explicit MemoryStorage(std::optional<std::string>* t) : text(t) {}
    std::optional<std::string> Read(std::string&) override { return *text; }
    bool Write(const std::string& t, std::string& reason) override {
        if (failWrites) {
            // Returning before the assignment keeps the earlier text, and the reason ends up in
            // the log message.
            reason = "quota exceeded";
            return false;
        }
        *text = t;
        return true;
    }
    std::string SetAside() override {
        ++setAside;
        // Clearing the text makes the next Read find nothing instead of the same damage again.
        text->reset();
        return "aside";
    }
    std::string Where() override { return "browser storage"; }
};

TEST(PrefsStorageSeam, ValuesRoundTripThroughTheStorageAndAFailedWriteIsLoggedWithItsReason) {
    std::optional<std::string> stored;
    auto storage = std::make_unique<MemoryStorage>(&stored);
    // Moving the unique_ptr hands over ownership but not the object, so this pointer stays usable
    // while Prefs holds the storage.
    MemoryStorage* s = storage.get();
    Prefs& p = Prefs::Instance();
    p.SetStorage(std::move(storage));
    p.SetInt("sound", 1);
    p.SetString("lang", "Slovak");
    EXPECT_FALSE(stored) << "nothing reaches the storage before a save";
    ASSERT_TRUE(p.Save());
    // Drops the values in memory, so the two reads below have to come from the stored text.
    p.Reload();
    EXPECT_EQ(p.GetInt("sound"), 1);
    EXPECT_EQ(p.GetString("lang"), "Slovak");

    s->failWrites = true;
    p.SetInt("sound", 0);
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(Log::Contains("cannot save preferences to browser storage (quota exceeded)"));
    EXPECT_EQ(p.GetInt("sound"), 0) << "the value stays in memory for the next save";
    EXPECT_NE(stored->find("\"sound\": 1"), std::string::npos) << "the stored text is the last one saved";
}

TEST(PrefsStorageSeam, ADamagedTextIsSetAsideThroughTheStorage) {
    std::optional<std::string> stored = std::string("{ not json");
    auto storage = std::make_unique<MemoryStorage>(&stored);
    MemoryStorage* s = storage.get();
    Prefs& p = Prefs::Instance();
    p.SetStorage(std::move(storage));
    EXPECT_FALSE(p.HasKey("sound"));
    // Exactly once: a lookup that finds damaged text moves it away and then answers from an empty
    // store.
    EXPECT_EQ(s->setAside, 1);
    EXPECT_TRUE(Log::Contains("preference file browser storage is damaged"));
}

struct RecordingTransport : HttpTransport {
    struct Sent {
        std::string url, body, contentType;
    };
    std::vector<Sent>* sent;
    // Requests posted and not yet answered; their number is what Pending reports.
    std::vector<std::shared_ptr<HttpRequest>> open;
    explicit RecordingTransport(std::vector<Sent>* s) : sent(s) {}
    void Post(const std::shared_ptr<HttpRequest>& r, const std::string& url, std::string body,
              const std::string& contentType) override {
        sent->push_back({url, body, contentType});
        open.push_back(r);
    }
    void Cancel(const std::shared_ptr<HttpRequest>& r) override {
        HttpResult aborted;
        aborted.transportError = true;
        r->Complete(aborted);
        open.clear();
    }
    void Poll() override {
        for (auto& r : open) {
            HttpResult ok;
            ok.status = 200;
            ok.body = "OK";
            r->Complete(ok);
        }
        // Emptied only after the loop, since erasing during it would invalidate the iteration.
        open.clear();
    }
    size_t Pending() const override { return open.size(); }
};

TEST(HttpTransportSeam, FormFieldsReachTheTransportEncodedAndTheAnswerComesAtThePoll) {
    std::vector<RecordingTransport::Sent> sent;
    HttpClient& http = HttpClient::Instance();
    http.SetTransport(std::make_unique<RecordingTransport>(&sent));
    auto r = http.PostForm("https://example.invalid/check", {{"a b", "x&y=z"}, {"ok-._~", "ž/%"}});
    ASSERT_EQ(sent.size(), 1u);
    // A space becomes %20 and not a plus, & and = inside a value become %26 and %3D, and ž becomes
    // its two UTF-8 bytes C5 BE. The characters - . _ ~ stay as they are, so the bare & and = only
    // separate fields and names.
    EXPECT_EQ(sent[0].body, "a%20b=x%26y%3Dz&ok-._~=%C5%BE%2F%25");
    EXPECT_EQ(sent[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(http.Pending(), 1u);
    // Posting alone leaves the request open, even though this transport could answer at once.
    EXPECT_FALSE(r->Done());
    HttpClient::PollIfCreated();
    ASSERT_TRUE(r->Done());
    EXPECT_EQ(r->Result().status, 200);
    EXPECT_EQ(r->Result().body, "OK");
}

}  // namespace
