#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Named text fields for a request body, in the order added. Written as JSON it is an object of the
// fields' names and values; a name added twice keeps its last value there.
class WebForm {
public:
    void AddField(std::string name, std::string value) { m_Fields.emplace_back(std::move(name), std::move(value)); }
    void AddField(std::string name, int value) { AddField(std::move(name), std::to_string(value)); }

    const std::vector<std::pair<std::string, std::string>>& Fields() const noexcept { return m_Fields; }

private:
    std::vector<std::pair<std::string, std::string>> m_Fields;
};

// The JSON library's hook for writing a form.
template <class BasicJson>
void to_json(BasicJson& json, const WebForm& form) {
    json = BasicJson::object();
    for (const auto& [name, value] : form.Fields()) {
        json[name] = value;
    }
}

} // namespace Engine
