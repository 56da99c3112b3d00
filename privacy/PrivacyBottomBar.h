#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/web/WebLoader.h"

namespace platform {
class TextField;
}

namespace privacy {

// The EU-zone notice: a strip along the bottom of the stage with the notice, a "Learn More"
// link that opens the policy view, and an OK button that records the agreement for good.
// Built on the authored strip "McPrivacyBottomBar" (parts "txt", "link", "btnOk", "bg").
class PrivacyBottomBar : public platform::Sprite {
  public:
    static constexpr int WIDTH_MARGIN = 0;
    static constexpr std::uint32_t LINK_COLOR = 0xFF9715;

    PrivacyBottomBar();
    ~PrivacyBottomBar() override;

    void show(platform::DisplayContainer& container, int height = 150,
              const std::string& message = "", const std::string& learnMore = "",
              const std::string& learnMoreLink = "", const std::string& btnOkText = "Okay");

    // The bar's own height (not the drawn one); writing it lays the bar out.
    double height() const { return _height; }
    void setHeight(double height) override;

    // Shrinks the text's size until it fits the field in at most `maxLine` lines. `setY` and
    // `fromLoc` are accepted for the callers' sake and change nothing.
    void writeInArea(platform::TextField& field, const std::string& text, int maxLine = 1,
                     double size = -1, bool toCenter = true, bool setY = true,
                     bool fromLoc = false);

    const std::string& message() const { return _message; }
    const std::string& learnMore() const { return _learnMore; }
    platform::TextField& noticeField() { return *_txt; }
    platform::DisplayObject& okButton() { return *_btnOk; }
    platform::DisplayObject& linkArea() { return *_link; }

  private:
    int claclLen(platform::TextField& field, const std::string& text);
    double measuredWidth(platform::TextField& field) const;
    void hndShowPrivacy();
    void hndOk();

    platform::SpritePtr _art;
    platform::TextField* _txt = nullptr;
    platform::DisplayObject* _link = nullptr;
    platform::DisplayObject* _btnOk = nullptr;
    platform::TextField* _okTxt = nullptr;
    platform::DisplayObject* _bg = nullptr;
    double _okScale = 1;

    int _height = 200;
    int _stageHeight = 0;
    std::string _message =
        "Privacy Policy and Terms of Service. Click on Learn More to know your options.";
    std::string _learnMore = "Learn More";
    std::string _learnMoreLink;
    double _dSclX = 1;
    std::unique_ptr<platform::WebLoader> _learnMoreRequest;
};

}  // namespace privacy
