#pragma once

#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A mixer asset: a tree of groups under "Master" and exposed parameters, each a name for one
// group's fader in decibels. Written as JSON (".mixer.json"):
//   { "groups": { "name": "Master", "volume": 0, "children": [ { "name": "0" }, ... ] },
//     "parameters": { "MusicVolume": "Master/0" } }
// Group names are not empty, hold no "/" and differ among siblings; "volume" is a finite number
// of decibels; every parameter names a group by its path. Anything else fails the load.
class AudioMixer final : public Object {
    ENGINE_OBJECT(AudioMixer)
public:
    // A mixer with a lone "Master" group.
    explicit AudioMixer(std::string name = "AudioMixer");
    ~AudioMixer() override;

    // Exception naming shownAs and the problem for a malformed file.
    static std::shared_ptr<AudioMixer> LoadText(std::string_view text, std::string name, const std::string& shownAs);

    // Building by hand (tests, tools). ArgumentException for an unknown parent path or a bad name.
    AudioMixerGroup& AddGroup(std::string_view parentPath, std::string name);
    void ExposeParameter(std::string name, std::string_view groupPath);

    AudioMixerGroup& Master() const noexcept { return *m_Groups.front(); }
    // The groups in pre-order, parents before their children.
    const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const noexcept { return m_Groups; }
    // The groups whose path is path or lies below it, in pre-order: the first is the group at path
    // itself when there is one.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view path) const;

    // False, and nothing changes, for a parameter the mixer does not expose or a NaN value.
    bool SetFloat(std::string_view name, float decibels);
    // False for a parameter the mixer does not expose; value is then left as it was.
    bool GetFloat(std::string_view name, float& decibels) const;

private:
    friend class AudioEngine;

    AudioMixerGroup* FindGroup(std::string_view path) const;
    // Mixing: clears every group's bus; then, children before parents, applies each fader, meters
    // the group and adds it into its parent, the master's output into out.
    void BeginBlock(std::size_t samples);
    void FinishBlock(std::span<float> out);

    std::vector<std::unique_ptr<AudioMixerGroup>> m_Groups;
    std::map<std::string, AudioMixerGroup*, std::less<>> m_Parameters;
};

} // namespace Engine
