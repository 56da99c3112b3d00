// The promotion routes of the local development server, beside the consent routes on the same
// port: "index.php?r=<route>" and the pictures under "images/uploads/".
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "tools/devserver/PromotionCatalogue.h"

namespace httplib {
class Server;
}

namespace devserver {

class PromotionRoutes {
  public:
    // How the routes misbehave, for trying the client against a bad server. A server that
    // cannot be reached at all is the game started with a promotion address nothing answers.
    enum class Fault { None, Slow, Status500, Truncated, Garbage, NoSuccess, EmptyMoreApps };

    // `base` ends in "/"; `reports`, when not empty, is a file every request is appended to.
    PromotionRoutes(std::string base, Fault fault, std::string reports);

    void install(httplib::Server& server);
    static bool parseFault(const std::string& text, Fault& fault);

  private:
    std::string answer(const std::string& route, const std::string& query);
    void record(const std::string& method, const std::string& route, const std::string& query);

    std::string _base;
    Fault _fault;
    std::string _reports;
    PromotionCatalogue _catalogue;
    std::map<std::string, std::string> _pictures;
    std::mutex _mutex;
    int _nextMaster = 1000;
    int _interstitialTurn = 0;
    int _bannerTurn = 0;
};

}  // namespace devserver
