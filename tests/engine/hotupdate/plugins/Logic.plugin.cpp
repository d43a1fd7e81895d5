#include "engine/base/Console.h"
#include "engine/hotupdate/AssemblyEntry.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/MonoBehaviour.h"

namespace Logic {

// The logic's entry component, as a start-up loader adds it. Its base records come from the engine
// library the host uses, so the host can tell what it derives from.
class GameApp final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(GameApp)
protected:
    void Awake() override { Engine::Console::Log("GameApp Awake on " + GetGameObject()->Name()); }
};

ENGINE_DEFINE_COMPONENT(GameApp, "", Engine::MonoBehaviour)

} // namespace Logic

ENGINE_ASSEMBLY_ENTRY("Logic", &Logic::GameApp::StaticType())
