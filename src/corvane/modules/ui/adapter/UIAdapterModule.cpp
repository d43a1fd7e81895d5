/*
 * Turns the pixel size of the screen and its safe area into rectangles in UI units, once, when
 * DoAwake calls Init. Init first picks the side of the design resolution to match, and each later
 * rectangle follows from that choice and from the ones before it, so its steps depend on their
 * order. The rate, offset and camera methods only read these results, mostly branching on the same
 * match mode. The resolutions are public and read again by some of those methods, but changing
 * them later does not recompute the rectangles.
 */
#include "corvane/modules/ui/adapter/UIAdapterModule.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/GameModule.h"
#include "corvane/modules/ui/adapter/UIAdapterUtils.h"
#include "corvane/modules/ui/core/UIModule.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/base/ToText.h"
#include "engine/loop/Screen.h"
#include "engine/scene/FieldTable.h"

#include <cmath>

namespace Corvane {

ENGINE_DEFINE_TYPE(UIAdapterModule,
                   Engine::Type::Class<UIAdapterModule>("Corvane", "UIAdapterModule")
                       .Base<Engine::MonoBehaviour>()
                       .Creates<Engine::Component>()
                       .Attribute(Engine::FieldTable::For<UIAdapterModule>()
                                      .Add("designResolution", &UIAdapterModule::designResolution)
                                      .Add("thresholdResolution", &UIAdapterModule::thresholdResolution)
                                      .Add("m_IsSimulateNotchScreen", &UIAdapterModule::m_IsSimulateNotchScreen)
                                      .Add("UIRoot", &UIAdapterModule::UIRoot)))

void UIAdapterModule::DoAwake() {
    Init();
}

void UIAdapterModule::RequireResolutions() const {
    for (const auto& [name, size] :
         {std::pair{"designResolution", designResolution}, std::pair{"thresholdResolution", thresholdResolution}}) {
        // Written as a negated conjunction so that NaN and infinity are refused along with zero
        // and negative sizes.
        if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) {
            throw GameFrameworkException(std::string("UIAdapterModule: ") + name + " must be a positive size, not (" +
                                         Engine::ToText(size.x) + ", " + Engine::ToText(size.y) + ").");
        }
    }
}

void UIAdapterModule::Init() {
    // Comes first because both resolutions serve as divisors below.
    RequireResolutions();
    // A root that is already assigned is kept.
    if (!UIRoot) {
        UIRoot = GameModule::UI()->Root();
    }
    // Converted to float so that the ratios below are not cut to whole numbers.
    const auto width = static_cast<float>(Engine::Screen::width());
    const auto height = static_cast<float>(Engine::Screen::height());
    m_ScreenAreaRect = {0, 0, width, height};
    m_ScreenSafeAreaRect =
        m_IsSimulateNotchScreen ? UIModule::GetSimulateNotchScreenRect() : UIModule::GetSafeAreaRect();
    const Engine::Rect& f = m_ScreenSafeAreaRect;
    const float aspect = f.width / f.height;
    // One resolution at least as wide in proportion as the safe area is enough to keep the width.
    // With both at 750 x 1334 (about 0.562), a safe area of 1125 x 2202 (0.511) keeps the width,
    // and one of 1536 x 2048 (0.75) keeps the height.
    const bool keepWidth =
        designResolution.x / designResolution.y >= aspect || thresholdResolution.x / thresholdResolution.y >= aspect;
    m_MatchMode = keepWidth ? AdapterMatchMode::MATCH_WIDTH : AdapterMatchMode::MATCH_HEIGHT;

    Engine::Rect& t = m_UITotalAreaRect;
    // The matched side takes the design value and the other follows the aspect of the whole
    // screen, not of the safe area: 1125 x 2436 pixels matched by width become 750 x 1624 units.
    t = m_MatchMode == AdapterMatchMode::MATCH_HEIGHT
            ? Engine::Rect{0, 0, designResolution.y * (width / height), designResolution.y}
            : Engine::Rect{0, 0, designResolution.x, designResolution.x / (width / height)};
    Engine::Rect& u = m_UISafeAreaRect;
    // The size comes before the position, since x and y are scaled by the pixel-to-unit ratio that
    // the new width and height give. On that 1125 x 2436 screen, a safe area 2202 high at y 102
    // becomes 1468 high, a ratio of 1.5, at y 68.
    u.width = t.width / (width / f.width);
    u.height = t.height / (height / f.height);
    u.x = f.x / (f.width / u.width);
    u.y = f.y / (f.height / u.height);
    m_NotchOffset = {u.x, u.y};
    m_UIAreaRect = UIAdapterUtils::GetUIAreaRect(u, designResolution, m_MatchMode);
    m_UIThreadAreaRect = UIAdapterUtils::GetUIAreaRect(u, thresholdResolution, m_MatchMode);
    m_NotchTopRect = UIAdapterUtils::CalculateNotchTopRect(t, u);
    m_NotchBottomAreaRect = UIAdapterUtils::CalculateNotchBottomRect(t, u);
}

