// The local consent and promotion server for development: answers the game's consent requests
// and its cross-promotion client on loopback so that ./run works without any outside server.
//   consent.php          with application_id: the consent script (consent_script.txt);
//                        otherwise a value report: recorded, answered "ok"
//   cookie.privacy.php   the EU-zone answer (no bar unless --eu)
//   privacy.mobile.html  our privacy page
// Usage: consent_devserver [--port N] [--fault none|down|slow|500|garbage|html] [--reports FILE]
//                          [--eu]
// The html fault answers every path with a captive portal's sign-in page, as hotel Wi-Fi does.
// The promotion routes (PromotionRoutes) answer "index.php?r=..." and "images/uploads/...";
//   [--promotion-fault none|slow|500|truncated|garbage|nosuccess|emptymoreapps]
//   [--promotion-reports FILE] (every request of the client, one line each)
// --port 0 takes any free port; the "listening on" line names it.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "tools/devserver/PromotionRoutes.h"

namespace {

enum class Fault { None, Down, Slow, Status500, Garbage, Html };

struct Options {
    int port = 8765;
    Fault fault = Fault::None;
    std::string reports;
    std::string folder = HS_SOURCE_DIR "/tools/devserver";
    bool euZone = false;
    devserver::PromotionRoutes::Fault promotionFault = devserver::PromotionRoutes::Fault::None;
    std::string promotionReports;
};

std::atomic<bool> stopping{false};

void onSignal(int) {
    stopping = true;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The page is kept readable on disk; the game's text field shows line ends as breaks, so the
// body goes out on one line.
std::string oneLine(const std::string& html) {
    std::string out;
    out.reserve(html.size());
    bool lineStart = false;
    for (char c : html) {
        if (c == '\n' || c == '\r') {
            lineStart = true;
            continue;
        }
        if (lineStart && (c == ' ' || c == '\t')) continue;
        if (lineStart && !out.empty() && out.back() != '>' && c != '<') out += ' ';
        lineStart = false;
        out += c;
    }
    return out;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--port") {
            o.port = std::atoi(next().c_str());
        } else if (a == "--fault") {
            std::string f = next();
            if (f == "none")
                o.fault = Fault::None;
            else if (f == "down")
                o.fault = Fault::Down;
            else if (f == "slow")
                o.fault = Fault::Slow;
            else if (f == "500")
                o.fault = Fault::Status500;
            else if (f == "garbage")
                o.fault = Fault::Garbage;
            else if (f == "html")
                o.fault = Fault::Html;
            else
                return false;
        } else if (a == "--promotion-fault") {
            if (!devserver::PromotionRoutes::parseFault(next(), o.promotionFault)) return false;
        } else if (a == "--promotion-reports") {
            o.promotionReports = next();
        } else if (a == "--reports") {
            o.reports = next();
        } else if (a == "--folder") {
            o.folder = next();
        } else if (a == "--eu") {
            o.euZone = true;
        } else {
            return false;
        }
    }
    return o.port >= 0 && o.port < 65536;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr
            << "usage: consent_devserver [--port N] [--fault none|down|slow|500|garbage|html] "
               "[--reports FILE] [--folder DIR] [--eu] [--promotion-fault "
               "none|slow|500|truncated|garbage|nosuccess|emptymoreapps] "
               "[--promotion-reports FILE]\n";
        return 2;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    if (options.fault == Fault::Down) {
        // Acts out a server that cannot be reached: nothing listens on the port.
        std::cerr << "[ConsentServer] down: not listening on port " << options.port << "\n";
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return 0;
    }

    httplib::Server server;
    // Bound before it says it listens: a port that is taken ends the server at once, so a
    // caller never starts the game against someone else's server.
    int port = options.port;
    if (port == 0) {
        port = server.bind_to_any_port("127.0.0.1");
    } else if (!server.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        std::cerr << "[ConsentServer] cannot listen on port " << options.port << ": it is taken\n";
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    std::mutex reportMutex;

    auto faulted = [&options](httplib::Response& res) {
        switch (options.fault) {
            case Fault::Slow:
                std::this_thread::sleep_for(std::chrono::seconds(10));
                return false;
            case Fault::Status500:
                res.status = 500;
                res.set_content("server error", "text/plain");
                return true;
            case Fault::Garbage: {
                std::mt19937 random(std::random_device{}());
                std::string bytes(512, '\0');
                for (char& b : bytes) b = char(random() & 0xFF);
                res.set_content(bytes, "application/octet-stream");
                return true;
            }
            case Fault::Html:
                res.set_content(
                    "<!DOCTYPE html><html><head><title>Guest Wi-Fi</title></head><body>"
                    "<h1>Welcome</h1><p>Please sign in to use the Internet.</p>"
                    "<form method='post' action='/login'><input name='room'>"
                    "<button>Connect</button></form></body></html>",
                    "text/html");
                return true;
            default:
                return false;
        }
    };

    server.Get("/consent.php", [&](const httplib::Request& req, httplib::Response& res) {
        if (faulted(res)) return;
        if (req.has_param("application_id")) {
            std::string script = readFile(options.folder + "/consent_script.txt");
            if (script.empty()) {
                res.status = 500;
                res.set_content("no script", "text/plain");
                return;
            }
            std::cout << "[ConsentServer] script for " << req.get_param_value("application_id")
                      << " on " << req.get_param_value("os") << std::endl;
            res.set_content(script, "text/plain; charset=utf-8");
            return;
        }
        std::string line;
        for (const auto& [name, value] : req.params) line += name + "=" + value + " ";
        {
            std::lock_guard<std::mutex> lock(reportMutex);
            std::cout << "[ConsentServer] report: " << line << std::endl;
            if (!options.reports.empty()) {
                std::ofstream out(options.reports, std::ios::app);
                out << line << "\n";
            }
        }
        res.set_content("ok", "text/plain");
    });

    server.Get("/cookie.privacy.php", [&](const httplib::Request&, httplib::Response& res) {
        if (faulted(res)) return;
        nlohmann::json answer = {
            {"ans", options.euZone},
            {"text_msg",
             "We use cookies and similar tools so that the game works and to count visits."},
            {"learn_more_msg", "Learn More"},
            {"learn_more_link", base + "privacy.mobile.html"},
            {"okay_button_msg", "Okay"},
        };
        res.set_content(answer.dump(), "application/json");
    });

    server.Get("/privacy.mobile.html", [&](const httplib::Request&, httplib::Response& res) {
        if (faulted(res)) return;
        std::string page = readFile(options.folder + "/privacy.mobile.html");
        if (page.empty()) {
            res.status = 404;
            return;
        }
        res.set_content(oneLine(page), "text/html; charset=utf-8");
    });

    devserver::PromotionRoutes promotion(base, options.promotionFault, options.promotionReports);
    promotion.install(server);

    // Signals only raise the flag; the server is stopped from an ordinary thread.
    std::thread watcher([&server] {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        server.stop();
    });
    std::cout << "[ConsentServer] listening on " << base << std::endl;
    server.listen_after_bind();
    stopping = true;
    watcher.join();
    return 0;
}
