/*
 * Builds a tree of mixer groups, from code or from a JSON file, and sums their buses block by
 * block. The tree is kept as a flat list in pre-order, Master first and each group ahead of its
 * descendants; AddGroup maintains that order and FinishBlock depends on it. In each block
 * BeginBlock clears the buses, the sources render into them, and FinishBlock takes them through
 * the faders up to Master. Groups are found by paths such as "Master/Music", and an exposed
 * parameter binds a name to one group's level.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace Engine {

ENGINE_DEFINE_TYPE(AudioMixer, Type::Class<AudioMixer>("Engine", "AudioMixer").Base<Object>())

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kMasterName = "Master";

// '/' separates the parts of a path, so a name holding one would read as a deeper group.
void RequireName(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos) {
        throw ArgumentException("A mixer group's name must not be empty nor hold '/': '" + name + "'.");
    }
}

// Reads one group of the file and its children, depth first, so the groups land in pre-order.
class MixerFileReader {
public:
    // Both arguments are kept as references and must outlive the reader, as they do in LoadText.
    MixerFileReader(AudioMixer& mixer, const std::string& shownAs) : m_Mixer(mixer), m_ShownAs(shownAs) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw Exception("The mixer file '" + m_ShownAs + "': " + problem + ".");
    }

    // Fills in a group that already exists, then adds each child and recurses into it. The mixer
    // holds its groups by pointer, so the reference to group stays valid while the list grows
    // during the recursion.
    void ReadGroup(const Json& json, AudioMixerGroup& group) const {
        if (!json.is_object()) {
            Fail("the group '" + group.Path() + "' must be a JSON object");
        }
        // A misspelt member fails the load rather than being silently ignored.
        for (const auto& [key, value] : json.items()) {
            if (key != "name" && key != "volume" && key != "children") {
                Fail("the group '" + group.Path() + "' has an unknown member '" + key + "'");
            }
        }
        // Without this member the group keeps the level it was constructed with.
        if (const auto volume = json.find("volume"); volume != json.end()) {
            if (!volume->is_number() || !std::isfinite(volume->get<double>())) {
                Fail("the volume of '" + group.Path() + "' must be a finite number of decibels");
            }
            // Clamped as a double: a float cannot hold every finite number the file may give.
            group.SetDecibels(static_cast<float>(std::clamp(volume->get<double>(),
                                                            static_cast<double>(AudioMixerGroup::kSilentDecibels),
                                                            static_cast<double>(AudioMixerGroup::kLoudestDecibels))));
        }
        const auto children = json.find("children");
        if (children == json.end()) {
            return;
        }
        if (!children->is_array()) {
            Fail("the children of '" + group.Path() + "' must be an array");
        }
        // Two siblings of one name would share a path, and FindGroup would reach only the first of
        // them.
        std::vector<std::string> seen;
        for (const Json& child : *children) {
            const std::string name = NameOf(child, group.Path());
            if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
                Fail("the group '" + group.Path() + "' has two children named '" + name + "'");
            }
            seen.push_back(name);
            ReadGroup(child, m_Mixer.AddGroup(group.Path(), name));
        }
    }

    // Applies the same rule as RequireName, but before AddGroup is called, so that the error names
    // the file. A value that is no object fails in the same way as an object without a name.
    std::string NameOf(const Json& json, const std::string& parentPath) const {
        const auto name = json.is_object() ? json.find("name") : json.end();
        if (name == json.end() || !name->is_string()) {
            Fail("a child of '" + parentPath + "' has no name");
        }
        const std::string& text = name->get_ref<const std::string&>();
        if (text.empty() || text.find('/') != std::string::npos) {
            Fail("the group name '" + text + "' under '" + parentPath + "' is empty or holds '/'");
        }
        return text;
    }

    void ReadParameters(const Json& json) const {
        if (!json.is_object()) {
            Fail("\"parameters\" must map names to group paths");
        }
        for (const auto& [name, path] : json.items()) {
            if (!path.is_string()) {
                Fail("the parameter '" + name + "' must name a group by its path");
            }
            // The matches include descendants, but pre-order puts the named group ahead of them,
            // so looking at the first one settles whether the path itself exists.
            const std::vector<AudioMixerGroup*> matches =
                m_Mixer.FindMatchingGroups(path.get_ref<const std::string&>());
            if (matches.empty() || matches.front()->Path() != path.get_ref<const std::string&>()) {
                Fail("the parameter '" + name + "' names no group '" + path.get<std::string>() + "'");
            }
            m_Mixer.ExposeParameter(name, path.get_ref<const std::string&>());
        }
    }

private:
    AudioMixer& m_Mixer;
    const std::string& m_ShownAs;
};

} // namespace

// Master is the one group without a parent, since AddGroup demands an existing one. FinishBlock
// uses that null parent to tell where the mix leaves the tree.
AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    m_Groups.push_back(std::make_unique<AudioMixerGroup>(kMasterName, kMasterName, *this, nullptr));
}

AudioMixer::~AudioMixer() = default;

// Throws at the first problem; the half-built mixer is then released with its shared pointer and
// no caller sees it.
std::shared_ptr<AudioMixer> AudioMixer::LoadText(std::string_view text, std::string name, const std::string& shownAs) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    const MixerFileReader reader(*mixer, shownAs);
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        // Malformed text and numbers beyond a double alike.
        reader.Fail(std::string("not valid JSON: ") + error.what());
    }
    if (!json.is_object()) {
        reader.Fail("a mixer must be a JSON object");
    }
    const auto groups = json.find("groups");
    if (groups == json.end()) {
        reader.Fail("\"groups\" must hold the \"Master\" group");
    }
    if (reader.NameOf(*groups, "the mixer") != kMasterName) {
        reader.Fail("the top group must be named \"Master\"");
    }
    // The constructor has already made Master, so the file's top group is read into it instead of
    // being added.
    reader.ReadGroup(*groups, mixer->Master());
    // Parameters name groups by path, so they are read once the whole tree stands, whatever the
    // order in the file.
    if (const auto parameters = json.find("parameters"); parameters != json.end()) {
        reader.ReadParameters(*parameters);
    }
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string_view parentPath, std::string name) {
    RequireName(name);
    AudioMixerGroup* parent = FindGroup(parentPath);
    if (parent == nullptr) {
        throw ArgumentException("The mixer has no group '" + std::string(parentPath) + "'.");
    }
    // After the parent's last descendant, so the list stays in pre-order.
    const auto parentAt =
        std::find_if(m_Groups.begin(), m_Groups.end(), [&](const auto& g) { return g.get() == parent; });
    // Given Master, Master/Music, Master/Music/Drums and Master/Effects, a new Master/Music/Bass
    // goes in just before Master/Effects. The slash at the end of below keeps Master/Music2 from
    // passing for a descendant of Master/Music.
    auto insertAt = std::next(parentAt);
    const std::string below = parent->Path() + "/";
    while (insertAt != m_Groups.end() && (*insertAt)->Path().starts_with(below)) {
        ++insertAt;
    }
    // Must be built before name is moved into the group on the next line.
    std::string path = below + name;
    auto group = std::make_unique<AudioMixerGroup>(std::move(name), std::move(path), *this, parent);
    return **m_Groups.insert(insertAt, std::move(group));
}

// Exposing a name a second time rebinds it to the new group. Several names may lead to the same
// group.
void AudioMixer::ExposeParameter(std::string name, std::string_view groupPath) {
    AudioMixerGroup* group = FindGroup(groupPath);
    if (group == nullptr) {
        throw ArgumentException("The mixer has no group '" + std::string(groupPath) + "'.");
    }
    m_Parameters[std::move(name)] = group;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view path) const {
    const auto found =
        std::find_if(m_Groups.begin(), m_Groups.end(), [path](const auto& group) { return group->Path() == path; });
    return found == m_Groups.end() ? nullptr : found->get();
}

// Returns the named group and everything below it, in pre-order: "Master/Music" finds Master/Music
// and Master/Music/Drums but not Master/Music2, whose next character is no slash. The size test
// keeps that character's index inside the string. No match gives an empty list.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view path) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : m_Groups) {
        const std::string& own = group->Path();
        if (own == path || (own.size() > path.size() && own.starts_with(path) && own[path.size()] == '/')) {
            found.push_back(group.get());
        }
    }
    return found;
}

// Returns false for an unknown name or a NaN and leaves the group's level as it was.
bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const auto parameter = m_Parameters.find(name);
    if (parameter == m_Parameters.end() || std::isnan(decibels)) {
        return false;
    }
    parameter->second->SetDecibels(decibels);
    return true;
}

// On false, decibels keeps the value the caller gave it.
bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const auto parameter = m_Parameters.find(name);
    if (parameter == m_Parameters.end()) {
        return false;
    }
    decibels = parameter->second->Decibels();
    return true;
}

// Sets the length as well as the content, so blocks may differ in size from one call to the next
// and start from silence.
void AudioMixer::BeginBlock(std::size_t samples) {
    for (const auto& group : m_Groups) {
        group->m_Bus.assign(samples, 0.0f);
    }
}

// Walks the list backwards, so each group is scaled only after its children have been added to it.
// A sample of 0.8 in a group with gain 0.5 reaches Master as 0.4 and, with Master's gain also 0.5,
// adds 0.2 to out. The buses are scaled in place, so a second call without BeginBlock would apply
// the gains twice.
void AudioMixer::FinishBlock(std::span<float> out) {
    for (auto it = m_Groups.rbegin(); it != m_Groups.rend(); ++it) {
        AudioMixerGroup& group = **it;
        const float gain = group.Gain();
        for (float& sample : group.m_Bus) {
            sample *= gain;
        }
        // Measured after the fader and with the children included, so the meter shows what the
        // group passes on.
        group.m_Meter = AudioMeter::Of(group.m_Bus);
        std::span<float> into = group.m_Parent != nullptr ? std::span<float>(group.m_Parent->m_Bus) : out;
        // The shorter length bounds the sum, so a bus and an out of different sizes cannot run
        // past either end.
        const std::size_t count = std::min(into.size(), group.m_Bus.size());
        for (std::size_t i = 0; i < count; ++i) {
            into[i] += group.m_Bus[i];
        }
    }
}

} // namespace Engine
