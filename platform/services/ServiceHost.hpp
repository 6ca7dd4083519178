#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Object.hpp"

namespace platform {

// Keeps an offline stand-in service on the frame loop, on its own layer that survives scene
// changes and draws over every scene, and hands out the one running copy. Service names its layer
// with kHostName and offers tick(dt) and describe(d).
template <class Service>
class ServiceHost : public Component {
public:
    const char* typeName() const override { return Service::kHostName; }

    // The running service, made on first use with the given behaviour.
    template <class Behaviour>
    static Service& running(const Behaviour& behaviour) {
        if (current_ && current_->alive() && current_->service_) return *current_->service_;
        Engine& e = Engine::current();
        Object& layer = e.createObject(Service::kHostName);
        layer.keepAcrossScenes();
        auto& host = layer.add<ServiceHost>();
        host.service_ = std::make_unique<Service>(e, layer, behaviour);
        current_ = &host;
        return *host.service_;
    }

    void update() override {
        if (service_) service_->tick(object().engine().unscaledDeltaTime());
    }
    double secondsToNextWake() const override { return service_ ? service_->secondsToNextWake() : kNever; }
    bool onBack() override { return service_ && service_->back(); }
    void onDestroy() override {
        if (current_ == this) current_ = nullptr;
    }
    void describe(Describer& d) override {
        if (service_) service_->describe(d);
    }

private:
    std::unique_ptr<Service> service_;
    static inline ServiceHost* current_ = nullptr;
};

}  // namespace platform
