// The local promotion server's games (all of our own invention) and the answers built from
// them: the authentication answer, the more-games list, the two banner sets and the house
// interstitial with its frame template.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace devserver {

struct PromotionGame {
    int gameId;
    int campaignId;
    std::string slug;
    std::string name;
    std::string motif;
    std::string light, dark;
    bool featured;
};

class PromotionCatalogue {
  public:
    // `pictures` is the address of the picture folder, ending in "/".
    explicit PromotionCatalogue(std::string pictures);

    const std::vector<PromotionGame>& games() const { return _games; }

    nlohmann::json moreApps() const;
    // Set 0 or 1, three games each.
    nlohmann::json bannerSet(int which) const;
    // The interstitial of the `turn`-th game that has one (turns go round the catalogue).
    nlohmann::json interstitials(int turn) const;
    nlohmann::json frameTemplate() const;
    nlohmann::json auth(int masterId) const;

  private:
    std::string storeLink(const PromotionGame& g) const;
    std::string _pictures;
    std::vector<PromotionGame> _games;
};

}  // namespace devserver
