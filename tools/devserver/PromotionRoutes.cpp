// The local promotion server's routes: answers from the catalogue, every report recorded and
// printed, pictures drawn at start.
#include "tools/devserver/PromotionRoutes.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>

#include "tools/devserver/PromotionArt.h"

namespace devserver {
namespace {
std::string keyOf(int gameId) {
    // Four groups of eight hex digits and the closing zero byte make 33.
    char key[33];
    // The key depends on the game id alone, so a game gets the same key in each run. Id 301 is 12d
    // in hex, so its key begins with 5a11e12d, goes on with sixteen zeros and ends with 0000012d.
    std::snprintf(key, sizeof key, "%08x%08x%08x%08x", 0x5a11e000u + unsigned(gameId), 0u, 0u,
                  unsigned(gameId));
    return key;
}
}  // namespace

// The catalogue is built from the member _base, because the parameter has already been moved from.
// This relies on _base being declared before _catalogue in the class.
PromotionRoutes::PromotionRoutes(std::string base, Fault fault, std::string reports)
    : _base(std::move(base)),
      _fault(fault),
      _reports(std::move(reports)),
      _catalogue(_base + "images/uploads/") {
    // Drawn once, before install can register a handler. The map does not change afterwards, which
    // is why the picture route reads it without the lock.
    _pictures = PromotionArt::drawAll(_catalogue.games());
}

bool PromotionRoutes::parseFault(const std::string& text, Fault& fault) {
    static const std::map<std::string, Fault> names = {{"none", Fault::None},
                                                       {"slow", Fault::Slow},
                                                       {"500", Fault::Status500},
                                                       {"truncated", Fault::Truncated},
                                                       {"garbage", Fault::Garbage},
                                                       {"nosuccess", Fault::NoSuccess},
                                                       {"emptymoreapps", Fault::EmptyMoreApps}};
    auto it = names.find(text);
    // An unknown name leaves the caller's fault as it was.
    if (it == names.end()) return false;
    fault = it->second;
    return true;
}

void PromotionRoutes::record(const std::string& method, const std::string& route,
                             const std::string& query) {
    // Requests are handled on several threads, and the lock keeps their lines whole. answer takes
    // the same mutex, which is not recursive, so neither method may call the other.
    std::lock_guard<std::mutex> lock(_mutex);
    std::string line = method + " " + route + (query.empty() ? "" : " " + query);
    std::cout << "[PromotionServer] " << line << std::endl;
    if (!_reports.empty()) {
        // Opened and closed for each line, so a report can be read from the file while the server
        // is still running.
        std::ofstream out(_reports, std::ios::app);
        out << line << "\n";
    }
}

std::string PromotionRoutes::answer(const std::string& route, const std::string& query) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (route == "getAuth/index") {
        // The first client gets 1000, the next 1001; the count starts again with each run.
        nlohmann::json auth = _catalogue.auth(_nextMaster++);
        if (_fault == Fault::NoSuccess) auth["success"] = false;
        if (_fault == Fault::EmptyMoreApps)
            auth["moreapps"] = {{"total", 0}, {"games", nlohmann::json::array()}};
        return auth.dump();
    }
    if (route == "campaign/viewMoreapps") {
        if (_fault == Fault::EmptyMoreApps)
            return nlohmann::json{{"total", 0}, {"games", nlohmann::json::array()}}.dump();
        return _catalogue.moreApps().dump();
    }
    // The counter is raised after use, so calls get set 0, then 1, then 0 again.
    if (route == "campaign/view") return _catalogue.bannerSet(_bannerTurn++).dump();
    // Raised before use, because the authentication answer already carried turn 0: the first
    // impression brings the second game.
    if (route == "sendData/interstitialImpression")
        return nlohmann::json{{"result", "ok"},
                              {"interstitials", _catalogue.interstitials(++_interstitialTurn)}}
            .dump();
    if (route == "sendData/packageRemove") {
        nlohmann::json keys = nlohmann::json::array();
        // Each game whose package name occurs anywhere in the query or posted body gets its key
        // listed. No slug should be the start of another, or a report of the longer one would
        // match both.
        for (const PromotionGame& g : _catalogue.games())
            if (query.find("com.quillmoor." + g.slug) != std::string::npos)
                keys.push_back(keyOf(g.gameId));
        return nlohmann::json{{"keys", keys}}.dump();
    }
    // Must come before the general sendData test below, which would otherwise answer a plain "ok".
    if (route == "sendData/impression" && query.find("id_campaigns=") != std::string::npos)
        return "ok: recorded";
    if (route.rfind("sendData/", 0) == 0) return "ok";
    // An empty answer means an unknown route, which the script handler turns into a 404.
    return {};
}

// The handlers keep a pointer to this object, so it must outlive the server's serving. They hold
// their own copy of the fault lambda, which is local to this call.
void PromotionRoutes::install(httplib::Server& server) {
    // The bad server, shared by answers and pictures; true when it has answered.
    auto faulted = [this](httplib::Response& res, const std::string& body) {
        switch (_fault) {
            // Returns false after the wait, so the proper answer still goes out, ten seconds late.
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
            case Fault::Truncated: {
                // Held by a shared pointer because the provider runs after the handler has
                // returned, when the body is gone.
                auto sent = std::make_shared<std::string>(body.substr(0, body.size() / 2));
                // Promises more than it sends: for a body of 1000 bytes it announces 1100 and
                // delivers 500. On the next call the offset is 500, the provider returns false,
                // and the transfer breaks off.
                res.set_content_provider(body.size() + 100, "application/octet-stream",
                                         [sent](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset < sent->size())
                                                 sink.write(sent->data() + offset,
                                                            sent->size() - offset);
                                             return offset < sent->size();
                                         });
                return true;
            }
            // NoSuccess and EmptyMoreApps land here too, since answer has already worked them into
            // the body.
            default:
                return false;
        }
    };
    auto script = [this, faulted](const httplib::Request& req, httplib::Response& res) {
        std::string route = req.get_param_value("r");
        std::size_t q = req.target.find('?');
        std::string query = q == std::string::npos ? "" : req.target.substr(q + 1);
        // Drops the first parameter, which is expected to be the route: "r=campaign/view&os=1"
        // leaves "os=1".
        std::size_t amp = query.find('&');
        query = amp == std::string::npos ? "" : query.substr(amp + 1);
        if (req.method == "POST") query += (query.empty() ? "" : " ") + req.body;
        // Recording and answering come before the fault, so a request is logged and moves the
        // counters even when the client receives an error.
        record(req.method, route, query);
        std::string body = answer(route, query);
        if (faulted(res, body)) return;
        if (body.empty()) {
            res.status = 404;
            res.set_content("no such route", "text/plain");
            return;
        }
        res.set_content(body, "application/json");
    };
    server.Get("/index.php", script);
    server.Post("/index.php", script);
    server.Get(R"(/images/uploads/([A-Za-z0-9_.]+))",
               [this, faulted](const httplib::Request& req, httplib::Response& res) {
                   record("GET", req.path.substr(1), "");
                   auto it = _pictures.find(req.matches[1]);
                   // Checked before the fault, so a missing picture is a 404 under each fault
                   // setting, while an unknown script route gets the fault first.
                   if (it == _pictures.end() || it->second.empty()) {
                       res.status = 404;
                       return;
                   }
                   if (faulted(res, it->second)) return;
                   res.set_content(it->second, "image/png");
               });
}

}  // namespace devserver
