// Asking the file-chooser portal: SaveFile, then its Response signal on the request object.
#include "platform/extensions/PortalFileChooser.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Asks the desktop portal over the session D-Bus for a place to save, and holds the answer until
// poll() can deliver it. ask() first listens for the Response signal, then sends SaveFile; the
// method's reply brings only the request's object path, while the user's choice comes with the
// signal. Both GIO callbacks work on one Call, where settle() records the first answer and cancels
// the subscription. The callbacks never run the caller's function themselves: poll() does so after
// turning the context.
constexpr const char* PORTAL = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* CHOOSER = "org.freedesktop.portal.FileChooser";
constexpr const char* REQUEST = "org.freedesktop.portal.Request";
}  // namespace

// Shared between the chooser and the pending SaveFile reply, whichever lasts longer; the signal
// subscription holds only a raw pointer to it.
struct PortalFileChooser::Call {
    GDBusConnection* bus = nullptr;
    std::string handle;
    guint subscription = 0;
    Done done;
    // Stays true once set, whereas ready is cleared when poll() hands the answer over.
    bool answered = false;
    // The answer waits for poll(), so that it never comes inside ask().
    bool ready = false;
    Answer answer;

    // May be called repeatedly: the id is set to 0 after the first time, and with id 0 the bus,
    // which may be null, isn't touched.
    void unsubscribe() {
        if (subscription) g_dbus_connection_signal_unsubscribe(bus, subscription);
        subscription = 0;
    }
    // The first answer wins. A later signal or a failing method reply finds answered set and
    // changes nothing.
    void settle(Answer a) {
        if (answered) return;
        answered = true;
        unsubscribe();
        answer = std::move(a);
        ready = true;
    }
};

namespace {

void onResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                GVariant* parameters, gpointer data) {
    auto* call = static_cast<PortalFileChooser::Call*>(data);
    guint32 response = 2;
    GVariant* results = nullptr;
    // g_variant_get needs a value that matches its format string, so a signal of another shape is
    // turned away before it is unpacked.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
        call->settle({FileChooser::Answer::Kind::Unavailable, {}});
        return;
    }
    // The @ format hands over a reference to the dictionary, which the unref at the end gives
    // back.
    g_variant_get(parameters, "(u@a{sv})", &response, &results);
    FileChooser::Answer answer;
    if (response == 0) {
        const gchar** uris = nullptr;
        // ^a&s allocates only the array; the strings still belong to results. So the array alone
        // is freed, and the URI must be used before results is released.
        if (g_variant_lookup(results, "uris", "^a&s", &uris) && uris && uris[0]) {
            gchar* file = g_filename_from_uri(uris[0], nullptr, nullptr);
            if (file) answer = {FileChooser::Answer::Kind::Chosen, std::filesystem::path(file)};
            g_free(file);
        }
        g_free(uris);
        if (answer.kind != FileChooser::Answer::Kind::Chosen)
            Log::line("[Platform] SaveDialog: the portal answered without a local file");
    } else if (response == 1) {
        answer.kind = FileChooser::Answer::Kind::Cancelled;
    } else {
        Log::line("[Platform] SaveDialog: the portal ended the dialog (" +
                  std::to_string(response) + ")");
    }
    g_variant_unref(results);
    call->settle(std::move(answer));
}

// Listens for Response on this one request object only. No reference to the call is taken, so the
// subscription has to be cancelled before the Call is destroyed.
guint subscribe(GDBusConnection* bus, const std::string& handle,
                const std::shared_ptr<PortalFileChooser::Call>& call) {
    return g_dbus_connection_signal_subscribe(bus, PORTAL, REQUEST, "Response", handle.c_str(),
                                              nullptr, G_DBUS_SIGNAL_FLAGS_NONE, onResponse,
                                              call.get(), nullptr);
}

// Holds the call alive until GIO has answered the SaveFile method itself.
struct Reply {
    std::shared_ptr<PortalFileChooser::Call> call;
};

void onSaveFileReply(GObject* source, GAsyncResult* result, gpointer data) {
    // Takes back the Reply allocated in ask(), so it is freed on every way out of this function.
    std::unique_ptr<Reply> reply(static_cast<Reply*>(data));
    auto& call = reply->call;
    GError* error = nullptr;
    GVariant* value = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    if (!value) {
        Log::line(std::string("[Platform] SaveDialog: no file-chooser portal: ") +
                  (error ? error->message : "no answer"));
        if (error) g_error_free(error);
        call->settle({FileChooser::Answer::Kind::Unavailable, {}});
        return;
    }
    // The &o format borrows the path from value, so it may be read only until value is released.
    const gchar* handle = nullptr;
    g_variant_get(value, "(&o)", &handle);
    // Older portals name the request object themselves; follow the name they give.
    if (!call->answered && handle && call->handle != handle) {
        call->unsubscribe();
        call->handle = handle;
        call->subscription = subscribe(call->bus, call->handle, call);
    }
    g_variant_unref(value);
}

}  // namespace

