// The banner holder: a sprite of the library class "Tallybird" put on a screen over the area the
// banner may take (its placeholder tallybird_btn drawn over the whole area). When it enters the
// display tree it measures itself and asks the client for a banner laid out by its design
// values; leaving the tree takes the banner down.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace platform {
class Library;
}

namespace tallybird::banner {

class Tallybird {
  public:
    static constexpr const char* CLASS_NAME = "Tallybird";
    // Design values: banner size, thumbs area position and size, thumbnail size.
    static constexpr double v_b_w = 300, v_b_h = 780, v_c_x = 18, v_c_y = 28, v_c_w = 264,
                            v_c_h = 742, v_t_s = 242;
    static constexpr double h_b_w = 780, h_b_h = 300, h_c_x = 20, h_c_y = 20, h_c_w = 742,
                            h_c_h = 264, h_t_s = 242;

    // Makes every sprite of the class "Tallybird" a holder from now on.
    static void install(platform::Library& library);
    // The holder registered under `sprite`'s instance name, or null.
    static Tallybird* getInstance(const platform::DisplayObject& sprite);
    // Takes the banner down, whatever state the client is in.
    static void hide();

    explicit Tallybird(platform::Sprite& sprite);
    ~Tallybird();

    // Measures the holder and places the banner again.
    void show();
    void setVisible(bool visible);
    platform::Sprite& sprite() { return _sprite; }

  private:
    void onAddedToStage();

    platform::Sprite& _sprite;
    bool _listening = false;
    double _w0 = 0, _h0 = 0;
    std::string _registeredAs;
};

}  // namespace tallybird::banner
