#include "engine/io/JsonReader.h"

#include <optional>
#include <string>

namespace Engine {
namespace {

// Walks the text without building anything: the lexer and the event parser keep their own
// state on the heap, so even text nested far past the limit is read with a flat stack.
class DepthCheck final : public nlohmann::json_sax<Json> {
public:
    // The reason the text is refused, or none when a document may be built from it.
    const std::optional<std::string>& Refusal() const noexcept { return m_Refusal; }
    // Whether the text is refused for what it is rather than for how deep it nests.
    bool Malformed() const noexcept { return m_Malformed; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        m_Refusal = error.what();
        m_Malformed = true;
        return false;
    }

private:
    bool Enter() {
        if (++m_Depth > JsonReader::kMaxDepth) {
            m_Refusal = "the JSON nests deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
            return false;
        }
        return true;
    }

    bool Leave() {
        --m_Depth;
        return true;
    }

    int m_Depth = 0;
    std::optional<std::string> m_Refusal;
    bool m_Malformed = false;
};

std::string Described(std::string_view source, bool malformed, const std::string& problem) {
    if (source.empty()) {
        return problem;
    }
    return std::string(source) + (malformed ? ": not valid JSON: " : ": ") + problem;
}

} // namespace

Json JsonReader::Parse(std::string_view text, std::string_view source) {
    DepthCheck check;
    Json::sax_parse(text, &check);
    if (check.Refusal()) {
        throw JsonException(Described(source, check.Malformed(), *check.Refusal()));
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // The check read the same text; only a reader that disagrees with itself gets here.
        throw JsonException(Described(source, true, error.what()));
    }
}

} // namespace Engine
