#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rapidjson {
struct ParseResult;
}

/// One value of a JsonDocument's tree with the key it sits under; read through Json.
struct JsonEntry;
class JsonKeySet;

/// One value of a parsed JSON tree, or an absent value (a member or item that is not there). A view
/// into its JsonDocument, valid while the document lives; copying it copies the view.
///
/// Scene files are read by these rules: a member is found by its key compared without regard to
/// ASCII letter case, the first match winning; looking anything up in an absent value gives an absent
/// value; a number read as an integer is truncated toward zero, and true reads as the number 1.
///
/// Lookups are inline: for a key written in the code its length, folded first bytes and bit are
/// worked out by the compiler; what is left is a test of the object's key bits and then one compare
/// of a word and a length per member.
class Json {
public:
    enum class Type : unsigned char { Absent, False, True, Null, Number, String, Array, Object };

    Json() = default;

    Type type() const;
    bool isAbsent() const { return _entry == nullptr; }
    explicit operator bool() const { return _entry != nullptr; }
    bool isObject() const { return type() == Type::Object; }
    bool isArray() const { return type() == Type::Array; }
    /// The key under which the value sits in its parent object; null at the root and in arrays.
    const char* key() const;

    /// The first member whose key matches without regard to letter case; absent when there is none
    /// or this is not an object.
    Json get(const char* key) const {
        if (!key) return Json();
        const size_t length = std::strlen(key);
        const uint64_t prefix = foldedPrefix(key, length);
        return find(key, length, prefix, keyBit(prefix, length));
    }
    Json operator[](const char* key) const { return get(key); }
    bool has(const char* key) const { return !get(key).isAbsent(); }
    /// For each key of the set, what get gives for it (found[i] for the set's key i), from one pass
    /// over the members, each key taking the first member that matches it: for readers that look
    /// many keys up in one object.
    void findEach(const JsonKeySet& keys, Json* found) const;

    /// The number of children of an array or object (0 for any other value).
    int size() const;
    /// The child at index (from 0; 0 or less gives the first) of an array or object, in file order;
    /// absent when there are not that many.
    Json itemAt(int index) const;

    /// The text of a string, null for any other value.
    const char* asString() const;
    /// A number's value (true reads as 1, every other value as 0).
    float asFloat() const;
    /// A number's value truncated toward zero and held inside the int range (true reads as 1,
    /// every other value as 0).
    int asInt() const;

    /// This value read as a member is by the getters below: def when it is absent.
    const char* asStringOr(const char* def) const { return *this ? asString() : def; }
    std::string asText() const {
        const char* text = asString();
        return text ? text : "";
    }
    float asFloatOr(float def) const { return *this ? asFloat() : def; }
    int asIntOr(int def) const { return *this ? asInt() : def; }
    bool asBoolOr(bool def) const { return *this ? type() == Type::True : def; }

    /// The member's text; def when the member is missing, null when it is not a string.
    const char* getString(const char* key, const char* def = nullptr) const {
        return get(key).asStringOr(def);
    }
    /// The member's text, or "" when it is missing or not a string.
    std::string getText(const char* key) const { return get(key).asText(); }
    /// The member's number (asFloat, asInt); def when the member is missing.
    float getFloat(const char* key, float def) const { return get(key).asFloatOr(def); }
    int getInt(const char* key, int def) const { return get(key).asIntOr(def); }
    /// True only for the literal true; false for any other present value; def when missing.
    bool getBool(const char* key, bool def) const { return get(key).asBoolOr(def); }

