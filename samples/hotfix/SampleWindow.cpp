/*
 * Registers the window's type with its layer and panel prefab, wires its button when the window is
 * created, and logs its depth and panel rectangle on each refresh. The button's handler works
 * through the audio and UI modules and not through the window object.
 */
#include "SampleWindow.h"

#include "GameApp.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/audio/AudioType.h"
#include "corvane/modules/audio/IAudioModule.h"
#include "corvane/modules/ui/core/UIBaseExtend.h"
#include "corvane/modules/ui/core/WindowAttribute.h"
#include "engine/base/Console.h"
#include "engine/base/ToText.h"
#include "engine/loop/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasDrawList.h"

#include <string>

ENGINE_DEFINE_TYPE(SampleWindow, Engine::Type::Class<SampleWindow>("", "SampleWindow")
                                     .Base<Corvane::UIWindow>()
                                     .Creates<Corvane::UIWindow>()
                                     .Attribute(Corvane::WindowAttribute(Corvane::UILayer::UI, kPanel)))

namespace {

// Gives x, y, width and height in that order, so the last two numbers are a size and not the far
// corner.
std::string Describe(const Engine::Rect& rect) {
    return "(" + Engine::ToText(rect.x) + ", " + Engine::ToText(rect.y) + ", " + Engine::ToText(rect.width) + ", " +
           Engine::ToText(rect.height) + ")";
}

} // namespace

void SampleWindow::OnCreate() {
    // The path must match the prefab's child names; if no button is found there, the window still
    // opens but has no handler to close it.
    if (auto* button = Corvane::UIBaseExtend::FindChildComponent<Engine::UI::Button>(*this, "SafeArea/Button")) {
        // The button lives on this window's panel, which goes with the window.
        button->onClick().Add([] {
            Corvane::GameModule::Audio()->Play(Corvane::AudioType::UISound, GameApp::kClick, false, 1, true);
            // Closes by type, so the lambda captures nothing and holds no pointer to the window it
            // closes.
            Corvane::GameModule::UI()->CloseUI<SampleWindow>();
        });
    }
}

void SampleWindow::OnRefresh() {
    Engine::Console::Log("SampleWindow shown: depth " + std::to_string(Depth()) + ", panel " +
                         Describe(Engine::UI::CanvasDrawList::PixelRect(*gameObject())) + " px on a " +
                         std::to_string(Engine::Screen::width()) + "x" + std::to_string(Engine::Screen::height()) +
                         " screen");
}
