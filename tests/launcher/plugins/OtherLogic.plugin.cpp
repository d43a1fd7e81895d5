#include "engine/base/Console.h"
#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/MonoBehaviour.h"

namespace OtherLogic {

// A second logic library's entry component, told apart from the sample's by what it logs.
class GameApp final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameApp)
protected:
    void Awake() override { Engine::Console::Log("OtherLogic GameApp Awake"); }
};

ENGINE_DEFINE_COMPONENT(GameApp, "", Engine::MonoBehaviour)

} // namespace OtherLogic

ENGINE_ASSEMBLY_ENTRY("OtherLogic", &OtherLogic::GameApp::StaticType())
