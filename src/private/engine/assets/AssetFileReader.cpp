/*
 * Picks a maker by the ending of a file's name; the content plays no part in the choice. Read
 * refuses unknown endings, loads the bytes, then switches on the kind, and the makers that parse
 * turn a failure into an error text without an asset. One table of endings serves the choice of
 * kind, the public list and the cutting of asset names, so the three stay in step.
 */
#include "engine/assets/AssetFileReader.h"

#include "engine/assets/DataAssetFile.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/io/File.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"

#include <optional>

namespace Engine {
namespace {

enum class FileKind { Template, Data, Mixer, Text, Picture, Sound };

struct Ending {
    std::string text;
    FileKind kind;
};

// EndingOf takes the first match, so a longer ending must stand before a shorter one that it ends
// with. With .json first, hero.prefab.json would load as plain text instead of a template.
const std::vector<Ending>& KnownEndings() {
    static const std::vector<Ending> endings = {
        {".prefab.json", FileKind::Template},
        {".asset.json", FileKind::Data},
        {".mixer.json", FileKind::Mixer},
        {".bytes", FileKind::Text},
        {".txt", FileKind::Text},
        {".json", FileKind::Text},
        {".png", FileKind::Picture},
        {".jpg", FileKind::Picture},
        {".jpeg", FileKind::Picture},
        {".wav", FileKind::Sound},
        {".ogg", FileKind::Sound},
        {".flac", FileKind::Sound},
    };
    return endings;
}

const Ending* EndingOf(std::string_view fileName) {
    for (const Ending& ending : KnownEndings()) {
        // The name must be longer than the ending, so that something is left to name the asset: a
        // file called just .png has no kind. The comparison is case-sensitive, so A.PNG has none
        // either.
        if (fileName.size() > ending.text.size() && fileName.ends_with(ending.text)) {
            return &ending;
        }
    }
    return nullptr;
}

// A malformed file or an unknown component type fails this load only, with the file's own account.
ProvidedAsset MakeTemplate(std::string_view shownAs, const std::string& bytes) {
    // Only engine exceptions become an error text, here and in the makers below; others, such as
    // std::bad_alloc, pass on to the caller.
    try {
        return {std::shared_ptr<GameObject>(SceneFile::LoadTemplateText(bytes, std::string(shownAs))), {}};
    } catch (const Exception& error) {
        return {nullptr, error.Message()};
    }
}

ProvidedAsset MakeData(std::string_view shownAs, const std::string& bytes) {
    try {
        return {DataAssetFile::LoadText(bytes, std::string(shownAs)), {}};
    } catch (const Exception& error) {
        return {nullptr, error.Message()};
    }
}

ProvidedAsset MakeMixer(std::string name, std::string_view shownAs, const std::string& bytes) {
    try {
        return {AudioMixer::LoadText(bytes, std::move(name), std::string(shownAs)), {}};
    } catch (const Exception& error) {
        return {nullptr, error.Message()};
    }
}

// An unreadable or cut-short sound fails its load rather than playing as silence.
ProvidedAsset MakeSound(std::string name, std::string_view shownAs, const std::string& bytes) {
    try {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        return {AudioClipDecoder::Decode({data, bytes.size()}, std::move(name), std::string(shownAs)), {}};
    } catch (const Exception& error) {
        return {nullptr, error.Message()};
    }
}

ProvidedAsset MakePicture(std::string name, std::string bytes, const Type& type) {
    auto texture = std::make_shared<Texture2D>(name, std::move(bytes));
    // Types are compared by address, so just a request for Sprite itself gets the texture wrapped
    // in a sprite. The name was copied into the texture above because the sprite needs it too.
    if (&type == &Sprite::StaticType()) {
        return {std::make_shared<Sprite>(std::move(name), std::move(texture)), {}};
    }
    return {std::move(texture), {}};
}

} // namespace

ProvidedAsset AssetFileReader::Read(const std::filesystem::path& file, std::string_view shownAs, const Type& type) {
    const std::string fileName = file.filename().string();
    const Ending* ending = EndingOf(fileName);
    // Checked before the read, so a file of unknown kind is not opened.
    if (ending == nullptr) {
        return {nullptr, "The file '" + std::string(shownAs) + "' holds no kind of asset the store knows."};
    }
    std::string bytes;
    if (const std::optional<std::string> reason = File::TryReadAllText(file.string(), bytes)) {
        return {nullptr, "The file '" + std::string(shownAs) + "' cannot be read: " + *reason + "."};
    }
    std::string name = AssetName(fileName);
    switch (ending->kind) {
    case FileKind::Template:
        return MakeTemplate(shownAs, bytes);
    case FileKind::Data:
        return MakeData(shownAs, bytes);
    case FileKind::Mixer:
        return MakeMixer(std::move(name), shownAs, bytes);
    case FileKind::Sound:
        return MakeSound(std::move(name), shownAs, bytes);
    case FileKind::Text:
        return {std::make_shared<TextAsset>(std::move(name), std::move(bytes)), {}};
    case FileKind::Picture:
        return MakePicture(std::move(name), std::move(bytes), type);
    }
    // The switch handles each FileKind; a new kind needs its own case, or it ends here with
    // neither asset nor error.
    return {};
}

const std::vector<std::string>& AssetFileReader::Endings() {
    static const std::vector<std::string> endings = [] {
        std::vector<std::string> texts;
        for (const Ending& ending : KnownEndings()) {
            texts.push_back(ending.text);
        }
        return texts;
    }();
    return endings;
}

std::string AssetFileReader::AssetName(std::string_view fileName) {
    const Ending* ending = EndingOf(fileName);
    // An unknown ending leaves the name whole; hero.prefab.json becomes hero, not hero.prefab,
    // because the longer ending matches first.
    return std::string(ending != nullptr ? fileName.substr(0, fileName.size() - ending->text.size()) : fileName);
}

} // namespace Engine
