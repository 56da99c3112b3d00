/*
 * Sets a small arithmetic task on the library art and judges the key that is touched. The
 * constructor loads the art and calls makeTask, which stores the answer in _result and writes it
 * on one of the keys b0 to b5. A touch passes through touched to answer, which compares the key's
 * number with _result and updates _state; a wrong answer with tries left leads back to makeTask.
 * If the art can't be made, no task is set.
 */
#include "privacy/elements/TbParentsTask.h"

#include <algorithm>
#include <vector>

#include "platform/app/Application.h"
#include "platform/core/Random.h"
#include "platform/display/PointerEvent.h"
#include "platform/library/Library.h"
#include "privacy/ScriptProperties.h"
#include "privacy/ScriptValue.h"

namespace privacy {
using platform::Value;

namespace {
int randomBelow(int count) {
    return int(platform::Random::next() * count);
}
}  // namespace

TbParentsTask::TbParentsTask(CtrlEU* interpreter) : TbEf(interpreter) {
    _mc = platform::Application::instance().service<platform::Library>().createSprite(
        "McParentsTask");
    if (!_mc) return;
    _mc->setName("mc");
    _mc->stop();
    addChild(_mc);
    if (auto* wrong = _mc->getChildByName("txt_wrong")) wrong->setVisible(false);
    _touchListener = _mc->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                                           [this](platform::Event& e) { touched(e); });
    makeTask();
}

platform::TextField* TbParentsTask::keyField(int key) const {
    auto* button = _mc ? dynamic_cast<platform::DisplayContainer*>(
                             _mc->getChildByName("b" + std::to_string(key)))
                       : nullptr;
    if (auto* sprite = dynamic_cast<platform::Sprite*>(button)) sprite->stop();
    return button ? dynamic_cast<platform::TextField*>(button->getChildByName("txt")) : nullptr;
}

platform::TextField* TbParentsTask::field(const char* name) const {
    return _mc ? dynamic_cast<platform::TextField*>(_mc->getChildByName(name)) : nullptr;
}

void TbParentsTask::makeTask() {
    if (!_mc) return;
    platform::TextField* task = field("txt_task");
    platform::TextField* x = field("txt_X");
    double rise = 0;
    if (_version == 2) {
        // The answer is 11 to 60 and the first number is 0 to 38 more, so at most 98. With an
        // answer of 25 and a draw of 15 the text reads "40 - X = 15".
        _result = 11 + randomBelow(50);
        int first = _result + randomBelow(39);
        if (task) {
            task->setText(std::to_string(first) + " - X = " + std::to_string(first - _result));
        }
        if (x) x->setText("X=?");
        rise = 70;
    } else {
        // Factors are 1 to 9, so the product is 1 to 81; 3 and 7 show "3 x 7 = " and expect 21.
        int a = 1 + randomBelow(9);
        int b = 1 + randomBelow(9);
        _result = a * b;
        if (task) task->setText(std::to_string(a) + " x " + std::to_string(b) + " = ");
        if (x) x->setText("");
        rise = 35;
    }
    if (task && x) task->setY(x->y() - rise);
    // Six different numbers: a decoy that repeats the answer or another key is drawn again, so
    // the keys never show a number twice and exactly one of them is right.
    std::vector<int> shown;
    for (int key = 5; key >= 0; --key) {
        if (platform::TextField* txt = keyField(key)) {
            // A touch then has the button as its target, where touched looks for the "txt" child.
            txt->setMouseEnabled(false);
            int decoy = 0;
            do {
                // Version 2 draws from 11 to 99 and version 1 from 0 to 99, far more numbers than
                // six keys use up, so the loop finds a free one.
                decoy = _version == 2 ? 11 + randomBelow(89) : randomBelow(100);
            } while (decoy == _result ||
                     std::find(shown.begin(), shown.end(), decoy) != shown.end());
            shown.push_back(decoy);
            txt->setText(std::to_string(decoy));
        }
    }
    if (platform::TextField* txt = keyField(randomBelow(6))) txt->setText(std::to_string(_result));
}

void TbParentsTask::touched(platform::Event& event) {
    auto* key = dynamic_cast<platform::DisplayContainer*>(event.target());
    auto* txt = key ? dynamic_cast<platform::TextField*>(key->getChildByName("txt")) : nullptr;
    // A touch on art without a "txt" child is no answer and costs no try.
    if (!txt) return;
    answer(ScriptValue::toInt32(ScriptValue::parseNumber(txt->text())));
}

void TbParentsTask::answer(int answer) {
    if (answer == _result) {
        _state = 1;
        return;
    }
    // With _errorMax at 2, the first wrong answer makes _errorK 1 and gives a new task; the second
    // makes it 2 and ends in state 3 with the old task left on screen. The cap keeps repeated
    // wrong answers from overflowing the count.
    if (_errorK < 1000000) _errorK += 1;
    if (_errorK < _errorMax) {
        _state = 2;
        if (auto* wrong = _mc ? _mc->getChildByName("txt_wrong") : nullptr) wrong->setVisible(true);
        makeTask();
    } else {
        _state = 3;
    }
}

void TbParentsTask::setVersion(int version) {
    if (version == 1 || version == 2) _version = version;
    makeTask();
}

void TbParentsTask::dispose() {
    if (_mc) _mc->removeEventListener(_touchListener);
    TbEf::dispose();
}

bool TbParentsTask::setProperty(std::string_view name, const Value& value) {
    int n = ScriptProperties::asInt(value);
    if (name == "version") {
        setVersion(n);
    } else if (name == "state") {
        _state = n;
    } else if (name == "result") {
        _result = n;
    } else if (name == "errorK") {
        _errorK = n;
    } else if (name == "errorMax") {
        _errorMax = n;
    } else {
        return TbEf::setProperty(name, value);
    }
    return true;
}

std::optional<Value> TbParentsTask::getProperty(std::string_view name) const {
    if (name == "version") return Value(_version);
    if (name == "state") return Value(_state);
    if (name == "result") return Value(_result);
    if (name == "errorK") return Value(_errorK);
    if (name == "errorMax") return Value(_errorMax);
    return TbEf::getProperty(name);
}

platform::DisplayObject* TbParentsTask::part(std::string_view name) const {
    return name == "mc" ? _mc.get() : nullptr;
}

}  // namespace privacy
