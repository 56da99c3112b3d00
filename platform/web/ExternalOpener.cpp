/*
 * Checks an address, has it opened by the launcher or GIO, and reports the outcome later through a
 * callback. Outcomes gather in one shared state until pump() delivers them. That state has no
 * lock, so open(), pump() and busy() belong on one thread.
 */
#include "platform/web/ExternalOpener.h"

#include <gio/gio.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/web/UrlEncoding.h"

namespace platform {
namespace {

struct OpenerState {
    ExternalOpener::Launcher launcher;
    // GIO's answers arrive on a context of our own that pump() turns without blocking, so no
    // main loop is needed and nothing reaches the game between ticks.
    GMainContext* context = nullptr;
    // Counts GIO launches still unanswered; refusals and launcher results go straight to the
    // answers.
    int asked = 0;
    std::vector<std::pair<ExternalOpener::Done, bool>> answers;
    bool failureLogged = false;
};

OpenerState& state() {
    static OpenerState s;
    return s;
}

std::string shown(std::string_view address) {
    std::string text;
    for (char c : address) text += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return text;
}

// Queues the outcome without calling back. Two failures, a success and another failure log two
// lines: the first and the last.
void answer(ExternalOpener::Done done, bool opened, std::string_view address,
            const std::string& reason) {
    OpenerState& s = state();
    if (opened) {
        s.failureLogged = false;
    } else if (!s.failureLogged) {
        s.failureLogged = true;
        Log::line("[Platform] ExternalOpener: nothing could open '" + shown(address) +
                  "' (links stay closed): " + reason);
    }
    s.answers.emplace_back(std::move(done), opened);
}

struct Call {
    std::string address;
    ExternalOpener::Done done;
};

// Runs while pump() turns the context, and takes back ownership of the Call that open() allocated.
void onLaunched(GObject*, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Call> call(static_cast<Call*>(data));
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri_finish(result, &error);
    const std::string reason = error ? error->message : "no reason given";
    if (error) g_error_free(error);
    --state().asked;
    answer(std::move(call->done), opened, call->address, reason);
}

}  // namespace

bool ExternalOpener::allowed(std::string_view address) {
    std::string scheme = UrlEncoding::schemeOf(address);
    if (scheme != "http" && scheme != "https" && scheme != "market" && scheme != "itms-apps")
        return false;
    // Something must follow the colon: "http:" has 5 characters, 4 + 1, and is refused.
    if (address.size() <= scheme.size() + 1) return false;
    // Control characters have no place in an address and could confuse the opener's parsing.
    return std::none_of(address.begin(), address.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool ExternalOpener::open(std::string_view address, Done done) {
    OpenerState& s = state();
    if (!allowed(address)) {
        Log::line("[Platform] ExternalOpener: refused to open '" + shown(address) + "'");
        // Bypasses answer(), so a refusal leaves failureLogged alone.
        s.answers.emplace_back(std::move(done), false);
        return false;
    }
    if (s.launcher) {
        const bool opened = s.launcher(std::string(address));
        answer(std::move(done), opened, address, "the launcher could not open it");
        // True means the address was accepted; whether it opened reaches only the callback.
        return true;
    }
    if (!s.context) s.context = g_main_context_new();
    // GIO answers on the context that is the thread's default when the call starts, so ours is
    // pushed just around it. Without this the answer would go to a context pump() never turns.
    g_main_context_push_thread_default(s.context);
    ++s.asked;
    g_app_info_launch_default_for_uri_async(std::string(address).c_str(), nullptr, nullptr,
                                            onLaunched,
                                            new Call{std::string(address), std::move(done)});
    g_main_context_pop_thread_default(s.context);
    return true;
}

void ExternalOpener::setLauncher(Launcher launcher) {
    state().launcher = std::move(launcher);
}

void ExternalOpener::pump() {
    OpenerState& s = state();
    if (s.context && s.asked > 0)
        while (g_main_context_iteration(s.context, FALSE)) {
        }
    if (s.answers.empty()) return;
    // The batch is moved out first because a callback may call open(), which appends to s.answers
    // and could invalidate the loop. Such new answers wait for the next pump().
    auto answers = std::move(s.answers);
    s.answers.clear();
    for (auto& [done, opened] : answers)
        if (done) done(opened);
}

// During a callback the batch being delivered no longer counts.
bool ExternalOpener::busy() {
    return state().asked > 0 || !state().answers.empty();
}

}  // namespace platform
