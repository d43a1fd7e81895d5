/*
 * Puts the framework's static state back between tests by calling the reset of one class after
 * another. The address of ResetForTests is handed to the engine's StaticsRegistry by the
 * initialiser of a constant, so no test has to call this list by name. The list is written by
 * hand: a registry left out of it would carry its state from one test into the next.
 */
#include "corvane/FrameworkStatics.h"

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
#include "corvane/modules/ui/core/UIModule.h"
#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/common/NativeConfig.h"
#include "corvane/sdk/common/NativeMgr.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/event/AFPlatformEventMgr.h"
#include "corvane/sdk/event/EventMgr.h"
#include "corvane/sdk/login/LoginMgr.h"
#include "corvane/sdk/nativetool/NativeToolMgr.h"
#include "corvane/utils/Utility.h"
#include "corvane/utils/network/socket/SocketPacketParser.h"
#include "corvane/utils/network/webhttp/HttpUtil.h"
#include "corvane/utils/singleton/SingleInstanceRegistry.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/StaticsRegistry.h"

namespace Corvane {
namespace {

// Added as the library loads, so the reset of every test program that links the framework covers it.
[[maybe_unused]] const bool kListAdded = (Engine::StaticsRegistry::AddLayer(&FrameworkStatics::ResetForTests), true);

} // namespace

void FrameworkStatics::ResetForTests() {
    // The module system looks its modules up in the FrameworkTypes table, so it is reset before
    // the next call replaces that table.
    ModuleSystem::ResetForTests();
    // Destroys the current assembly and builds a new one, so a reference obtained earlier from
    // FrameworkTypes::Assembly() must not be used after this.
    FrameworkTypes::ResetForTests();
    GameModule::ResetForTests();
    RootModule::ResetForTests();
    Settings::ResetForTests();
    AssetManager::ResetForTests();
    Utils::Utility::Text::ResetForTests();
    GameFrameworkLog::ResetForTests();
    Version::ResetForTests();
    Utils::SingleInstanceRegistry::ResetForTests();
    UIModule::ResetForTests();
    // The event bus takes its place in the list through Shutdown, the one call here that is not
    // named ResetForTests.
    GameEvent::Shutdown();
    RuntimeId::ResetForTests();
    Utils::GameTaskUtil::ResetForTests();
    Utils::Network::SocketPacketParser::ResetForTests();
    Utils::Network::HttpUtil::ResetForTests();
    SDK::NativeConfig::ResetForTests();
    SDK::SdkRegistrations::ResetForTests();
    SDK::NativeTool::NativeToolMgr::ResetForTests();
    SDK::Common::NativeMgr::ResetForTests();
    SDK::Common::NativeReceiver::ResetForTests();
    SDK::Ad::AdMgr::ResetForTests();
    SDK::Login::LoginMgr::ResetForTests();
    SDK::Event::EventMgr::ResetForTests();
    SDK::Event::AFPlatformEventMgr::ResetForTests();
}

} // namespace Corvane
