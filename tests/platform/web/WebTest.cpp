/*
 * Drives the web layer against a local test server, and checks the address rules, the URL encoding
 * and the external opener by themselves. A loader's request runs through the application's Web
 * service, and its outcome comes back as an event dispatched in a tick, so the tests alternate
 * network waits with ticks until a recorder has heard it. The log capture and the opener's
 * launcher are static state shared between tests: the fixtures set them up before each test and
 * put them back afterwards, and tests that count log lines start the capture anew.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/ExternalOpener.h"
#include "platform/web/UrlEncoding.h"
#include "platform/web/Web.h"
#include "platform/web/WebEvent.h"
#include "platform/web/WebLoader.h"
#include "tests/support/HttpFixture.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/TestApp.h"

using namespace platform;
using testing_support::HttpFixture;
using testing_support::TestApp;
namespace fs = std::filesystem;

namespace {

// One dispatched event, with the tick and the thread it was heard on, so that timing can be
// checked as well as content. A default Outcome has an empty type, which matches neither event
// type.
struct Outcome {
    std::string type;
    int status = 0;
    std::string body;
    std::string reason;
    std::uint64_t tick = 0;
    std::thread::id thread;
};

// Collects what a loader dispatches.
struct Recorder {
    // In order of arrival, also when several loaders share one recorder.
    std::vector<Outcome> outcomes;

    // The handlers hold a pointer to this recorder, so it has to be alive whenever a watched
    // loader dispatches.
    void watch(WebLoader& loader) {
        for (const char* type : {WebEvent::COMPLETE, WebEvent::IO_ERROR}) {
            loader.addEventListener(type, [this](Event& e) {
                // The cast rests on listening for the two WebEvent types alone.
                auto& w = static_cast<WebEvent&>(e);
                // The values are stored in an Outcome of their own because the event is only at
                // hand during the handler.
                outcomes.push_back({w.type(), w.status(), w.body(), w.reason(),
                                    Application::instance().tickCount(),
                                    std::this_thread::get_id()});
            });
        }
    }
};

// Ticks, letting the network move between ticks, until `done` holds or the ticks run out.
bool tickUntil(TestApp& t, const std::function<bool()>& done, int maxTicks = 3000) {
    Web& web = t.app().service<Web>();
    // The condition is asked before each round, so one that already holds costs no tick. Waiting
    // moves the transfers on, and the tick after it is what dispatches their outcomes.
    for (int i = 0; i < maxTicks && !done(); ++i) {
        web.wait(5);
        t.ticks();
    }
    // Asked once more, since the last permitted tick may have brought the condition about.
    return done();
}

// Each test gets a fresh application and a fresh server. The log is quiet and captured for the
// length of the test, because many of these requests are meant to fail.
class WebTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::startCapture();
    }
    void TearDown() override {
        Log::stopCapture();
        Log::setQuiet(false);
    }

    // Loads `request` on a fresh loader and ticks until its one outcome arrives.
    Outcome fetch(const WebRequest& request) {
        // The loader lives only as long as this call, so each fetch starts without listeners or
        // answers from an earlier one.
        WebLoader loader;
        Recorder rec;
        rec.watch(loader);
        loader.load(request);
        // EXPECT and not ASSERT: an ASSERT returns without a value, which a function returning an
        // Outcome can't do. After a timeout the caller therefore gets the default Outcome and
        // fails on its type.
        EXPECT_TRUE(tickUntil(t, [&] { return !rec.outcomes.empty(); })) << request.url;
        return rec.outcomes.empty() ? Outcome{} : rec.outcomes.front();
    }

    // Declared before the server, so the server is destroyed first and the application after it.
    TestApp t;
    HttpFixture server;
};

TEST_F(WebTest, GetSendsEncodedQueryAndDeliversBodyAndStatus) {
    server.route("/index.php", {200, "{\"success\":true}", "application/json"});
    server.route("/other", {201, "second", "text/plain"});

    // Two requests run side by side with a recorder each, so answers handed to the wrong loader
    // would show: one is a 200 with JSON, the other a 201 with plain text.
    WebLoader first, second;
    Recorder a, b;
    a.watch(first);
    b.watch(second);
    // The address already carries a query, so the parameters are appended with "&" and the
    // existing part keeps its unescaped slash. In the values every reserved character is escaped,
    // and é becomes its two UTF-8 bytes, %C3%A9.
    first.load(WebRequest::get(server.url("/index.php?r=getAuth/index"),
                               {{"key", "a b&c=d/é"}, {"install", "true"}, {"age", "-1"}}));
    second.load(WebRequest::get(server.url("/other")));
    ASSERT_TRUE(tickUntil(t, [&] { return !a.outcomes.empty() && !b.outcomes.empty(); }));

    ASSERT_EQ(a.outcomes.size(), 1u);
    EXPECT_EQ(a.outcomes[0].type, "complete");
    EXPECT_EQ(a.outcomes[0].status, 200);
    EXPECT_EQ(a.outcomes[0].body, "{\"success\":true}");
    // The loader keeps the answer readable after its event has been dispatched.
    EXPECT_EQ(first.data(), "{\"success\":true}");
    EXPECT_EQ(first.status(), 200);
    EXPECT_FALSE(first.loading());
    ASSERT_EQ(b.outcomes.size(), 1u);
    EXPECT_EQ(b.outcomes[0].body, "second");
    EXPECT_EQ(b.outcomes[0].status, 201);

    // Without this flag the loop would pass even if the server had never seen the request.
    bool seen = false;
    for (const auto& r : server.received()) {
        // The two requests may reach the server in either order, so the right one is picked by its
        // path.
        if (r.path != "/index.php") continue;
        seen = true;
        EXPECT_EQ(r.method, "GET");
        EXPECT_EQ(r.query, "r=getAuth/index&key=a%20b%26c%3Dd%2F%C3%A9&install=true&age=-1");
    }
    EXPECT_TRUE(seen);
}

TEST_F(WebTest, PostSendsTheFormBodyExactly) {
    server.route("/index.php", {200, "ok", "text/plain"});
    // The query in the address stays in the address; only the parameters go into the body.
    Outcome o = fetch(
        WebRequest::post(server.url("/index.php?r=sendData/click"), {{"id_game", "7"},
                                                                     {"device_id", "ab cd+ef"},
                                                                     {"creative_id", "12"},
                                                                     {"master_id", "x&y=~*"}}));
    EXPECT_EQ(o.type, "complete");
    EXPECT_EQ(o.body, "ok");
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].query, "r=sendData/click");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    // Form rules differ from query rules: a space becomes "+", so a real plus has to become %2B,
    // "~" is escaped as %7E and "*" stays as it is.
    EXPECT_EQ(got[0].body, "id_game=7&device_id=ab+cd%2Bef&creative_id=12&master_id=x%26y%3D%7E*");
}

TEST_F(WebTest, FailuresArriveAsIoErrorWithAReasonAndOneLogLine) {
    struct Case {
        const char* name;
        // Prepares the server it is given and returns the request, so a case can set a fault, a
        // route and the request's own limits together.
        std::function<WebRequest(HttpFixture&)> setup;
        // Only a part of the reason, looked for anywhere in the text.
        const char* reason;
        // 0 means that the status is not checked, as in the cases where no HTTP answer arrives.
        int status;
    };
    // The lambdas below hold this by reference, so it has to outlive the table. At 5000 bytes it
    // is well over the 1000 allowed in the size case.
    const std::string big(5000, 'x');
    const Case cases[] = {
        {"server error",
         [](HttpFixture& s) {
             s.setFault(HttpFixture::Fault::Status500);
             return WebRequest::get(s.url("/a"));
         },
         "HTTP 500", 500},
        {"missing page", [](HttpFixture& s) { return WebRequest::get(s.url("/nothing-here")); },
         "HTTP 404", 404},
        {"refused",
         [](HttpFixture& s) {
             s.setFault(HttpFixture::Fault::Refused);
             return WebRequest::get(s.url("/a"));
         },
         "refused", 0},
        {"slow server",
         [](HttpFixture& s) {
             s.setFault(HttpFixture::Fault::Slow);
             // The answer is held back for 5000 ms and the request gives up after 200, so the
             // timeout comes first by a wide margin.
             s.setSlowDelayMs(5000);
             WebRequest r = WebRequest::get(s.url("/a"));
             r.timeoutMs = 200;
             return r;
         },
         "timeout", 0},
        {"truncated body",
         [&big](HttpFixture& s) {
             s.route("/a", {200, big, "text/plain"});
             // The status line arrives before the body breaks off, so this failure still reports
             // status 200. A 200 alone therefore doesn't mean success; the event type does.
             s.setFault(HttpFixture::Fault::Truncated);
             return WebRequest::post(s.url("/a"), {{"k", "v"}});
         },
         "truncated body", 200},
        {"body over the limit",
         [&big](HttpFixture& s) {
             s.route("/a", {200, big, "text/plain"});
             WebRequest r = WebRequest::get(s.url("/a"));
             // The limit belongs to the single request; the server sends a complete and correct
             // answer.
             r.maxBodyBytes = 1000;
             return r;
         },
         "body too large", 200},
        {"file scheme", [](HttpFixture&) { return WebRequest::get("file:///etc/passwd"); },
         "scheme not allowed", 0},
        {"ftp scheme", [](HttpFixture&) { return WebRequest::get("FTP://127.0.0.1/x"); },
         "scheme not allowed", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server for each case, so that no fault or route carries over into the next one.
        HttpFixture fresh;
        // The count below is for this case alone, so the capture has to start again each time
        // round.
        Log::startCapture();
        Outcome o = fetch(c.setup(fresh));
        EXPECT_EQ(o.type, "ioError");
        EXPECT_NE(o.reason.find(c.reason), std::string::npos) << o.reason;
        if (c.status) {
            EXPECT_EQ(o.status, c.status);
        }
        ASSERT_EQ(Log::captured().size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means that the line begins with the tag.
        EXPECT_EQ(Log::captured()[0].rfind("[Platform] ", 0), 0u) << Log::captured()[0];
        // The log and the event must give the same reason.
        EXPECT_NE(Log::captured()[0].find(o.reason), std::string::npos);
    }
}

// Requests leave the machine over TLS only; plain http stays on the loopback addresses.
TEST(AddressPolicy, PlainHttpOnlyToTheLoopbackAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The parsed host decides, not the text at the front of the address. A loopback address
    // followed by more labels is just a longer name, what stands before "@" is user information,
    // and what follows "#" is a fragment. Numeric spellings count by their value: 0x7f is 127, and
    // 2130706433 is 127 * 16777216 + 1. An address without a host is refused.
    const Case cases[] = {
        {"http://127.0.0.1:8765/consent.php", true},
        {"http://127.9.9.9/", true},
        {"http://localhost:80/x", true},
        {"http://LOCALHOST/x", true},
        {"http://[::1]:8080/", true},
        {"https://example.com/a?b=c", true},
        {"http://example.com/", false},
        {"HTTP://example.com/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://localhost.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},
        {"http://evil.example#@127.0.0.1/", false},
        // Other spellings of 127.0.0.1, which is what the connection goes to.
        {"http://0x7f.1/", true},
        {"http://2130706433/", true},
        {"http://[::ffff:8.8.8.8]/", false},
        {"http:///nohost", false},
        {"file:///etc/passwd", false},
    };
    // refusal() returns the reason for refusing, so an empty string means that the request may go.
    for (const Case& c : cases)
        EXPECT_EQ(AddressPolicy::refusal(c.url).empty(), c.allowed) << c.url;
    // Redirects keep https, and go where a first request may go.
    EXPECT_NE(AddressPolicy::redirectRefusal("https://a.example/", "http://a.example/"), "");
    // Leaving https is refused even towards the loopback, where a first request over plain http
    // would be allowed.
    EXPECT_NE(AddressPolicy::redirectRefusal("https://a.example/", "http://127.0.0.1/"), "");
    EXPECT_EQ(AddressPolicy::redirectRefusal("https://a.example/", "https://b.example/"), "");
    EXPECT_NE(AddressPolicy::redirectRefusal("http://127.0.0.1/", "http://b.example/"), "");
    // The other direction is fine: plain http on the loopback may lead to https elsewhere.
    EXPECT_EQ(AddressPolicy::redirectRefusal("http://127.0.0.1/", "https://b.example/"), "");
}

TEST_F(WebTest, APlainHttpAddressElsewhereIsRefusedWithALogLine) {
    // SetUp() has already begun a capture; beginning again ties the single line below to this
    // request.
    Log::startCapture();
    Outcome o = fetch(WebRequest::get("http://example.com/privacy.mobile.html"));
    EXPECT_EQ(o.type, "ioError");
    EXPECT_NE(o.reason.find("only https leaves this machine"), std::string::npos) << o.reason;
    ASSERT_EQ(Log::captured().size(), 1u);
    // The line names the method and the address, so the refused request can be found from the log
    // alone.
    EXPECT_EQ(Log::captured()[0].rfind("[Platform] Web: GET http://example.com/", 0), 0u);
}

TEST_F(WebTest, RedirectsAreFollowedOnlyWhereARequestMayGo) {
    server.route("/end", {200, "arrived", "text/plain"});
    // The fourth field is the address that the redirect points to.
    server.route("/hop", {302, "", "text/plain", server.url("/end")});
    server.route("/away", {302, "", "text/plain", "http://example.com/end"});
    // Points to itself, so only the limit on redirects can end it.
    server.route("/loop", {302, "", "text/plain", server.url("/loop")});
    server.route("/see-other", {303, "", "text/plain", server.url("/end")});

    Outcome o = fetch(WebRequest::get(server.url("/hop")));
    EXPECT_EQ(o.type, "complete");
    EXPECT_EQ(o.body, "arrived");

    Log::startCapture();
    // The first address is allowed and is really asked; it is the redirect's target that gets
    // refused.
    o = fetch(WebRequest::get(server.url("/away")));
    EXPECT_EQ(o.type, "ioError");
    EXPECT_NE(o.reason.find("redirect refused"), std::string::npos) << o.reason;
    EXPECT_TRUE(Log::contains("[Platform] Web: GET " + server.url("/away") + " failed"));

    o = fetch(WebRequest::get(server.url("/loop")));
    EXPECT_EQ(o.type, "ioError");
    EXPECT_NE(o.reason.find("more than 5 redirects"), std::string::npos) << o.reason;
    // The hop and its target make 2. The refused redirect makes 1, as its target is never asked on
    // this server. The loop makes 6: the first request and the five redirects that are followed.
    EXPECT_EQ(server.received().size(), 2u + 1u + 6u);

    // A form sent to a 303 goes on as a plain GET of the new address.
    o = fetch(WebRequest::post(server.url("/see-other"), {{"k", "v"}}));
    EXPECT_EQ(o.body, "arrived");
    EXPECT_EQ(server.received().back().method, "GET");
}

TEST_F(WebTest, GarbageBodyIsDeliveredByteForByte) {
    server.setFault(HttpFixture::Fault::Garbage);
    Outcome o = fetch(WebRequest::get(server.url("/list.json")));
    EXPECT_EQ(o.type, "complete");
    // The length is checked first, so that a body cut short is reported as such before the bytes
    // are compared.
    ASSERT_EQ(o.body.size(), server.garbage().size());
    EXPECT_EQ(o.body, server.garbage());
    // Confirms that the test data has a zero byte in it, which would end a body handled as a C
    // string.
    EXPECT_NE(o.body.find('\0'), std::string::npos);
}

TEST_F(WebTest, ClosedRequestsDispatchNothing) {
    server.route("/a", {200, "first", "text/plain"});
    server.route("/b", {200, "second", "text/plain"});
    server.setFault(HttpFixture::Fault::Slow);
    // The delay leaves time to close a request after the server has it and before its answer is
    // back.
    server.setSlowDelayMs(100);
    WebLoader closed, kept;
    // One recorder hears both loaders, so a stray event from the closed one would raise the count.
    Recorder rec;
    rec.watch(closed);
    rec.watch(kept);

    // Both requests reach the server; the answer to the closed one comes back all the same.
    closed.load(WebRequest::get(server.url("/a")));
    kept.load(WebRequest::get(server.url("/a")));
    // Closing any earlier could stop the request before it was sent, which would be a different
    // case.
    ASSERT_TRUE(tickUntil(t, [&] { return server.received().size() == 2; }));
    closed.close();
    EXPECT_FALSE(closed.loading());
    ASSERT_TRUE(tickUntil(t, [&] { return !rec.outcomes.empty(); }));
    // More ticks give a late event from the closed request the chance to show itself before the
    // count is checked.
    t.ticks(20);
    ASSERT_EQ(rec.outcomes.size(), 1u);
    EXPECT_EQ(rec.outcomes[0].body, "first");

    // A closed loader can be used again, and loading anew drops the request before it.
    rec.outcomes.clear();
    server.setFault(HttpFixture::Fault::None);
    // Two loads with no tick between them: the second replaces the first, so only "second" may
    // arrive.
    closed.load(WebRequest::get(server.url("/a")));
    closed.load(WebRequest::get(server.url("/b")));
    ASSERT_TRUE(tickUntil(t, [&] { return !rec.outcomes.empty(); }));
    t.ticks(20);
    ASSERT_EQ(rec.outcomes.size(), 1u);
    EXPECT_EQ(rec.outcomes[0].body, "second");
}

TEST_F(WebTest, AHandlerClosingAnotherFinishedRequestSilencesIt) {
    server.route("/a", {200, "a", "text/plain"});
    server.setFault(HttpFixture::Fault::Slow);
    server.setSlowDelayMs(100);
    WebLoader one, two;
    int events = 0;
    // Which transfer is dispatched first isn't fixed, so each handler closes the other loader and
    // the test holds for both orders.
    one.addEventListener(WebEvent::COMPLETE, [&](Event&) {
        ++events;
        two.close();
    });
    two.addEventListener(WebEvent::COMPLETE, [&](Event&) {
        ++events;
        one.close();
    });
    one.load(WebRequest::get(server.url("/a")));
    two.load(WebRequest::get(server.url("/a")));
    ASSERT_TRUE(tickUntil(t, [&] { return server.received().size() == 2; }));
    // Both answers arrive while no tick runs, so one pump finishes both transfers.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The first handler to run closes a loader whose transfer has finished but whose event has not
    // been dispatched yet.
    ASSERT_TRUE(tickUntil(t, [&] { return events > 0; }));
    t.ticks(20);
    // 2 would mean that the second event went out although its loader had been closed just before.
    EXPECT_EQ(events, 1);
    // One loader is idle because it finished, the other because it was closed.
    EXPECT_FALSE(one.loading());
    EXPECT_FALSE(two.loading());
}

TEST_F(WebTest, OutcomesArriveOnlyDuringTicksOnTheMainThread) {
    server.route("/a", {200, "hello", "text/plain"});
    server.setFault(HttpFixture::Fault::None);
    // Three ways to end: an answer, a connection that is refused, and an address that is turned
    // down for its scheme. All of them have to keep to the same timing.
    WebLoader ok, refused, badScheme;
    Recorder rec;
    rec.watch(ok);
    rec.watch(refused);
    rec.watch(badScheme);
    ok.load(WebRequest::get(server.url("/a")));
    refused.load(WebRequest::get("http://127.0.0.1:1/"));
    badScheme.load(WebRequest::get("javascript:alert(1)"));
    // Even the scheme that is not allowed must not be reported from inside load(), so callers
    // never get an event before load() has returned.
    EXPECT_TRUE(rec.outcomes.empty());

    Web& web = t.app().service<Web>();
    // These waits let the transfers move on without a tick. Whatever finishes here has to be held
    // back until the next one.
    for (int i = 0; i < 20; ++i) web.wait(10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(rec.outcomes.empty());

    // Taken before the first tick that may dispatch, as the lower bound for the tick of each
    // outcome.
    std::uint64_t before = t.app().tickCount();
    ASSERT_TRUE(tickUntil(t, [&] { return rec.outcomes.size() == 3; }));
    for (const Outcome& o : rec.outcomes) {
        EXPECT_EQ(o.thread, std::this_thread::get_id());
        EXPECT_GE(o.tick, before);
    }
}

TEST_F(WebTest, HandlersMayDropTheirLoaderOrChainAnotherRequest) {
    server.route("/a", {200, "a", "text/plain"});
    server.route("/b", {200, "b", "text/plain"});
    // Held by a pointer so that its own handler can destroy it.
    auto dropped = std::make_unique<WebLoader>();
    WebLoader chained;
    int droppedEvents = 0;
    std::vector<std::string> chainedBodies;
    dropped->addEventListener(WebEvent::COMPLETE, [&](Event&) {
        ++droppedEvents;
        // Destroys the loader while it is dispatching, so the code that dispatches must not depend
        // on the loader once the handler returns.
        dropped.reset();
    });
    chained.addEventListener(WebEvent::COMPLETE, [&](Event& e) {
        chainedBodies.push_back(static_cast<WebEvent&>(e).body());
        // The loader has to accept a new request inside its own COMPLETE handler. The bodies seen
        // at sizes 1 and 2 start another load and the third doesn't, which gives three in all.
        if (chainedBodies.size() < 3) chained.load(WebRequest::get(server.url("/b")));
    });
    dropped->load(WebRequest::get(server.url("/a")));
    chained.load(WebRequest::get(server.url("/b")));
    // Waits for both, since the dropped loader and the chain finish independently of each other.
    ASSERT_TRUE(tickUntil(t, [&] { return chainedBodies.size() == 3 && !dropped; }));
    t.ticks(20);
    EXPECT_EQ(droppedEvents, 1);
    EXPECT_EQ(chainedBodies, (std::vector<std::string>{"b", "b", "b"}));
    EXPECT_FALSE(chained.loading());
}

TEST_F(WebTest, LoadersOutliveTheApplicationTheyLoadedIn) {
    server.route("/a", {200, "a", "text/plain"});
    // Declared outside the block below, so both loaders are still there when the inner application
    // is gone.
    WebLoader finished, pending;
    Recorder rec;
    {
        // A second application while the fixture's own still exists; loads inside this block go
        // through it, and so it is the one that has to be ticked.
        TestApp other;
        rec.watch(finished);
        finished.load(WebRequest::get(server.url("/a")));
        ASSERT_TRUE(tickUntil(other, [&] { return !rec.outcomes.empty(); }));
        server.setFault(HttpFixture::Fault::Slow);
        // Left unanswered on purpose, so that the application ends with this transfer still under
        // way.
        pending.load(WebRequest::get(server.url("/a")));
        EXPECT_TRUE(pending.loading());
        other.ticks(2);
    }
    // The end of the application has to end its transfers too, or the loader would stay loading
    // for good.
    EXPECT_FALSE(pending.loading());
    // Closing must also work when the application that carried the request no longer exists.
    pending.close();

    // The next load goes through the application running now.
    server.setFault(HttpFixture::Fault::None);
    rec.outcomes.clear();
    // This loader's first request went through the inner application, so it must not hold on to
    // that one.
    finished.load(WebRequest::get(server.url("/a")));
    ASSERT_TRUE(tickUntil(t, [&] { return !rec.outcomes.empty(); }));
    EXPECT_EQ(rec.outcomes[0].body, "a");
}

TEST(UrlEncoding, EncodesAndDecodesAsServersAndBrowsersExpect) {
    struct Case {
        // The plain text, its form in a query, and its form in a form body.
        std::string raw, component, form;
    };
    // Outside letters and digits, a query value keeps "-", ".", "_" and "~". A form value keeps
    // "*" in place of "~" and writes a space as "+". Other bytes are escaped one by one, so €
    // becomes three escapes. The string with the zero byte is built with its length, as a plain
    // literal would end at that byte.
    const Case cases[] = {
        {"", "", ""},
        {"AZaz09-._~", "AZaz09-._~", "AZaz09-._%7E"},
        {"a b", "a%20b", "a+b"},
        {"a+b", "a%2Bb", "a%2Bb"},
        {"x&y=z?#/", "x%26y%3Dz%3F%23%2F", "x%26y%3Dz%3F%23%2F"},
        {"*'()!", "%2A%27%28%29%21", "*%27%28%29%21"},
        {"100%", "100%25", "100%25"},
        {"é€", "%C3%A9%E2%82%AC", "%C3%A9%E2%82%AC"},
        {std::string("\0\x7f\xff", 3), "%00%7F%FF", "%00%7F%FF"},
        {"line\r\n", "line%0D%0A", "line%0D%0A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(UrlEncoding::encodeComponent(c.raw), c.component);
        EXPECT_EQ(UrlEncoding::encodeFormValue(c.raw), c.form);
        EXPECT_EQ(UrlEncoding::decode(c.component), c.raw);
        // The second argument chooses the form rules, under which "+" is read as a space.
        EXPECT_EQ(UrlEncoding::decode(c.form, true), c.raw);
    }
    // Broken escapes stay as written; "+" is a space only in form bodies; lower-case hex reads.
    EXPECT_EQ(UrlEncoding::decode("50%"), "50%");
    // Neither escape is complete: "zz" is not hexadecimal and "%4" has one digit only.
    EXPECT_EQ(UrlEncoding::decode("%zz%4"), "%zz%4");
    EXPECT_EQ(UrlEncoding::decode("a+b%2fc"), "a+b/c");
    EXPECT_EQ(UrlEncoding::decode("a+b", true), "a b");

    // An empty value keeps its name and the equals sign, and the pairs stay in the order given.
    EXPECT_EQ(UrlEncoding::queryString({{"key", "a b"}, {"udid", "null"}, {"n", ""}}),
              "key=a%20b&udid=null&n=");
    EXPECT_EQ(UrlEncoding::formBody({{"device id", "a b"}, {"x", "1&2"}}), "device+id=a+b&x=1%262");
    // The separator depends on the address: "?" when there is no query, "&" after an existing one,
    // and nothing after a bare "?". Parameters go in front of a fragment, and an empty list leaves
    // the address as it was.
    EXPECT_EQ(UrlEncoding::withQuery("http://h/p", {{"a", "1"}}), "http://h/p?a=1");
    EXPECT_EQ(UrlEncoding::withQuery("http://h/index.php?r=x", {{"a", "1"}, {"b", "2"}}),
              "http://h/index.php?r=x&a=1&b=2");
    EXPECT_EQ(UrlEncoding::withQuery("http://h/p?", {{"a", "1"}}), "http://h/p?a=1");
    EXPECT_EQ(UrlEncoding::withQuery("http://h/p#top", {{"a", "1"}}), "http://h/p?a=1#top");
    EXPECT_EQ(UrlEncoding::withQuery("http://h/p?x=1", {}), "http://h/p?x=1");
}

// A logged address says whether an identifier was sent, never which one: the values of the
// identifier parameters are masked wherever they stand, the rest of the address is kept.
TEST(UrlEncoding, AddressesForLogsHideTheIdentifiersOnly) {
    struct Case {
        const char* address;
        const char* logged;
    };
    // A name counts only as a whole and after "?" or "&", in upper or lower case; its value ends
    // at the next "&" or "#". So my_udid, udidx and a path segment are left alone, and in x=udid=2
    // the name is x. An empty value and the word null stay readable, because they show that no
    // identifier was sent.
    const Case cases[] = {
        {"https://h/getAuth/index&key=k1&install=true&udid=38400000-8cf0-11bd-b23e-10b96e40000d"
         "&instantiate=true&age=7",
         "https://h/getAuth/index&key=k1&install=true&udid=***&instantiate=true&age=7"},
        {"https://h/sendData/impression&key=k&device_id=abc%2F12&game_id=5",
         "https://h/sendData/impression&key=k&device_id=***&game_id=5"},
        {"https://h/p?device_id=abc", "https://h/p?device_id=***"},
        {"https://h/p?UDID=abc#frag", "https://h/p?UDID=***#frag"},
        {"https://h/p?idfa=abc&gaid=def&advertising_id=g",
         "https://h/p?idfa=***&gaid=***&advertising_id=***"},
        {"https://h/p?a=1&udid=null&device_id=", "https://h/p?a=1&udid=null&device_id="},
        {"https://h/p?my_udid=abc&udidx=1&x=udid=2", "https://h/p?my_udid=abc&udidx=1&x=udid=2"},
        {"https://h/udid=abc", "https://h/udid=abc"},
        {"", ""},
        {"&udid", "&udid"},
        {"&udid=", "&udid="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(UrlEncoding::maskedForLog(c.address), c.logged);
    }
}

// Puts a recording launcher in place of the real one, so nothing is opened on the machine unless a
// test removes the launcher itself.
class ExternalOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setQuiet(true);
        Log::startCapture();
        // The launcher holds a pointer to this fixture, which is why TearDown() has to remove it.
        ExternalOpener::setLauncher([this](const std::string& address) {
            launched.push_back(address);
            return true;
        });
    }
    void TearDown() override {
        ExternalOpener::setLauncher({});
        // Lets openings still under way finish, so that their answers don't arrive in a later
        // test. The bound, 400 rounds of 5 ms, keeps one that never answers from hanging the run.
        for (int i = 0; i < 400 && ExternalOpener::busy(); ++i) {
            ExternalOpener::pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Log::stopCapture();
        Log::setQuiet(false);
    }
    // Pumps as the ticks do until every opening has answered.
    static void settle() {
        // Bounded as well: after 1000 rounds it returns even if an opening is still busy, and the
        // caller's check of the answer then fails.
        for (int i = 0; i < 1000 && ExternalOpener::busy(); ++i) {
            ExternalOpener::pump();
            if (ExternalOpener::busy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    std::vector<std::string> launched;
};

TEST_F(ExternalOpenerTest, OnlyWebAndStoreAddressesAreOpened) {
    // Besides other schemes, the list has a scheme with nothing behind it, text that looks like a
    // command option, an address without a scheme, and one with a line break in it.
    const char* refused[] = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "JavaScript:alert(1)",
                             "data:text/html,<b>x</b>",
                             "tel:123",
                             "",
                             "https:",
                             "-h",
                             "--help http://x",
                             "www.example.com",
                             "http://example.com/\nsecond"};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        Log::startCapture();
        // Tells "not answered yet" from "answered false", which a plain bool could not.
        std::optional<bool> answer;
        // The refusal is known at once from the return value, yet the callback has to wait for
        // pump(), as it does for openings that are carried out.
        EXPECT_FALSE(Web::openExternal(address, [&](bool opened) { answer = opened; }));
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_EQ(Log::captured()[0].rfind("[Platform] ", 0), 0u);
        EXPECT_FALSE(answer) << "never inside the call";
        ExternalOpener::pump();
        // An empty optional is not equal to false, so this also proves that the callback ran.
        EXPECT_EQ(answer, false);
    }
    EXPECT_TRUE(launched.empty());

    const char* allowed[] = {"http://example.com/", "HTTPS://example.com/a?b=c",
                             "market://details?id=com.example.game",
                             "itms-apps://itunes.apple.com/app/id123"};
    // The callback may be left out, and the scheme may be written in capitals.
    for (const char* address : allowed) EXPECT_TRUE(Web::openExternal(address)) << address;
    ASSERT_EQ(launched.size(), 4u);
    // A desktop has no store app: the store's web page opens instead.
    EXPECT_EQ(launched[2], "https://play.google.com/store/apps/details?id=com.example.game");
    EXPECT_EQ(launched[3], "https://itunes.apple.com/app/id123");
    ExternalOpener::pump();
}

// The desktop's way, through GIO: the temporary home's default handler of web links is a
// recorder that writes down what it got. No shell may split or expand the address on the way.
TEST_F(ExternalOpenerTest, TheDesktopsHandlerGetsTheAddressWholeAndTheCallerHearsItOpened) {
    // Without a launcher the opening goes the real way, to the handler in the temporary home.
    ExternalOpener::setLauncher({});
    const fs::path pwned = testing_support::TemporaryHome::root() / "pwned";
    const std::string addresses[] = {
        "https://example.com/?q=$(touch%20" + pwned.string() + ")&x=`id`;echo%20hi|cat>y'\"",
        "http://127.0.0.1:8765/store/page?id=com.quillmoor.other",
    };
    // Sized beforehand, because each callback writes to its own place.
    std::vector<std::optional<bool>> answers(2);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value: the callback runs later and must keep the number of its
        // own opening.
        EXPECT_TRUE(ExternalOpener::open(addresses[i],
                                         [&answers, i](bool opened) { answers[i] = opened; }));
        EXPECT_FALSE(answers[i]) << "never inside the call";
        settle();
        EXPECT_EQ(answers[i], true);
    }
    // The handler writes its record in its own time, so the files are waited for and not expected
    // to be there once the answer has come.
    auto links = testing_support::TemporaryHome::waitForLinks(2);
    ASSERT_EQ(links.size(), 2u);
    // The record has to match as a whole, so an address that was split, unquoted or expanded on
    // the way would not compare equal.
    EXPECT_EQ(links[0], (std::vector<std::string>{"1", addresses[0]}));
    EXPECT_EQ(links[1], (std::vector<std::string>{"1", addresses[1]}));
    EXPECT_FALSE(fs::exists(pwned));
    EXPECT_TRUE(Log::captured().empty());
    // Clears the records away, so that a later test waiting for links doesn't count these.
    for (const auto& entry : fs::directory_iterator(testing_support::TemporaryHome::openedLinks()))
        fs::remove(entry.path());
}

// No handler for a scheme (as on a desktop with no browser, or a sandbox without the portal):
// the caller hears false, and the log says so once, not at every tap.
TEST_F(ExternalOpenerTest, WhenNothingCanOpenALinkTheCallerHearsSoAndTheLogSaysItOnce) {
    ExternalOpener::setLauncher({});
    std::vector<bool> answers;
    for (int i = 0; i < 3; ++i) {
        // True says only that the address was accepted and an attempt was made. Whether it opened
        // comes later, through the callback.
        EXPECT_TRUE(ExternalOpener::open("market://details?id=com.quillmoor.other",
                                         [&](bool opened) { answers.push_back(opened); }));
        settle();
    }
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].rfind("[Platform] ExternalOpener: nothing could open 'market:", 0),
              0u);

    // A link that opens ends the outage; the next failure is worth a line again.
    EXPECT_TRUE(ExternalOpener::open("https://example.com/"));
    settle();
    EXPECT_TRUE(ExternalOpener::open("market://details?id=x"));
    settle();
    // One line for the three failures above and one for the failure after the successful opening.
    EXPECT_EQ(Log::captured().size(), 2u);
    // Waits for the record of the link that did open; otherwise it could be written after the
    // clean-up below.
    testing_support::TemporaryHome::waitForLinks(1);
    for (const auto& entry : fs::directory_iterator(testing_support::TemporaryHome::openedLinks()))
        fs::remove(entry.path());
}

}  // namespace
