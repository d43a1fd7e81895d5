#include "corvane/modules/ui/core/UIModule.h"
#include "corvane/modules/ui/core/WindowAttribute.h"
#include "corvane/modules/ui/res/UIResourceLoader.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "support/StaticsReset.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

const std::string kPanel = "Assets/UI/Bench.prefab.json";

class BenchWindow final : public Corvane::UIWindow {
    ENGINE_TYPE(BenchWindow)
};
ENGINE_DEFINE_TYPE(BenchWindow, Engine::Type::Class<BenchWindow>("Bench", "BenchWindow").Base<Corvane::UIWindow>())

// One type record per window: a window is named by its class, so n open windows need n classes.
std::deque<Engine::Type>& WindowTypes() {
    static std::deque<Engine::Type> types;
    return types;
}

const Engine::Type& WindowType(int index) {
    auto& types = WindowTypes();
    while (static_cast<int>(types.size()) <= index) {
        types.push_back(Engine::Type::Class<BenchWindow>("Bench", "Window" + std::to_string(types.size()))
                            .Base<Corvane::UIWindow>()
                            .Creates<Corvane::UIWindow>()
                            .Attribute(Corvane::WindowAttribute(Corvane::UILayer::UI, kPanel)));
    }
    return types[static_cast<std::size_t>(index)];
}

// A scene with "UIRoot" and its canvas, and panels (a canvas with two nested ones) from a scripted
// provider through the resource module.
std::shared_ptr<Corvane::UIModule> Scene() {
    Testing::ResetAllStatics();
    auto provider = Engine::ScriptedAssetProvider::Create();
    provider->AddTemplate(kPanel, [](Engine::GameObject& root) {
        root.AddComponent<Engine::RectTransform>();
        root.AddComponent<Engine::Canvas>();
        root.AddComponent<Engine::UI::GraphicRaycaster>();
        for (const char* name : {"a", "b"}) {
            Engine::GameObject* child = Engine::GameObject::Create(name, root.GetTransform());
            child->AddComponent<Engine::Canvas>();
            child->AddComponent<Engine::UI::GraphicRaycaster>();
        }
    });
    Engine::AssetStore::AddResourceLocator(provider);
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    return Corvane::UIModule::Instance();
}

// The show of a window that is open already: it rises to the top of its layer, the depth pass
// renumbers the layer and the visibility pass walks the stack.
void BM_ReShowDepthAndVisibilityPasses(benchmark::State& state) {
    const auto module = Scene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        module->ShowUI(WindowType(i));
    }
    int next = 0;
    for (auto _ : state) {
        module->ShowUI(WindowType(next));
        next = (next + 1) % count;
    }
    state.SetItemsProcessed(state.iterations() * count);
    Testing::ResetAllStatics();
}
BENCHMARK(BM_ReShowDepthAndVisibilityPasses)->Arg(10)->Arg(100);

// The baseline: the fields the passes set (new orders for the windows that moved; shown layers and
// enabled hit-testers as they already are) set on the same canvases and hit-testers in a plain loop.
void BM_PlainDepthAndVisibilityLoop(benchmark::State& state) {
    const auto module = Scene();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        module->ShowUI(WindowType(i));
    }
    std::vector<std::vector<Engine::Canvas*>> canvases;
    std::vector<std::vector<Engine::UI::GraphicRaycaster*>> raycasters;
    for (const auto& window : module->Windows()) {
        canvases.push_back(window->gameObject()->GetComponentsInChildren<Engine::Canvas>(true));
        raycasters.push_back(window->gameObject()->GetComponentsInChildren<Engine::UI::GraphicRaycaster>(true));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        for (std::size_t w = 0; w < canvases.size(); ++w) {
            // The window shown again goes to the top; the others move down one place.
            const std::size_t place = (w + canvases.size() - next - 1) % canvases.size();
            int order = 2000 + static_cast<int>(place) * 100;
            for (Engine::Canvas* canvas : canvases[w]) {
                canvas->SetSortingOrder(order);
                canvas->GetGameObject()->SetLayer(5);
                order += 5;
            }
            for (Engine::UI::GraphicRaycaster* raycaster : raycasters[w]) {
                raycaster->SetEnabled(true);
            }
        }
        next = (next + 1) % canvases.size();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    Testing::ResetAllStatics();
}
BENCHMARK(BM_PlainDepthAndVisibilityLoop)->Arg(10)->Arg(100);

// Show and close of a window whose panel template is loaded already, one frame each so that the
// closed panels are freed.
void BM_ShowCloseCachedPanel(benchmark::State& state) {
    const auto module = Scene();
    const Engine::Type& type = WindowType(0);
    module->ShowUI(type);
    module->CloseUI(type);
    for (auto _ : state) {
        module->ShowUI(type);
        module->CloseUI(type);
        Engine::PlayerLoop::RunFrame(0.016f);
    }
    Testing::ResetAllStatics();
}
BENCHMARK(BM_ShowCloseCachedPanel);

// The baseline: the same template instantiated and destroyed directly, one frame each.
void BM_InstantiateDestroyTemplate(benchmark::State& state) {
    const auto module = Scene();
    const Engine::Type& type = WindowType(0);
    module->ShowUI(type);
    Engine::GameObject* panel = module->Windows().front()->gameObject();
    for (auto _ : state) {
        Engine::Object::Destroy(Engine::Object::Instantiate(panel, module->Root()));
        Engine::PlayerLoop::RunFrame(0.016f);
    }
    Testing::ResetAllStatics();
}
BENCHMARK(BM_InstantiateDestroyTemplate);

} // namespace
BENCHMARK_MAIN();
