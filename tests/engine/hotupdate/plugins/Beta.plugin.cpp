/*
 * Builds a plugin whose one type, GameApp with an empty namespace, answers "beta" when created as
 * a Testing::IProbe.
 */
#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/hotupdate/plugins/Probe.h"

namespace Beta {

class GameApp final : public Testing::IProbe {
    ENGINE_TYPE(GameApp)
public:
    std::string Describe() const override { return "beta"; }
};

ENGINE_DEFINE_TYPE(GameApp, Engine::Type::Class<GameApp>("", "GameApp").Creates<Testing::IProbe>())

} // namespace Beta

ENGINE_ASSEMBLY_ENTRY("Beta", &Beta::GameApp::StaticType())
