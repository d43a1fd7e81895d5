/*
 * Turns body models into protocol-buffer bytes and back by walking the field numbers and member
 * pointers in the tuple from ProtoFields(). Writing goes from WriteModel through WriteField, which
 * decides whether a value is left out, to the tag and value; a nested model starts again at
 * WriteModel with a writer of its own. Reading is driven by the bytes: ReadModel takes a tag,
 * finds the member with that number and hands it to ReadField. A member's C++ type picks its wire
 * type, so changing the type can break exchange with peers that use the old one.
 */
#pragma once

#include "corvane/utils/network/socket/ProtoReader.h"
#include "corvane/utils/network/socket/ProtoWriter.h"
#include "engine/io/Utf8.h"

#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace Corvane::Utils::Network {

// One field of a body model: its field number and the member that holds it.
template <class Model, class Value>
struct ProtoField {
    int number;
    Value Model::*member;
};

template <class Model, class Value>
ProtoField(int, Value Model::*) -> ProtoField<Model, Value>;

// A body model lists its fields in a static ProtoFields() that answers a tuple of ProtoField:
//   static auto ProtoFields() { return std::tuple{ProtoField{1, &LoginReq::account}}; }
template <class T>
concept ProtoModel = requires {
    T::ProtoFields();
};

// The body codec: models to bytes and back in the protocol-buffer wire format. Integers, booleans
// and enumerations are varints (a negative int takes ten bytes), float and double are fixed 32 and
// 64 bits, std::string is UTF-8 text, std::vector<std::uint8_t> raw bytes, a model a nested message,
// and any other std::vector a repeated field (numbers packed). Zero values and empty texts, byte
// runs, lists and nested models are left out (reading gives them back as defaults); list elements
// are always written. Fields a model does not know are passed over.
class ProtoBufUtil {
public:
    // Fields come out in ProtoFields() order, not sorted by number. A model holding only defaults
    // gives no bytes at all.
    template <ProtoModel T>
    static std::vector<std::uint8_t> Serialize(const T& model) {
        ProtoWriter writer;
        WriteModel(writer, model);
        return writer.TakeBytes();
    }

    // Malformed bytes raise Engine::FormatException.
    template <ProtoModel T>
    static T DeSerialize(std::span<const std::uint8_t> msg) {
        // Value initialisation matters here: fields absent from the bytes keep what this line
        // gives them.
        T model{};
        ProtoReader reader(msg);
        ReadModel(reader, model);
        return model;
    }

private:
    template <class V>
    static constexpr bool kIsVarint = std::is_integral_v<V> || std::is_enum_v<V>;
    // A byte vector also satisfies IsList, so code that tells the two apart must test kIsBytes
    // first or exclude it.
    template <class V>
    static constexpr bool kIsBytes = std::is_same_v<V, std::vector<std::uint8_t>>;
    template <class V>
    struct IsList : std::false_type {};
    template <class E>
    struct IsList<std::vector<E>> : std::true_type {
        using Element = E;
    };

    template <class V>
    static constexpr ProtoWireType WireTypeOf() {
        if constexpr (kIsVarint<V>) {
            return ProtoWireType::Varint;
        } else if constexpr (std::is_same_v<V, float>) {
            return ProtoWireType::Fixed32;
        } else if constexpr (std::is_same_v<V, double>) {
            return ProtoWireType::Fixed64;
        } else {
            // Texts, byte runs, nested models and vectors of whatever element type end up here,
            // which is why kIsNumber is false for a list of numbers.
            return ProtoWireType::LengthDelimited;
        }
    }

    template <class V>
    static constexpr bool kIsNumber = WireTypeOf<V>() != ProtoWireType::LengthDelimited;

