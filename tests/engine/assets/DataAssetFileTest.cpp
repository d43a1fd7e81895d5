/*
 * Checks how JSON text becomes a data asset and how malformed text is reported. Tuning is
 * registered once for the whole suite, after which the tests pass text and a file label to
 * LoadText and get back either an object or an exception whose message starts with that label.
 */
#include "engine/assets/DataAssetFile.h"

#include "engine/base/Assembly.h"
#include "engine/scene/FieldTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class Tuning final : public Engine::ScriptableObject {
    ENGINE_OBJECT(Tuning)
public:
    int level = 1;
    std::vector<std::string> names;
};

} // namespace

ENGINE_DEFINE_TYPE(
    Tuning, Engine::Type::Class<Tuning>("Tests", "Tuning")
                .Base<Engine::ScriptableObject>()
                .Creates<Engine::ScriptableObject>()
                .Attribute(Engine::FieldTable::For<Tuning>().Add("level", &Tuning::level).Add("names", &Tuning::names)))

namespace {

class DataAssetFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static Engine::Assembly assembly("Tests");
        assembly.Add(Tuning::StaticType());
        Engine::DataAssetFile::Register(assembly);
    }
};

TEST_F(DataAssetFileTest, CreatesTheNamedTypeWithItsFields) {
    // The label also supplies the asset's name, with both extensions removed:
    // "Assets/Tuning.asset.json" gives "Tuning".
    const auto asset = Engine::DataAssetFile::LoadText(
        R"({ "type": "Tests.Tuning", "fields": { "level": 7, "names": ["a", "b"] } })", "Assets/Tuning.asset.json");
    auto* tuning = dynamic_cast<Tuning*>(asset.get());
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->level, 7);
    EXPECT_EQ(tuning->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tuning->Name(), "Tuning");

    // Without "fields" the object keeps its member initializers, so level stays 1.
    const auto defaults = Engine::DataAssetFile::LoadText(R"({ "type": "Tests.Tuning" })", "d.asset.json");
    EXPECT_EQ(dynamic_cast<Tuning*>(defaults.get())->level, 1);
}

TEST_F(DataAssetFileTest, MalformedFilesNameTheFileAndTheProblem) {
    struct Case {
        std::string text;
        const char* message;
    };
    // The first text has balanced brackets, so depth is what stops it, before the wrong type of
    // "level" is looked at. In the second, 1e400 is beyond the range of a double, so the parser
    // rejects it before any field is read.
    const Case cases[] = {
        {R"({ "type": "Tests.Tuning", "fields": { "level": )" + std::string(100000, '[') + std::string(100000, ']') +
             R"(, "names": [] } })",
         "f.json: the JSON nests deeper than 256 levels"},
        {R"({ "type": "Tests.Tuning", "fields": { "level": 1e400 } })",
         "f.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        {"[1]", "f.json: a data asset must be a JSON object"},
        {R"({ "fields": {} })", "f.json: \"type\" must name the asset's type"},
        {R"({ "type": "Tests.Missing" })", "f.json: unknown data asset type 'Tests.Missing'"},
        {R"({ "type": "Tests.Tuning", "fields": [] })", "f.json: \"fields\" must be a JSON object"},
        {R"({ "type": "Tests.Tuning", "fields": { "nope": 1 } })", "f.json: unknown field 'nope'"},
        {R"({ "type": "Tests.Tuning", "fields": { "level": "high" } })",
         "f.json: field 'level': expected an integer, got a string"},
    };
    for (const auto& c : cases) {
        try {
            Engine::DataAssetFile::LoadText(c.text, "f.json");
            // Reached only when LoadText returns without throwing. The cut to 80 characters keeps
            // the 200000 brackets of the first case out of the log.
            ADD_FAILURE() << c.text.substr(0, 80);
        } catch (const Engine::Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << c.text.substr(0, 80);
        }
    }
    EXPECT_THROW(Engine::DataAssetFile::LoadText("{", "f.json"), Engine::Exception);
    // A file that cannot be opened is an IOException, which callers can tell apart from malformed
    // content.
    EXPECT_THROW(Engine::DataAssetFile::Load("/nonexistent/x.asset.json"), Engine::IOException);
}

} // namespace
