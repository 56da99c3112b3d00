// House interstitial data: taking it from the server, storing it, and the screen's shape.
#include "tallybird/interstitialAds/InterstitialAds.h"

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/LengthPrefixedText.h"
#include "platform/storage/Storage.h"
#include "tallybird/utils/AnswerJson.h"

namespace tallybird {

// Keeps the interstitial data in memory and on disk and leaves showing and hiding to its view. The
// constructor's order matters: a test write picks the folder, the screen ratio is computed, the
// view is built, and the stored data is read from the chosen folder before redraw(), which reads
// data and ratio back from this object. Later server answers replace the data and are stored in
// the same folder.
InterstitialAds::InterstitialAds(std::string gameKey, ClickCallback click,
                                 platform::EventDispatcher& events,
                                 interstitialAds::View::ReplaceBmd pictures)
    : _app(platform::Application::instance()), _gameKey(std::move(gameKey)) {
    auto& storage = _app.service<platform::Storage>();
    _useDocuments = storage.files(platform::Folder::Documents)
                        .write(std::string(DIRECTORY) + "/support.tss", std::string_view());
    const platform::Stage& stage = _app.stage();
    const platform::DeviceInfo& device = _app.device();
    _screenRatio = computeScreenRatio(stage.stageWidth(), stage.stageHeight(), device.screenWidth,
                                      device.screenHeight);
    _view = std::make_unique<interstitialAds::View>(*this, std::move(pictures), std::move(click),
                                                    events);
    std::string stored =
        platform::LengthPrefixedText::read(files(), std::string(DIRECTORY) + "/" + DATA_FILE);
    if (!stored.empty()) {
        nlohmann::json data;
        try {
            // Depth-limited: a damaged file must not exhaust the stack when its data is read.
            data = AnswerJson::parse(stored);
        } catch (const std::exception&) {
            // Null is not an object, so a failed parse takes the logging branch below and _data
            // stays empty.
            data = nullptr;
        }
        if (data.is_object())
            _data = std::move(data);
        else
            platform::Log::line("[TallyBird] InterstitialAds: the stored data cannot be read");
    }
    _view->redraw();
}

InterstitialAds::~InterstitialAds() = default;

platform::FileStore& InterstitialAds::files() {
    return _app.service<platform::Storage>().files(_useDocuments ? platform::Folder::Documents
                                                                 : platform::Folder::Private);
}

int InterstitialAds::computeScreenRatio(double stageWidth, double stageHeight, double screenWidth,
                                        double screenHeight) {
    // A size that is zero or negative counts as the design shape, which also keeps the divisions
    // below away from zero.
    if (stageHeight <= 0 || screenHeight <= 0 || stageWidth <= 0 || screenWidth <= 0) return 100;
    double rr = double(DEFAULT_MC_WIDTH) / DEFAULT_MC_HEIGHT;
    double rs = stageWidth / stageHeight;
    double rf = screenWidth / screenHeight;
    // The stage's shape cancels out, leaving rf / rr: a 1920 x 1080 screen gives 1.778 / 1.333 =
    // 1.333, so 133.
    double r = 1 / (rr / rs * (rs / rf));
    return int(100 * r);
}

void InterstitialAds::newGamesListFromServer(const nlohmann::json& data, bool redraw) {
    if (data.is_null() || !data.is_object()) {
        platform::Log::line(
            "\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got NULL data!");
        return;
    }
    auto games = data.find("games");
    if (games == data.end() || !games->is_array() || games->empty()) {
        platform::Log::line(
            "\t!!!ERRROR!!!\t[InterstitialAds]::newGamesListFromServer(): got corrupted data "
            "(!games or games total=0)!");
        return;
    }
    // Reached only once the answer has passed the checks above, so a rejected one leaves data,
    // file and view alone.
    _view->markNotRedrawn();
    _data = data;
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw.
    std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // A failed write is only logged: the new data still serves this run.
    if (!platform::LengthPrefixedText::write(files(), std::string(DIRECTORY) + "/" + DATA_FILE,
                                             text))
        platform::Log::line("[TallyBird] InterstitialAds: the data could not be stored");
    if (redraw) _view->redraw();
}

bool InterstitialAds::canShow() const {
    if (!_data || !_data->is_object()) return false;
    auto tpl = _data->find("frame_template");
    auto games = _data->find("games");
    if (tpl == _data->end() || !tpl->is_object() || games == _data->end() || !games->is_array() ||
        games->empty())
        return false;
    // Only the first game is checked, since it is the one the view lays out.
    const nlohmann::json& game = (*games)[0];
    if (!game.is_object()) return false;
    auto set = game.find("creative_set");
    return set != game.end() && set->is_array() && !set->empty();
}

void InterstitialAds::show(platform::DisplayObject& onScreen, int delayMs) {
    // An object outside the display tree has no stage, so its root is used instead.
    platform::DisplayObject* root = onScreen.stage();
    if (!root) root = onScreen.root();
    _view->show(*root, delayMs);
}

bool InterstitialAds::hide() {
    return _view->hide();
}

}  // namespace tallybird
