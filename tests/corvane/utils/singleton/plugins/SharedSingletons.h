#pragma once

#include "corvane/utils/singleton/SingleInstance.h"
#include "corvane/utils/singleton/SingleMonoInstance.h"

#include <memory>

namespace Testing {

// Singleton types that both the test program and a library loaded at run time use.
class SharedPlain : public Corvane::Utils::SingleInstance<SharedPlain> {};

class SharedMono : public Corvane::Utils::SingleMonoInstance<SharedMono> {
    ENGINE_OBJECT(SharedMono)
protected:
    void DoAwake() override {}
};

// What the library answers when asked for the singletons.
class ISingletonProbe {
public:
    virtual ~ISingletonProbe() = default;
    virtual std::shared_ptr<SharedPlain> Plain() const = 0;
    virtual SharedMono* Mono() const = 0;
};

} // namespace Testing
