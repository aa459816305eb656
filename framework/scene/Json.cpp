#include "framework/scene/Json.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"

namespace {

unsigned char lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool keyMatches(const rapidjson::Value& name, const char* key, size_t keyLength) {
    if (name.GetStringLength() != keyLength) return false;
    const char* text = name.GetString();
    // Keys mostly match as written: letters are folded only where the bytes differ.
    for (size_t i = 0; i < keyLength; ++i) {
        const unsigned char a = static_cast<unsigned char>(text[i]);
        const unsigned char b = static_cast<unsigned char>(key[i]);
        if (a != b && lowerAscii(a) != lowerAscii(b)) return false;
    }
    return true;
}

}  // namespace

Json::Type Json::type() const {
    if (!_value) return Type::Absent;
    switch (_value->GetType()) {
        case rapidjson::kFalseType:
            return Type::False;
        case rapidjson::kTrueType:
            return Type::True;
        case rapidjson::kNullType:
            return Type::Null;
        case rapidjson::kNumberType:
            return Type::Number;
        case rapidjson::kStringType:
            return Type::String;
        case rapidjson::kArrayType:
            return Type::Array;
        case rapidjson::kObjectType:
            return Type::Object;
    }
    return Type::Null;
}

Json Json::get(const char* key) const {
    if (!_value || !_value->IsObject() || !key) return Json();
    const size_t keyLength = std::strlen(key);
    for (auto it = _value->MemberBegin(); it != _value->MemberEnd(); ++it)
        if (keyMatches(it->name, key, keyLength)) return Json(&it->value, it->name.GetString());
    return Json();
}

int Json::size() const {
    if (!_value) return 0;
    if (_value->IsArray()) return static_cast<int>(_value->Size());
    if (_value->IsObject()) return static_cast<int>(_value->MemberCount());
    return 0;
}

Json Json::itemAt(int index) const {
    if (index < 0) index = 0;
    if (index >= size()) return Json();
    if (_value->IsArray()) return Json(&(*_value)[static_cast<rapidjson::SizeType>(index)], nullptr);
    auto member = _value->MemberBegin() + index;
    return Json(&member->value, member->name.GetString());
}

const char* Json::asString() const {
    return _value && _value->IsString() ? _value->GetString() : nullptr;
}

float Json::asFloat() const {
    if (!_value) return 0;
    if (_value->IsTrue()) return 1;
    return _value->IsNumber() ? static_cast<float>(_value->GetDouble()) : 0;
}

int Json::asInt() const {
    if (!_value) return 0;
    if (_value->IsTrue()) return 1;
    if (_value->IsInt()) return _value->GetInt();
    if (!_value->IsNumber()) return 0;
    const double value = std::trunc(_value->GetDouble());
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

const char* Json::getString(const char* key, const char* def) const {
    const Json member = get(key);
    return member ? member.asString() : def;
}

std::string Json::getText(const char* key) const {
    const char* text = get(key).asString();
    return text ? text : "";
}

float Json::getFloat(const char* key, float def) const {
    const Json member = get(key);
    return member ? member.asFloat() : def;
}

int Json::getInt(const char* key, int def) const {
    const Json member = get(key);
    return member ? member.asInt() : def;
}

bool Json::getBool(const char* key, bool def) const {
    const Json member = get(key);
    return member ? member.type() == Type::True : def;
}

JsonDocument::JsonDocument() : _document(std::make_unique<rapidjson::Document>()) {}

JsonDocument::~JsonDocument() = default;

std::unique_ptr<JsonDocument> JsonDocument::parse(const char* text, size_t length, const char* source) {
    if (!source) source = "";
    if (!text) length = 0;
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    std::unique_ptr<JsonDocument> document(new JsonDocument());
    // Iterative parsing: no nesting depth of the text can exhaust the stack.
    document->_document->Parse<rapidjson::kParseIterativeFlag>(length ? text : "", length);
    if (document->_document->HasParseError()) {
        engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s (%s at byte %zu)", "parse json",
                         source, rapidjson::GetParseError_En(document->_document->GetParseError()),
                         document->_document->GetErrorOffset());
        return nullptr;
    }
    return document;
}

Json JsonDocument::root() const {
    return Json(_document.get(), nullptr);
}
