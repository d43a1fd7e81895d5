/*
 * Builds a data asset from JSON text: "type" is looked up in a map shared by the whole process,
 * that type creates the object, and the type's field tables take the entries of "fields". Register
 * must have listed the type's assembly before a load names it. Problems found on the way go to
 * reader.Fail, and the steps after such a call rely on it not returning.
 */
#include "engine/assets/DataAssetFile.h"

#include "engine/base/Assembly.h"
#include "engine/base/Exception.h"
#include "engine/io/File.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/FieldTable.h"

#include <algorithm>
#include <map>

namespace Engine {
namespace {

// Built on first use, so callers need no set-up order. The transparent std::less<> lets Find
// search by string_view without building a string.
std::map<std::string, const Type*, std::less<>>& Types() {
    static std::map<std::string, const Type*, std::less<>> types;
    return types;
}

// Data assets name no other objects and no other assets.
class AssetFieldReader final : public FieldReader {
public:
    using FieldReader::FieldReader;
    GameObject* FindObject(std::string_view) const override { return nullptr; }
    Object* FindAsset(std::string_view) const override { return nullptr; }
};

} // namespace

std::shared_ptr<ScriptableObject> DataAssetFile::Load(const std::filesystem::path& path) {
    return LoadText(File::ReadAllText(path.generic_string()), path.generic_string());
}

std::shared_ptr<ScriptableObject> DataAssetFile::LoadText(std::string_view text, const std::string& fileName) {
    const Json json = JsonReader::Parse(text, fileName);
    const AssetFieldReader reader(fileName);
    if (!json.is_object()) {
        reader.Fail("a data asset must be a JSON object");
    }
    const auto typeName = json.find("type");
    // The string test guards get_ref below, which needs a value that is a string.
    if (typeName == json.end() || !typeName->is_string()) {
        reader.Fail("\"type\" must name the asset's type");
    }
    const Type* type = Find(typeName->get_ref<const std::string&>());
    if (type == nullptr) {
        reader.Fail("unknown data asset type '" + typeName->get<std::string>() + "'");
    }
    std::shared_ptr<ScriptableObject> asset = type->CreateAs<ScriptableObject>();
    if (!asset) {
        reader.Fail("the type '" + type->FullName() + "' could not be created");
    }
    // Two stems drop two endings: "Configs/Update.asset.json" gives "Update.asset", then "Update".
    // With a single ending the second stem changes nothing.
    asset->SetName(std::filesystem::path(fileName).stem().stem().string());
    // "fields" may be left out; the asset then keeps the values it was created with.
    if (const auto fields = json.find("fields"); fields != json.end()) {
        if (!fields->is_object()) {
            reader.Fail("\"fields\" must be a JSON object");
        }
        const std::vector<const FieldTable*> tables = FieldTable::Of(*type);
        for (const auto& item : fields->items()) {
            const std::string& name = item.key();
            const Json& value = item.value();
            // Stops at the first table that accepts the name, so the order of the tables decides
            // when two share one. A table whose Cast gives null is passed over.
            const bool known = std::any_of(tables.begin(), tables.end(), [&](const FieldTable* table) {
                void* target = table->Cast(*asset);
                return target != nullptr && table->ReadField(target, name, value, reader);
            });
            // An unknown name fails the whole load, so a misspelled field is not silently ignored;
            // the partly filled asset is dropped.
            if (!known) {
                reader.Fail("unknown field '" + name + "'");
            }
        }
    }
    return asset;
}

void DataAssetFile::Register(const Assembly& assembly) {
    for (const Type* type : assembly.GetTypes()) {
        if (type->CanCreateAs<ScriptableObject>()) {
            // emplace keeps the entry already there, so listing an assembly twice changes nothing.
            // The map stores bare pointers, so the types must live as long as it does.
            Types().emplace(type->FullName(), type);
        }
    }
}

const Type* DataAssetFile::Find(std::string_view fullName) {
    const auto it = Types().find(fullName);
    return it == Types().end() ? nullptr : it->second;
}

} // namespace Engine
