/*
 * Forwards questions about the game's version to the helper last installed through
 * SetVersionHelper, which sits in one static slot.
 */
#include "corvane/core/Version.h"

namespace Corvane {

std::shared_ptr<Version::IVersionHelper>& Version::VersionHelper() {
    static std::shared_ptr<IVersionHelper> m_SVersionHelper;
    return m_SVersionHelper;
}

Engine::NullableString Version::GameVersion() {
    // The local copy keeps the helper alive through the call, even if the slot is replaced or
    // emptied while it answers.
    const std::shared_ptr<IVersionHelper> helper = VersionHelper();
    return helper ? helper->GameVersion() : Engine::NullableString("");
}

Engine::NullableString Version::InternalGameVersion() {
    const std::shared_ptr<IVersionHelper> helper = VersionHelper();
    return helper ? helper->InternalGameVersion() : Engine::NullableString("");
}

void Version::SetVersionHelper(std::shared_ptr<IVersionHelper> versionHelper) {
    VersionHelper() = std::move(versionHelper);
}

void Version::ResetForTests() {
    VersionHelper().reset();
}

} // namespace Corvane