Engine::Rect UIAdapterModule::GetUISafeRect() const {
    const bool keepWidth = m_MatchMode == AdapterMatchMode::MATCH_WIDTH;
    return keepWidth == UIAdapterUtils::IsPortrait() ? m_UISafeAreaRect : m_UIThreadAreaRect;
}

float UIAdapterModule::GetThreadRate() const {
    if (m_MatchMode == AdapterMatchMode::MATCH_WIDTH) {
        return 1;
    }
    // With the height matched, a rectangle 900 wide against a design width of 750 gives 1.2.
    return GetUISafeRect().width / designResolution.x;
}

Engine::Vector2 UIAdapterModule::GetThreadOffset() const {
    const float k = GetThreadRate();
    // The negated test also stops NaN, before k is used as a divisor.
    if (!(k > 0)) {
        return {0, 0};
    }
    const float h = GetUISafeRect().height;
    // A height of 1000 at rate 1.25 gives (1000 - 800) * -0.5 / 1.25 = -80; at rate 1 there is no
    // shift.
    return {0, (h - h / k) * -0.5f / k};
}

float UIAdapterModule::GetUIAdapterScaleRate() const {
    if (m_MatchMode == AdapterMatchMode::MATCH_WIDTH) {
        return GetUISafeRect().height / designResolution.y;
    }
    return thresholdResolution.y / designResolution.y;
}

float UIAdapterModule::GetSafeAreaCameraSize(const Engine::Camera* camera, float halfOfHeight) const {
    if (camera == nullptr) {
        throw Engine::NullReferenceException("A camera is needed for its size.");
    }
    // The value is returned as given. The two methods below call this first, so the null check has
    // run before they read the camera's aspect.
    return halfOfHeight;
}

float UIAdapterModule::GetUIAreaCameraSize(const Engine::Camera* camera, float halfOfHeight) const {
    const float unchanged = GetSafeAreaCameraSize(camera, halfOfHeight);
    if (m_MatchMode == AdapterMatchMode::MATCH_WIDTH) {
        return unchanged;
    }
    const float aspect = camera->aspect();
    const float q = m_UIAreaRect.width / m_UISafeAreaRect.width;
    // The aspect cancels out, leaving halfOfHeight / q: a half-height of 5 with a design area 750
    // wide in a safe area 900 wide gives 6.
    return ((2 * halfOfHeight * aspect) / q) / aspect * 0.5f;
}

float UIAdapterModule::GetUIThreadAreaCameraSize(const Engine::Camera* camera, float halfOfHeight) const {
    const float unchanged = GetSafeAreaCameraSize(camera, halfOfHeight);
    if (m_MatchMode == AdapterMatchMode::MATCH_WIDTH) {
        return unchanged;
    }
    const float aspect = camera->aspect();
    const float q = m_UISafeAreaRect.width / m_UIThreadAreaRect.width;
    // Here q is the safe width over the threshold width, the other way up from the method above,
    // hence the multiplication.
    return ((2 * halfOfHeight * aspect) * q) / aspect * 0.5f;
}

void UIAdapterModule::DoCanvasAdapter(Engine::UI::CanvasScaler* canvasScaler) const {
    if (canvasScaler != nullptr) {
        // Done before the root is looked up, so the scaler gets its match even when there is no
        // root to inset. The value 1 follows the height and 0 the width.
        canvasScaler->SetMatchWidthOrHeight(m_MatchMode == AdapterMatchMode::MATCH_HEIGHT ? 1.0f : 0.0f);
    }
    Engine::Transform* root = UIRoot.Get();
    if (root == nullptr) {
        Engine::Console::LogError("Not found UIRoot !");
        return;
    }
    if (canvasScaler == nullptr) {
        Engine::Console::LogError("Not found CanvasScaler !");
        return;
    }
    // In pixels, as the safe-area fit of the UI module takes it.
    UIModule::ApplyScreenSafeRect(*root, *canvasScaler, m_ScreenSafeAreaRect);
}

} // namespace Corvane
