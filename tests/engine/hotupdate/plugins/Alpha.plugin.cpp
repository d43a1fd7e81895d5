#include "engine/base/Console.h"
#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/hotupdate/plugins/Probe.h"

namespace Alpha {

// Beta declares a type of the same full name, so a test can tell whose library answered.
class GameApp final : public Testing::IProbe {
    ENGINE_TYPE(GameApp)
public:
    // Written to the host's console, which only a plugin sharing the engine library's statics reaches.
    GameApp() { Engine::Console::Log("Alpha.GameApp created"); }
    std::string Describe() const override { return "alpha"; }
};

class OnlyInAlpha final : public Testing::IProbe {
    ENGINE_TYPE(OnlyInAlpha)
public:
    std::string Describe() const override { return "only in alpha"; }
};

ENGINE_DEFINE_TYPE(GameApp, Engine::Type::Class<GameApp>("", "GameApp").Creates<Testing::IProbe>())
ENGINE_DEFINE_TYPE(OnlyInAlpha, Engine::Type::Class<OnlyInAlpha>("Alpha", "OnlyInAlpha").Creates<Testing::IProbe>())

} // namespace Alpha

ENGINE_ASSEMBLY_ENTRY("Alpha", &Alpha::GameApp::StaticType(), &Alpha::OnlyInAlpha::StaticType())