    /// The first 8 bytes of a key of length bytes (zero past its end) as one word, with ASCII
    /// capitals made small: what a lookup compares first. Shorter keys are read as two overlapping
    /// halves, or as their first, middle and last byte.
    static uint64_t foldedPrefix(const char* key, size_t length) {
        uint64_t bytes = 0;
        if (length >= 8) {
            std::memcpy(&bytes, key, sizeof bytes);
        } else if (length >= 4) {
            uint32_t low, high;
            std::memcpy(&low, key, sizeof low);
            std::memcpy(&high, key + length - 4, sizeof high);
            bytes = low | static_cast<uint64_t>(high) << (8 * (length - 4));
        } else if (length > 0) {
            const auto byteAt = [key](size_t i) {
                return static_cast<uint64_t>(static_cast<unsigned char>(key[i])) << (8 * i);
            };
            bytes = byteAt(0) | byteAt(length / 2) | byteAt(length - 1);
        }
        return lowerAsciiBytes(bytes);
    }

    /// One of 32 bits for a key, from its length and folded prefix: an object keeps the bits of its
    /// keys, so most lookups of a key it does not have end at once.
    static uint32_t keyBit(uint64_t prefix, size_t length) {
        return 1u << (((prefix ^ length) * 0x9E3779B97F4A7C15u) >> 59);
    }

private:
    friend class JsonDocument;
    explicit Json(const JsonEntry* entry) : _entry(entry) {}

    /// Every byte of the word with ASCII capitals made small, all eight at once.
    static uint64_t lowerAsciiBytes(uint64_t bytes) {
        constexpr uint64_t kOnes = 0x0101010101010101u;
        constexpr uint64_t kHighBits = 0x8080808080808080u;
        const uint64_t low = bytes & ~kHighBits;
        const uint64_t aboveZ = low + (0x7F - 'Z') * kOnes;  // high bit set where the low bits pass 'Z'
        const uint64_t fromA = low + (0x80 - 'A') * kOnes;   // high bit set where they reach 'A'
        const uint64_t capitals = (aboveZ ^ fromA) & ~bytes & kHighBits;
        return bytes | (capitals >> 2);
    }
    /// The member of this object whose key has this length and folded prefix and matches; none
    /// without a look at the members when the object's keys do not have the key's bit.
    Json find(const char* key, size_t length, uint64_t prefix, uint32_t bit) const;

    const JsonEntry* _entry = nullptr;
};

/// Keys looked up together by Json::findEach, each with its length and folded prefix worked out
/// once, and for each key bit the keys that have it.
class JsonKeySet {
public:
    static constexpr size_t kMaxKeys = 32;

    template <size_t N>
    explicit JsonKeySet(const char* const (&keys)[N]) {
        static_assert(N <= kMaxKeys, "at most kMaxKeys keys");
        init(keys, N);
    }
    size_t size() const { return _count; }

private:
    friend class Json;
    void init(const char* const* keys, size_t count);

    struct Key {
        const char* text;
        size_t length;
        uint64_t prefix;
    };

    Key _keys[kMaxKeys];
    size_t _count = 0;
    /// The bits of all the keys.
    uint32_t _bits = 0;
    /// For each bit the first key that has it, and after each key the next with the same bit (-1: none).
    int8_t _firstWithBit[32];
    int8_t _nextWithBit[kMaxKeys];
};

/// A parsed JSON text that owns its tree. Holds no state besides its own, so documents may be
/// parsed and read on any thread. The text is parsed in place in a copy the document keeps, and
/// every key carries its first bytes folded to lower case, so a lookup compares a word per member.
class JsonDocument {
public:
    /// Parses length bytes of text (a leading UTF-8 byte-order mark is skipped); null, with a log
    /// line naming source, when the text is empty or not valid JSON.
    static std::unique_ptr<JsonDocument> parse(const char* text, size_t length, const char* source);

    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    Json root() const;

private:
    JsonDocument();
    friend class JsonTreeBuilder;
    /// Parses a copy of the text in place into the tree; with a depth limit recursively, giving up at
    /// a deeper container, else iteratively.
    rapidjson::ParseResult parseText(const char* text, size_t length, int depthLimit);

    std::unique_ptr<char[]> _text;
    /// The children of every array and object, each container's in one run of a block.
    std::vector<std::unique_ptr<JsonEntry[]>> _blocks;
    const JsonEntry* _root = nullptr;
};
