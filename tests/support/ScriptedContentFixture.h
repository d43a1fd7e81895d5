#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "support/StaticsFixture.h"

#include <memory>

namespace Testing {

// Fresh statics with one scripted provider listed as the asset store's locator: a test adds the content
// it loads to provider, with the latency, progress and failures it needs.
class ScriptedContentFixture : public StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        provider = Engine::ScriptedAssetProvider::Create();
        Engine::AssetStore::AddResourceLocator(provider);
    }

    std::shared_ptr<Engine::ScriptedAssetProvider> provider;
};

} // namespace Testing