    template <class V>
    static std::uint64_t ToVarint(V value) {
        if constexpr (std::is_enum_v<V>) {
            return ToVarint(static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            return value ? 1 : 0;
        } else if constexpr (std::is_signed_v<V>) {
            // Sign extension to 64 bits: an int of -1 becomes 2^64 - 1, and FromVarint cuts that
            // back to -1.
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        } else {
            return value;
        }
    }

    template <class V>
    static V FromVarint(std::uint64_t raw) {
        if constexpr (std::is_enum_v<V>) {
            // A number that matches no enumerator is kept as it is, so code that switches on the
            // result must expect unnamed values.
            return static_cast<V>(FromVarint<std::underlying_type_t<V>>(raw));
        } else if constexpr (std::is_same_v<V, bool>) {
            return raw != 0;
        } else {
            // Keeps only the low bits that fit V: a raw 2^32 + 5 read into a 32-bit integer gives
            // 5, with no error.
            return static_cast<V>(raw);
        }
    }

    template <class V>
    static void WriteNumber(ProtoWriter& writer, V value) {
        if constexpr (kIsVarint<V>) {
            writer.WriteVarint(ToVarint(value));
        } else if constexpr (std::is_same_v<V, float>) {
            writer.WriteFixed32(std::bit_cast<std::uint32_t>(value));
        } else {
            writer.WriteFixed64(std::bit_cast<std::uint64_t>(value));
        }
    }

    template <class V>
    static V ReadNumber(ProtoReader& reader) {
        if constexpr (kIsVarint<V>) {
            return FromVarint<V>(reader.ReadVarint());
        } else if constexpr (std::is_same_v<V, float>) {
            return std::bit_cast<float>(reader.ReadFixed32());
        } else {
            return std::bit_cast<double>(reader.ReadFixed64());
        }
    }

    // One value with its tag, whatever it holds (list elements are written even when empty).
    template <class V>
    static void WriteSingle(ProtoWriter& writer, int number, const V& value) {
        writer.WriteTag(number, WireTypeOf<V>());
        if constexpr (kIsNumber<V>) {
            WriteNumber(writer, value);
        } else if constexpr (std::is_same_v<V, std::string>) {
            writer.WriteLengthDelimited(std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
        } else if constexpr (kIsBytes<V>) {
            writer.WriteLengthDelimited(value);
        } else {
            static_assert(ProtoModel<V>, "no wire form for this field type");
            // The length stands before the content on the wire, so the nested model is written to
            // its own buffer first.
            ProtoWriter nested;
            WriteModel(nested, value);
            writer.WriteLengthDelimited(nested.TakeBytes());
        }
    }

    // Applies the rule for leaving out defaults, then writes. WriteSingle has no such rule, so
    // calling it directly for a plain member would put zeros and empty texts on the wire.
    template <class V>
    static void WriteField(ProtoWriter& writer, int number, const V& value) {
        if constexpr (kIsNumber<V>) {
            if (value != V{}) {
                WriteSingle(writer, number, value);
            }
        } else if constexpr (std::is_same_v<V, std::string> || kIsBytes<V>) {
            if (!value.empty()) {
                WriteSingle(writer, number, value);
            }
        } else if constexpr (IsList<V>::value) {
            using E = typename IsList<V>::Element;
            if (value.empty()) {
                return;
            }
            // Numbers share one tag and one length: field 4 holding the ints 1 and 300 becomes 22
            // 03 01 AC 02. Zeros inside the list are written too, since dropping them would shift
            // the elements after them.
            if constexpr (kIsNumber<E>) {
                ProtoWriter packed;
                for (const E& element : value) {
                    WriteNumber(packed, element);
                }
                writer.WriteTag(number, ProtoWireType::LengthDelimited);
                writer.WriteLengthDelimited(packed.TakeBytes());
            } else {
                // Each element gets its own tag, empty ones included, so a list of "" and "a" is
                // read back with two elements.
                for (const E& element : value) {
                    WriteSingle(writer, number, element);
                }
            }
        } else {
            static_assert(ProtoModel<V>, "no wire form for this field type");
            ProtoWriter nested;
            WriteModel(nested, value);
            // Emptiness is only known after writing: a nested model whose own fields are all
            // defaults yields no bytes, and then the tag is left out as well.
            const auto bytes = nested.TakeBytes();
            if (!bytes.empty()) {
                writer.WriteTag(number, ProtoWireType::LengthDelimited);
                writer.WriteLengthDelimited(bytes);
            }
        }
    }

    template <class V>
    static void ReadSingle(ProtoReader& reader, V& value) {
        if constexpr (kIsNumber<V>) {
            value = ReadNumber<V>(reader);
        } else if constexpr (std::is_same_v<V, std::string>) {
            const auto bytes = reader.ReadLengthDelimited();
            value = Engine::Utf8::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        } else if constexpr (kIsBytes<V>) {
            const auto bytes = reader.ReadLengthDelimited();
            // The reader hands out a view of the message, so the bytes are copied into the model.
            // Assigning also means that the last occurrence of a repeated tag wins.
            value.assign(bytes.begin(), bytes.end());
        } else {
            static_assert(ProtoModel<V>, "no wire form for this field type");
            // Taking the length-delimited run moves the outer reader past the whole nested
            // message, while Nested carries the depth count on. A second occurrence of the same
            // field is read into the same value, so it overwrites only the members it contains and
            // appends to lists.
            ProtoReader nested = reader.Nested(reader.ReadLengthDelimited());
            ReadModel(nested, value);
        }
    }

    template <class V>
    static void ReadField(ProtoReader& reader, ProtoWireType wireType, V& value) {
        // Has to consume exactly the value that follows the tag, by reading or by skipping it;
        // otherwise ReadModel would take the next tag from the middle of a value.
        if constexpr (IsList<V>::value && !kIsBytes<V>) {
            using E = typename IsList<V>::Element;
            if constexpr (kIsNumber<E>) {
                // Number lists are accepted in both forms, packed here and one element per tag
                // below. Both append, so a list split over several runs is joined in order.
                if (wireType == ProtoWireType::LengthDelimited) {
                    // This reader sees only the packed run, so an element cut off at its end
                    // raises an error instead of borrowing bytes from the next field.
                    ProtoReader packed(reader.ReadLengthDelimited());
                    while (!packed.AtEnd()) {
                        value.push_back(ReadNumber<E>(packed));
                    }
                    return;
                }
            }
            // Compared with the element's wire type, because outside the packed form each tag
            // carries a single element.
            if (wireType != WireTypeOf<E>()) {
                reader.Skip(wireType);
                return;
            }
            if constexpr (kIsNumber<E>) {
                value.push_back(ReadNumber<E>(reader));
            } else {
                ReadSingle(reader, value.emplace_back());
            }
        } else if (wireType == WireTypeOf<V>()) {
            ReadSingle(reader, value);
        } else {
            // A field whose wire type disagrees with the model is treated as unknown.
            reader.Skip(wireType);
        }
    }

    template <class T>
    static void WriteModel(ProtoWriter& writer, const T& model) {
        std::apply([&](const auto&... field) { (WriteField(writer, field.number, model.*field.member), ...); },
                   T::ProtoFields());
    }

    template <class T>
    static void ReadModel(ProtoReader& reader, T& model) {
        // The fold stops at the first field whose number matches; the comma expression turns the
        // finished read into true. Numbers must therefore be unique within a model, as a second
        // field with the same number would never be read. An empty tuple folds to false, so a
        // model without fields skips everything it is sent.
        const auto fields = T::ProtoFields();
        while (!reader.AtEnd()) {
            const ProtoTag tag = reader.ReadTag();
            const bool known = std::apply(
                [&](const auto&... field) {
                    return ((field.number == tag.fieldNumber &&
                             (ReadField(reader, tag.wireType, model.*field.member), true)) ||
                            ...);
                },
                fields);
            if (!known) {
                reader.Skip(tag.wireType);
            }
        }
    }
};

} // namespace Corvane::Utils::Network
