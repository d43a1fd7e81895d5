#pragma once

#include "engine/base/NullableString.h"

#include <memory>
#include <string_view>

namespace Corvane {

// The framework's version, and the game's versions as an installed helper tells them.
class Version {
public:
    class IVersionHelper {
    public:
        virtual ~IVersionHelper() = default;
        virtual Engine::NullableString GameVersion() const = 0;
        virtual Engine::NullableString InternalGameVersion() const = 0;
    };

    static constexpr std::string_view GameFrameworkVersion() { return kGameFrameworkVersionString; }
    // The helper's answer unchanged, null included; "" while no helper is installed.
    static Engine::NullableString GameVersion();
    static Engine::NullableString InternalGameVersion();

    // Null removes the helper.
    static void SetVersionHelper(std::shared_ptr<IVersionHelper> versionHelper);

    static void ResetForTests();

private:
    static constexpr std::string_view kGameFrameworkVersionString = "2025.06.01";

    static std::shared_ptr<IVersionHelper>& VersionHelper();
};

} // namespace Corvane
