/*
 * Builds the "Corvane" assembly from a fixed table of types and keeps one instance of it for the
 * whole library. The instance is made on first use, and Assembly, AddForTests and ResetForTests
 * all reach it through Instance(). Tests may extend it in place; a reset swaps in a fresh copy
 * holding the table alone.
 */
#include "corvane/FrameworkTypes.h"

#include "corvane/modules/RootModule.h"
#include "corvane/modules/audio/AudioModule.h"
#include "corvane/modules/res/LightMapDataObj.h"
#include "corvane/modules/res/ResourceModule.h"
#include "corvane/modules/res/ResourceModuleDriver.h"
#include "corvane/modules/settings/AudioSetting.h"
#include "corvane/modules/settings/Settings.h"
#include "corvane/modules/settings/UpdateSetting.h"
#include "corvane/modules/timer/TimerModule.h"
#include "corvane/modules/ui/adapter/CanvasAdapter.h"
#include "corvane/modules/ui/adapter/FullScreenUIProportional.h"
#include "corvane/modules/ui/adapter/UIAdapterEdge.h"
#include "corvane/modules/ui/adapter/UIAdapterModule.h"
#include "corvane/modules/ui/adapter/UIAdapterScaler.h"
#include "corvane/modules/ui/adapter/UIFullScreen.h"
#include "corvane/modules/ui/adapter/UISafeArea.h"
#include "corvane/modules/ui/adapter/UIThreadArea.h"
#include "corvane/modules/update/UpdateDriver.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/event/UIButtonEventReporter.h"
#include "corvane/sdk/event/UIWindowEventReporter.h"
#include "corvane/utils/network/webhttp/HttpMgr.h"
#include "corvane/utils/task/GameTaskUtil.h"

#include <memory>

namespace Corvane {
namespace {

// Each call makes a separate assembly that the caller owns. A framework class is listed only if it
// has a line here, so a new module or component that is to be found by type needs one too.
std::unique_ptr<Engine::Assembly> BuildFrameworkAssembly() {
    auto assembly = std::make_unique<Engine::Assembly>("Corvane");
    assembly->Add(RootModule::StaticType());
    assembly->Add(Settings::StaticType());
    assembly->Add(UpdateSetting::StaticType());
    assembly->Add(AudioSetting::StaticType());
    assembly->Add(TimerModule::StaticType());
    assembly->Add(Update::UpdateDriver::StaticType());
    assembly->Add(Utils::GameTaskUtil::StaticType());
    assembly->Add(Utils::Network::HttpMgr::StaticType());
    assembly->Add(ResourceModule::StaticType());
    assembly->Add(ResourceModuleDriver::StaticType());
    assembly->Add(LightMapDataObj::StaticType());
    assembly->Add(LightMapInfo::StaticType());
    assembly->Add(RendererInfo::StaticType());
    assembly->Add(AudioModule::StaticType());
    assembly->Add(UIAdapterModule::StaticType());
    assembly->Add(CanvasAdapter::StaticType());
    assembly->Add(UIFullScreen::StaticType());
    assembly->Add(UISafeArea::StaticType());
    assembly->Add(UIThreadArea::StaticType());
    assembly->Add(UIAdapterEdge::StaticType());
    assembly->Add(UIAdapterScaler::StaticType());
    assembly->Add(FullScreenUIProportional::StaticType());
    assembly->Add(SDK::Common::NativeReceiver::StaticType());
    assembly->Add(SDK::Event::UIButtonEventReporter::StaticType());
    assembly->Add(SDK::Event::UIWindowEventReporter::StaticType());
    return assembly;
}

// Answers the owning pointer by reference, not the assembly, so that ResetForTests can replace
// what it holds. Being a local static, it is built when first asked for, whatever the order in
// which other statics are initialised.
std::unique_ptr<Engine::Assembly>& Instance() {
    static std::unique_ptr<Engine::Assembly> assembly = BuildFrameworkAssembly();
    return assembly;
}

} // namespace

// The reference stays valid until ResetForTests; fetch it again after a reset.
const Engine::Assembly& FrameworkTypes::Assembly() {
    return *Instance();
}

// Changes the live assembly, so references already handed out see the added type as well. The
// framework's own types are in place first, since Instance() builds the table before anything can
// be added.
void FrameworkTypes::AddForTests(const Engine::Type& type) {
    Instance()->Add(type);
}

void FrameworkTypes::ResetForTests() {
    // The new assembly is complete before the assignment destroys the old one, so an exception
    // while building leaves the old table in place.
    Instance() = BuildFrameworkAssembly();
}

} // namespace Corvane
