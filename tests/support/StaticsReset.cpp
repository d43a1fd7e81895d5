#include "support/StaticsReset.h"

#include "corvane/FrameworkTypes.h"
#include "corvane/core/GameEvent.h"
#include "corvane/core/RuntimeId.h"
#include "corvane/core/Version.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/RootModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/log/GameFrameworkLog.h"
#include "corvane/modules/res/AssetManager.h"
#include "corvane/modules/settings/Settings.h"
#include "corvane/utils/Utility.h"
#include "corvane/utils/network/webhttp/HttpUtil.h"
#include "corvane/utils/singleton/SingleInstanceRegistry.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/async/DestroyTokens.h"
#include "engine/async/LoopPoints.h"
#include "engine/async/TaskScheduler.h"
#include "engine/hotupdate/AppDomain.h"
#include "engine/hotupdate/RuntimeApi.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebTransfers.h"
#include "launcher/SceneLauncher.h"

namespace Testing {

void ResetAllStatics() {
    // Task frames first: tearing them down takes their waits out of the loop points.
    Engine::TaskScheduler::ResetForTests();
    Engine::LoopPoints::ResetForTests();
    Engine::DestroyTokens::ResetForTests();
    Corvane::ModuleSystem::ResetForTests();
    Corvane::FrameworkTypes::ResetForTests();
    Corvane::GameModule::ResetForTests();
    Corvane::RootModule::ResetForTests();
    Corvane::Settings::ResetForTests();
    Engine::SceneManager::ResetForTests();
    Engine::PlayerLoop::ResetForTests();
    Corvane::AssetManager::ResetForTests();
    Engine::AssetStore::ResetForTests();
    Engine::Resources::ResetForTests();
    Engine::HotUpdate::AppDomain::ResetForTests();
    Engine::HotUpdate::RuntimeApi::ResetForTests();
    Corvane::Utils::Utility::Text::ResetForTests();
    Corvane::GameFrameworkLog::ResetForTests();
    Corvane::Version::ResetForTests();
    Corvane::Utils::SingleInstanceRegistry::ResetForTests();
    Corvane::GameEvent::Shutdown();
    Corvane::RuntimeId::ResetForTests();
    Launcher::SceneLauncher::ResetForTests();
    Corvane::Utils::GameTaskUtil::ResetForTests();
    Corvane::Utils::Network::HttpUtil::ResetForTests();
    Engine::WebTransfers::ResetForTests();
}

} // namespace Testing