PortalFileChooser::PortalFileChooser() : _context(g_main_context_new()) {}

PortalFileChooser::~PortalFileChooser() {
    if (_call) {
        _call->unsubscribe();
        // A SaveFile reply that arrives during the loop below then neither subscribes again nor
        // settles anything.
        _call->answered = true;
    }
    if (_context) {
        // Lets GIO hand back what it still holds for calls of ours before the context goes.
        while (g_main_context_iteration(_context, FALSE)) {
        }
        g_main_context_unref(_context);
    }
    if (_bus) g_object_unref(_bus);
}

// Connects at most once. A failure is remembered too, so after the first call available() costs no
// more than a pointer test.
GDBusConnection* PortalFileChooser::connection() {
    if (_busTried) return _bus;
    _busTried = true;
    // Without a bus address GIO might start a bus of its own through X11; there is none then.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The overload with an error code doesn't throw when the directory can't be read; the socket
    // then counts as absent.
    const bool socket =
        runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
    if (!(address && *address) && !socket) return nullptr;
    g_main_context_push_thread_default(_context);
    GError* error = nullptr;
    _bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    g_main_context_pop_thread_default(_context);
    if (!_bus) {
        Log::line(std::string("[Platform] SaveDialog: no session bus: ") +
                  (error ? error->message : "unknown"));
        if (error) g_error_free(error);
    }
    return _bus;
}

bool PortalFileChooser::available() {
    return connection() != nullptr;
}

void PortalFileChooser::ask(const Request& request, Done done) {
    auto call = std::make_shared<Call>();
    call->done = std::move(done);
    _call = call;
    GDBusConnection* bus = connection();
    if (!bus) {
        // No subscription exists yet, so settling only stores the answer, and the next poll()
        // delivers it.
        call->settle({Answer::Kind::Unavailable, {}});
        return;
    }
    call->bus = bus;
    // The request object's name is known in advance from our bus name and a token of ours, so
    // the answer cannot arrive before we listen for it.
    const std::string token =
        "starmane" + std::to_string(getpid()) + "_" + std::to_string(++_serial);
    // Without a unique name the request's path is learnt from the reply instead.
    const gchar* unique = g_dbus_connection_get_unique_name(bus);
    std::string sender = unique ? unique : "";
    if (!sender.empty() && sender.front() == ':') sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.') c = '_';
    // With the unique name ":1.42" the path ends in /request/1_42/ followed by the token: the
    // colon is dropped and dots become underscores, because an object path allows neither.
    call->handle = std::string(PORTAL_PATH) + "/request/" + sender + "/" + token;

    // GIO delivers signals and replies to the context that is the thread's default when the
    // subscription or call is made. Both are therefore made between this push and the matching
    // pop; otherwise poll() would turn a context that never receives them.
    g_main_context_push_thread_default(_context);
    call->subscription = subscribe(bus, call->handle, call);

    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "modal", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&options, "{sv}", "current_name",
                          g_variant_new_string(request.proposedName.c_str()));
    // The folder goes as a byte string with its closing zero, since a path need not be valid
    // UTF-8. An empty folder leaves the option out.
    if (!request.folder.empty())
        g_variant_builder_add(&options, "{sv}", "current_folder",
                              g_variant_new_bytestring(request.folder.c_str()));
    GVariantBuilder filters;
    g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
    g_variant_builder_add_parsed(&filters, "('JPEG', [(0, '*.jpg'), (1, 'image/jpeg')])");
    g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));

    // g_variant_new consumes the options builder and the call takes over the resulting value, so
    // neither is freed here. The -1 is GIO's default timeout and covers only the method's reply,
    // not the time the player spends in the dialog.
    g_dbus_connection_call(bus, PORTAL, PORTAL_PATH, CHOOSER, "SaveFile",
                           g_variant_new("(ssa{sv})", "", request.title.c_str(), &options),
                           G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                           onSaveFileReply, new Reply{call});
    g_main_context_pop_thread_default(_context);
}

void PortalFileChooser::poll() {
    while (g_main_context_iteration(_context, FALSE)) {
    }
    if (_call && _call->ready) {
        // Moved out before the callback runs, so the callback may call ask() and store a new
        // question without it being cleared here.
        std::shared_ptr<Call> call = std::move(_call);
        call->ready = false;
        if (call->done) call->done(call->answer);
    }
}

}  // namespace platform
