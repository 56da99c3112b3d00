#pragma once

#include <memory>
#include <vector>

#include "platform/app/Application.h"

namespace platform {

class Tween;

// Steps every running tween once per tick, from pump(). With no tween running a tick costs a
// single check.
class Tweens : public Service {
  public:
    explicit Tweens(Application& app) : _app(app) {}
    ~Tweens() override;

    int frameRate() const { return _app.stage().frameRate(); }
    bool idle() const { return _running.empty(); }

    void pump() override;

  private:
    friend class Tween;
    void add(std::shared_ptr<Tween> tween);

    Application& _app;
    std::vector<std::shared_ptr<Tween>> _running;
};

}  // namespace platform
