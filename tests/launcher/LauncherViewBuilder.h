/*
 * Builds the loading view's objects in code, without a scene file, and reads its parts back by
 * path. Each object is created under its parent and then given its component, unless its path is
 * the one to omit. The object names have to spell out the paths in LauncherView's constants,
 * because parts are looked up by those.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "launcher/LauncherView.h"

#include <string>
#include <string_view>

namespace Testing {

namespace Detail {

inline Engine::GameObject* Child(Engine::GameObject* parent, const char* name) {
    return Engine::GameObject::Create(name, parent->GetTransform());
}

// Returns null for the omitted part, so callers that go on to set it up must test the result.
template <class T>
T* AttachUnlessOmitted(Engine::GameObject* object, std::string_view path, std::string_view omit) {
    return path == omit ? nullptr : object->AddComponent<T>();
}

} // namespace Detail

// A loading view as the launcher scene holds it: its object, "SafeArea" below it and the four
// parts. The part at `omit`, if any, keeps its object but not its component.
inline Launcher::LauncherView* BuildLauncherView(std::string_view omit = {}) {
    using Detail::AttachUnlessOmitted;
    using Detail::Child;
    using Engine::UI::Image;
    using Engine::UI::TextLabel;
    using Launcher::LauncherView;
    Engine::GameObject* root = Engine::GameObject::Create("LauncherView");
    Engine::GameObject* safeArea = Child(root, "SafeArea");
    Engine::GameObject* bar = Child(safeArea, "Image_ProgressBar");
    AttachUnlessOmitted<Image>(bar, LauncherView::kProgressBarPath, omit);
    if (auto* fill =
            AttachUnlessOmitted<Image>(Child(bar, "Image_ProgressFill"), LauncherView::kProgressFillPath, omit)) {
        // A new image is drawn whole, so without this the bar would start full.
        fill->SetFillAmount(0);
    }
    AttachUnlessOmitted<TextLabel>(Child(bar, "Text (TMP)_Progress"), LauncherView::kProgressTextPath, omit);
    if (auto* version = AttachUnlessOmitted<TextLabel>(Child(safeArea, "Text (TMP)_Version"),
                                                       LauncherView::kVersionTextPath, omit)) {
        version->SetText("0.1.0");
    }
    // Added last, so the parts are already in place when the view component is created.
    return root->AddComponent<LauncherView>();
}

// Null when the path leads to no object, and also when the object is there without the component,
// as after an omission.
template <class T>
T* ViewPart(const Launcher::LauncherView& view, std::string_view path) {
    const Engine::Transform* child = view.GetTransform()->Find(path);
    return child != nullptr ? child->GetGameObject()->GetComponent<T>() : nullptr;
}

// Needs a view that was built with its progress text, as the part is used without a null check.
inline std::string ProgressText(const Launcher::LauncherView& view) {
    return ViewPart<Engine::UI::TextLabel>(view, Launcher::LauncherView::kProgressTextPath)->text();
}

} // namespace Testing
