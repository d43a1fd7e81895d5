#pragma once

#include <string>

namespace Corvane {

// Marks a class of the game logic as a world: the location of its asset and of its lighting
// settings. Attached to a type record with Type::Builder::Attribute.
class GameWorldAttribute final {
public:
    explicit GameWorldAttribute(std::string location) : m_Location(std::move(location)) {}
    GameWorldAttribute(std::string location, std::string renderSettingLocation)
        : m_Location(std::move(location)), m_RenderSettingLocation(std::move(renderSettingLocation)) {}

    const std::string& Location() const noexcept { return m_Location; }
    const std::string& RenderSettingLocation() const noexcept { return m_RenderSettingLocation; }

private:
    std::string m_Location;
    std::string m_RenderSettingLocation;
};

} // namespace Corvane
