/*
 * Applies layers and sorting orders to whole object trees. SetAllLayer recurses through the
 * transforms, while the two sorting functions collect sprites, particle renderers and canvases, in
 * that order. One gives all parts the same order or the same shift; the other stacks them with a
 * Stacker and returns the range it used.
 */
#include "corvane/utils/renderer/RendererUtil.h"

#include "corvane/utils/renderer/RenderSortingAddition.h"
#include "engine/base/Exception.h"
#include "engine/render/Canvas.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <vector>

namespace Corvane::Utils {

namespace {

// Orders are 32-bit and wrap, as the platform's do, rather than overflow.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    // Unsigned addition wraps by definition, where signed overflow would be undefined: 2147483647
    // + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

template <class T>
std::vector<T*> PartsOf(const Engine::GameObject& g) {
    return g.GetComponentsInChildren<T>(true);
}

template <class T>
void Sort(T& part, const std::string& layerName, std::int32_t sortOrder, bool keepChange) {
    part.SetSortingLayerName(layerName);
    // With keepChange, order 3 and sortOrder 10 give 13, and a second call gives 23. Without it
    // the result is 10 each time.
    part.SetSortingOrder(keepChange ? WrappingAdd(part.sortingOrder(), sortOrder) : sortOrder);
}

template <class T>
void SortAll(const Engine::GameObject& g, const std::string& layerName, std::int32_t sortOrder, bool keepChange) {
    for (T* part : PartsOf<T>(g)) {
        Sort(*part, layerName, sortOrder, keepChange);
    }
}

Engine::GameObject& Given(Engine::GameObject* g) {
    Engine::ThrowIfNull(g);
    return *g;
}

// Walks the placement sequence, giving each part the next order slot.
class Stacker {
public:
    Stacker(const std::string& layerName, std::int32_t sortOrder) : m_LayerName(layerName), m_SortOrder(sortOrder) {}

    template <class T>
    void Place(T& part) {
        std::int32_t order = WrappingAdd(m_SortOrder, m_Placed);
        const auto* addition = part.template GetComponent<RenderSortingAddition>();
        if (addition != nullptr && addition->IsOverride) {
            // The shift affects this part only; the next part's slot still comes from m_Placed.
            order = WrappingAdd(order, addition->SortOrderAddition);
        }
        part.SetSortingLayerName(m_LayerName);
        part.SetSortingOrder(order);
        ++m_Placed;
        // The larger of the part count and the greatest offset from the start. From 10, a first
        // part shifted by 5 gets 15 and makes this 5; a second, unshifted part gets 11 and leaves
        // it at 5. A negative shift does not lower it.
        m_Used = std::max({m_Used, m_Placed, WrappingSubtract(order, m_SortOrder)});
    }

    std::int32_t Used() const noexcept { return m_Used; }

private:
    // Held by reference, so the string given to the constructor must outlive the Stacker.
    const std::string& m_LayerName;
    std::int32_t m_SortOrder;
    std::int32_t m_Placed = 0;
    std::int32_t m_Used = 0;
};

} // namespace

void RendererUtil::SetAllLayer(Engine::Transform* t, int layer) {
    Engine::ThrowIfNull(t);
    t->GetGameObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i) {
        SetAllLayer(t->GetChild(i), layer);
    }
}

void RendererUtil::SetRendererSort(Engine::GameObject* g, const std::string& layerName, std::int32_t sortOrder,
                                   bool keepChange) {
    const Engine::GameObject& tree = Given(g);
    SortAll<Engine::SpriteRenderer>(tree, layerName, sortOrder, keepChange);
    SortAll<Engine::ParticleSystemRenderer>(tree, layerName, sortOrder, keepChange);
    SortAll<Engine::Canvas>(tree, layerName, sortOrder, keepChange);
}

std::int32_t RendererUtil::SetRendererSortAutoIncrement(Engine::GameObject* g, const std::string& layerName,
                                                        std::int32_t sortOrder) {
    const Engine::GameObject& tree = Given(g);
    // From sortOrder 10, two sprites, three enabled particle renderers and one canvas without
    // shifts get 10 to 11, 12 to 14 and 15, and the result is 6.
    Stacker stacker(layerName, sortOrder);
    for (Engine::SpriteRenderer* sprite : PartsOf<Engine::SpriteRenderer>(tree)) {
        stacker.Place(*sprite);
    }
    const auto particles = PartsOf<Engine::ParticleSystemRenderer>(tree);
    // Walked backwards, so the last particle renderer found gets the lowest slot of its group. A
    // disabled one takes no slot and keeps its layer and order.
    for (auto it = particles.rbegin(); it != particles.rend(); ++it) {
        if ((*it)->Enabled()) {
            stacker.Place(**it);
        }
    }
    for (Engine::Canvas* canvas : PartsOf<Engine::Canvas>(tree)) {
        stacker.Place(*canvas);
    }
    return stacker.Used();
}

} // namespace Corvane::Utils
