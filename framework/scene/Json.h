#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <rapidjson/fwd.h>

/// One value of a parsed JSON tree, or an absent value (a member or item that is not there). A view
/// into its JsonDocument, valid while the document lives; copying it copies the view.
///
/// Scene files are read by these rules: a member is found by its key compared without regard to
/// ASCII letter case, the first match winning; looking anything up in an absent value gives an absent
/// value; a number read as an integer is truncated toward zero, and true reads as the number 1.
class Json {
public:
    enum class Type { Absent, False, True, Null, Number, String, Array, Object };

    Json() = default;

    Type type() const;
    bool isAbsent() const { return _value == nullptr; }
    explicit operator bool() const { return _value != nullptr; }
    bool isObject() const { return type() == Type::Object; }
    bool isArray() const { return type() == Type::Array; }
    /// The key under which the value sits in its parent object; null at the root and in arrays.
    const char* key() const { return _key; }

    /// The first member whose key matches without regard to letter case; absent when there is none
    /// or this is not an object.
    Json get(const char* key) const;
    Json operator[](const char* key) const { return get(key); }
    bool has(const char* key) const { return !get(key).isAbsent(); }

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

    /// The member's text; def when the member is missing, null when it is not a string.
    const char* getString(const char* key, const char* def = nullptr) const;
    /// The member's text, or "" when it is missing or not a string.
    std::string getText(const char* key) const;
    /// The member's number (asFloat, asInt); def when the member is missing.
    float getFloat(const char* key, float def) const;
    int getInt(const char* key, int def) const;
    /// True only for the literal true; false for any other present value; def when missing.
    bool getBool(const char* key, bool def) const;

private:
    friend class JsonDocument;
    Json(const rapidjson::Value* value, const char* key) : _value(value), _key(key) {}

    const rapidjson::Value* _value = nullptr;
    const char* _key = nullptr;
};

/// A parsed JSON text that owns its tree. Holds no state besides its own, so documents may be
/// parsed and read on any thread.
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

    std::unique_ptr<rapidjson::Document> _document;
};
