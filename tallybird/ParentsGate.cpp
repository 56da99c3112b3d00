// The parents' gate over the display root, built around the consent flow's parents' task, with
// its texts from the cross-promotion dictionary.
#include "tallybird/ParentsGate.h"

#include "localization/LocTALLYBIRD.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
#include "platform/text/TextField.h"
#include "privacy/elements/TbParentsTask.h"
#include "tallybird/TallyBirdState.h"

namespace tallybird {
namespace {

constexpr const char* LOG_TAG = "[TallyBird] ParentsGate: ";

using GateState = TallyBirdState::Gate;

GateState& state() {
    return platform::Application::instance().service<TallyBirdState>().gate;
}

// Runs deferred after a press on the layer. close may have run in between, hence the test for a
// missing task. State 1 follows the link, state 3 drops it, and any other state leaves the task up
// for the next press.
void answered() {
    GateState& s = state();
    if (!s.task) return;
    int result = s.task->state();
    if (result == 1) {
        // The callback is moved out first because close clears s.leave. It runs after close, so
        // the gate is already down and could take a new ask from inside the callback.
        std::function<void()> leave = std::move(s.leave);
        platform::Log::line(std::string(LOG_TAG) + "solved, the link goes ahead");
        ParentsGate::close();
        if (leave) leave();
    } else if (result == 3) {
        platform::Log::line(std::string(LOG_TAG) + "not solved, the link is not followed");
        ParentsGate::close();
    }
}

// In the language the game's picker chose last; each text shrinks to its box where it is long.
void placeTexts(platform::Sprite& panel, privacy::TbParentsTask& task) {
    LocTALLYBIRD& loc = LocTALLYBIRD::INS();
    loc.followStoredChoice();
    if (auto* title = dynamic_cast<platform::TextField*>(panel.getChildByName("txt")))
        loc.locText(*title, LocTALLYBIRD::IDS_TR_GROWN_UPS_ONLY, 1);
    auto* mc = dynamic_cast<platform::DisplayContainer*>(task.part("mc"));
    if (auto* wrong =
            mc ? dynamic_cast<platform::TextField*>(mc->getChildByName("txt_wrong")) : nullptr)
        loc.locText(*wrong, LocTALLYBIRD::IDS_TR_NOT_QUITE, 1);
}

}  // namespace

bool ParentsGate::enabled() {
    return state().enabled;
}

// Affects later asks; a task already up stays until it is answered or closed.
void ParentsGate::setEnabled(bool on) {
    state().enabled = on;
}

// A layer that has lost its parent counts as not showing, even if the state still holds it.
bool ParentsGate::showing() {
    return state().layer && state().layer->parent();
}

privacy::TbParentsTask* ParentsGate::task() {
    return showing() ? state().task.get() : nullptr;
}

platform::Sprite* ParentsGate::panel() {
    return showing() ? state().panel.get() : nullptr;
}

void ParentsGate::ask(platform::DisplayObject& onScreen, std::function<void()> leave) {
    GateState& s = state();
    if (!s.enabled) {
        if (leave) leave();
        return;
    }
    if (showing()) return;
    platform::DisplayObject* top = onScreen.stage();
    if (!top) top = onScreen.root();
    auto* root = dynamic_cast<platform::DisplayContainer*>(top);
    if (!root) return;
    platform::Application& app = platform::Application::instance();

    s.layer = std::make_shared<platform::DisplayContainer>();
    s.layer->setName("parentsGate");
    // Dims the screen and takes every tap, so nothing beneath answers while the task is up.
    auto dim = std::make_shared<platform::Shape>();
    dim->graphics().beginFill(0x3A2A1E, 0.6);
    dim->graphics().drawRect(0, 0, platform::Stage::WIDTH, platform::Stage::HEIGHT);
    dim->graphics().endFill();
    s.layer->addChild(dim);

    auto& library = app.service<platform::Library>();
    s.panel = library.has("McParentsGate") ? library.createSprite("McParentsGate") : nullptr;
    if (!s.panel) {
        // Without the art there is no way to ask a grown-up: the link is not followed.
        platform::Log::line(std::string(LOG_TAG) + "no art, the link is not followed");
        s.layer.reset();
        return;
    }
    s.panel->stop();
    s.panel->setName("panel");
    s.panel->setPosition((platform::Stage::WIDTH - 840) / 2, (platform::Stage::HEIGHT - 600) / 2);
    s.layer->addChild(s.panel);
    s.task = std::make_shared<privacy::TbParentsTask>(nullptr);  // no script: no interpreter
    s.task->setName("parentsTask");
    // The subtraction version: beyond a child who can multiply small numbers.
    s.task->setVersion(2);
    if (auto* holder = dynamic_cast<platform::DisplayContainer*>(s.panel->getChildByName("task")))
        holder->addChild(s.task);
    else
        s.panel->addChild(s.task);
    placeTexts(*s.panel, *s.task);
    if (auto* closeButton = dynamic_cast<platform::Sprite*>(s.panel->getChildByName("btnClose"))) {
        closeButton->setButtonMode(true);
        closeButton->setMouseChildren(false);
        closeButton->addEventListener(
            platform::PointerEvent::MOUSE_DOWN, [&app](platform::Event& e) {
                e.stopPropagation();
                platform::Log::line(std::string(LOG_TAG) + "closed, the link is not followed");
                // Taken down after this dispatch: the button is still being delivered to.
                app.delayedCall(0, [] { ParentsGate::close(); });
            });
    }
    s.leave = std::move(leave);
    // The task judges the key on its own listener first; the answer is read once it has.
    s.layer->addEventListener(platform::PointerEvent::MOUSE_DOWN, [&app](platform::Event& e) {
        e.stopPropagation();
        app.delayedCall(0, [] { answered(); });
    });
    for (const char* type : {platform::PointerEvent::MOUSE_UP, platform::PointerEvent::CLICK})
        s.layer->addEventListener(type, [](platform::Event& e) { e.stopPropagation(); });
    root->addChild(s.layer);
    platform::Log::line(std::string(LOG_TAG) + "asks for a grown-up before leaving the game");
}

// May be called with nothing up, since each step tests for null. The layer leaves the display tree
// while s.layer still holds it, because removeChild needs the pointer.
void ParentsGate::close() {
    GateState& s = state();
    s.leave = nullptr;
    if (s.task) s.task->dispose();
    if (s.layer && s.layer->parent()) s.layer->parent()->removeChild(s.layer.get());
    s.layer.reset();
    s.panel.reset();
    s.task.reset();
}

}  // namespace tallybird
