#include "framework/scene/Json.h"

// The reader before the error texts: its internal stack header is then reached by the path the
// fuzzers' sanitizer suppressions name.
#include <rapidjson/reader.h>

#include <rapidjson/error/en.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "engine/platform/Log.h"

/// One value of the tree with the key it sits under (null at the root and in arrays). Numbers keep
/// what RapidJSON's document would answer: whether the value is an int and its int, and its double.
struct JsonEntry {
    /// The key's first 8 bytes folded to lower case, zero past the key's end (Json::foldedPrefix).
    uint64_t keyPrefix;
    const char* key;
    union {
        double number;
        const char* string;
        const JsonEntry* children;
    };
    uint32_t keyLength;
    /// A string's length; the number of children of an array or object.
    uint32_t size;
    union {
        int intValue;
        /// An object's: the keyBit of every member's key.
        uint32_t keyBits;
    };
    Json::Type type;
    bool isInt;
};

namespace {

unsigned char lowerAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

/// Whether the bytes match without regard to ASCII letter case.
bool foldedEqual(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y && lowerAscii(x) != lowerAscii(y)) return false;
    }
    return true;
}

/// The text as RapidJSON's memory stream reads it (a NUL past the end, and no step beyond it), written
/// over in place as strings are decoded: the parse reports the same errors at the same offsets. The
/// text ends in a NUL of its own at end, so a peek there reads the NUL the memory stream answers.
/// The parse takes a byte only after peeking at it and finding the byte it expects (never a NUL
/// at the end), so a take needs no end check; a second NUL after the first keeps even a stray
/// step in bounds.
class InPlaceStream {
public:
    using Ch = char;

    InPlaceStream(char* begin, char* end) : _src(begin), _end(end), _head(begin) {}

    Ch Peek() const { return *_src; }
    Ch Take() { return *_src++; }
    size_t Tell() const { return static_cast<size_t>(_src - _head); }

    Ch* PutBegin() { return _dst = _src; }
    void Put(Ch c) { *_dst++ = c; }
    size_t PutEnd(Ch* begin) { return static_cast<size_t>(_dst - begin); }
    void Flush() {}

    /// Steps over the blanks the parse skips (space, tab, line feed, carriage return).
    void skipWhitespace() {
        const char* src = _src;
        while (*src == ' ' || *src == '\n' || *src == '\r' || *src == '\t') ++src;
        _src = const_cast<char*>(src);
    }

    /// Takes and puts the bytes of a string up to the first one that the parse's own loop must see:
    /// a quote, a backslash or a byte below 0x20 (the NULs of the text's end and inside it among
    /// them). Eight bytes at a time where eight are left before the end; the bytes and the stream's
    /// place come out as the loop's Take and Put one by one would leave them.
    void scanUnescaped() {
        char* src = _src;
        char* dst = _dst;
        for (; _end - src >= 8; src += 8, dst += 8) {
            uint64_t word;
            std::memcpy(&word, src, sizeof word);
            if (const uint64_t stops = stopBytes(word)) {
                const int count = __builtin_ctzll(stops) / 8;
                if (dst != src)
                    for (int i = 0; i < count; ++i) dst[i] = src[i];
                _src = src + count;
                _dst = dst + count;
                return;
            }
            // The output never runs ahead of the input, and the word is already read.
            if (dst != src) std::memcpy(dst, &word, sizeof word);
        }
        while (src != _end && !isStop(static_cast<unsigned char>(*src))) *dst++ = *src++;
        _src = src;
        _dst = dst;
    }

private:
    static bool isStop(unsigned char c) { return c == '"' || c == '\\' || c < 0x20; }

    /// The high bit of each byte of the word that is a stop byte, in its first such byte (the
    /// lowest) exactly; bits above that one may be set spuriously by borrows.
    static uint64_t stopBytes(uint64_t word) {
        constexpr uint64_t kOnes = 0x0101010101010101u;
        constexpr uint64_t kHighBits = 0x8080808080808080u;
        const auto zeroBytes = [](uint64_t w) { return (w - kOnes) & ~w & kHighBits; };
        const uint64_t below20 = (word - 0x20 * kOnes) & ~word & kHighBits;
        return below20 | zeroBytes(word ^ ('"' * kOnes)) | zeroBytes(word ^ ('\\' * kOnes));
    }

    char* _src;
    char* _end;
    char* _head;
    char* _dst = nullptr;
};

/// How deep containers may nest for the recursive parse: some hundred bytes of stack each.
constexpr int kRecursiveDepthLimit = 128;

}  // namespace

namespace rapidjson {
/// The parser may work on a copy of the stream (kept in registers) and hand its state back.
template <>
struct StreamTraits<InPlaceStream> {
    enum { copyOptimization = 1 };
};

template <>
inline void SkipWhitespace(InPlaceStream& stream) {
    stream.skipWhitespace();
}

/// The parse's loop over a string's bytes, without encoding checks (which are not asked for), starts
/// past the plain bytes.
template <>
template <>
inline void GenericReader<UTF8<>, UTF8<>, CrtAllocator>::ScanCopyUnescapedString(InPlaceStream& is,
                                                                                 InPlaceStream&) {
    is.scanUnescaped();
}
}  // namespace rapidjson

/// Receives the parse's events and lays the tree out: the values of an open container wait on a
/// stack until it ends, then move together into the document's blocks. With a depth limit it stops
/// the parse at a container nested deeper than that.
class JsonTreeBuilder {
public:
    JsonTreeBuilder(JsonDocument& document, int depthLimit) : _document(document), _depthLimit(depthLimit) {
        _stack.reserve(64);
    }

    bool Null() {
        value(Json::Type::Null);
        return true;
    }
    bool Bool(bool b) {
        value(b ? Json::Type::True : Json::Type::False);
        return true;
    }
    bool Int(int i) { return number(true, i, static_cast<double>(i)); }
    bool Uint(unsigned u) {
        return number(u <= static_cast<unsigned>(INT_MAX), static_cast<int>(u), static_cast<double>(u));
    }
    bool Int64(int64_t i) {
        return number(i >= INT_MIN && i <= INT_MAX, static_cast<int>(i), static_cast<double>(i));
    }
    bool Uint64(uint64_t u) {
        return number(u <= static_cast<uint64_t>(INT_MAX), static_cast<int>(u), static_cast<double>(u));
    }
    bool Double(double d) { return number(false, 0, d); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }  // not asked for
    bool String(const char* text, rapidjson::SizeType length, bool) {
        JsonEntry& entry = value(Json::Type::String);
        entry.size = length;
        entry.string = text;
        return true;
    }
    bool Key(const char* text, rapidjson::SizeType length, bool) {
        JsonEntry& entry = push();
        entry.keyPrefix = Json::foldedPrefix(text, length);
        entry.key = text;
        entry.keyLength = length;
        _keyWaiting = true;
        return true;
    }
    bool StartObject() { return start(Json::Type::Object); }
    bool EndObject(rapidjson::SizeType count) {
        uint32_t keyBits = 0;
        for (auto it = _stack.end() - static_cast<std::ptrdiff_t>(count); it != _stack.end(); ++it)
            keyBits |= Json::keyBit(it->keyPrefix, it->keyLength);
        _stack[_stack.size() - count - 1].keyBits = keyBits;
        return end(count);
    }
    bool StartArray() { return start(Json::Type::Array); }
    bool EndArray(rapidjson::SizeType count) { return end(count); }

    /// The root, once the parse succeeded.
    const JsonEntry* finish() {
        JsonEntry* root = place(1);
        *root = _stack.front();
        return root;
    }

private:
    /// A new entry, all zero: no key, no children, the number 0.
    JsonEntry& push() {
        _stack.emplace_back();
        return _stack.back();
    }
    /// The entry of the next value: the one its key made in an object, else a new one.
    JsonEntry& value(Json::Type type) {
        JsonEntry& entry = _keyWaiting ? _stack.back() : push();
        _keyWaiting = false;
        entry.type = type;
        return entry;
    }
    bool number(bool isInt, int intValue, double number) {
        JsonEntry& entry = value(Json::Type::Number);
        entry.isInt = isInt;
        entry.intValue = intValue;
        entry.number = number;
        return true;
    }
    bool start(Json::Type type) {
        if (_depthLimit > 0 && ++_depth > _depthLimit) return false;
        value(type);
        return true;
    }
    bool end(rapidjson::SizeType count) {
        --_depth;
        const size_t first = _stack.size() - count;
        JsonEntry& container = _stack[first - 1];
        container.size = count;
        if (count) {
            JsonEntry* children = place(count);
            std::copy(_stack.begin() + static_cast<std::ptrdiff_t>(first), _stack.end(), children);
            container.children = children;
            _stack.resize(first);
        }
        return true;
    }
    /// Room for count entries in a row in the document's blocks.
    JsonEntry* place(size_t count) {
        if (_blockUsed + count > _blockSize) {
            _blockSize = std::max<size_t>(count, kBlockEntries);
            _document._blocks.emplace_back(new JsonEntry[_blockSize]);
            _blockUsed = 0;
        }
        JsonEntry* at = _document._blocks.back().get() + _blockUsed;
        _blockUsed += count;
        return at;
    }

    static constexpr size_t kBlockEntries = 1024;

    JsonDocument& _document;
    const int _depthLimit;
    int _depth = 0;
    std::vector<JsonEntry> _stack;
    bool _keyWaiting = false;
    size_t _blockSize = 0;
    size_t _blockUsed = 0;
};

Json::Type Json::type() const {
    return _entry ? _entry->type : Type::Absent;
}

const char* Json::key() const {
    return _entry ? _entry->key : nullptr;
}

namespace {

/// Whether the member's key matches a key of this length and folded prefix.
bool keyMatches(const JsonEntry& member, const char* key, size_t length, uint64_t prefix) {
    return member.keyPrefix == prefix && member.keyLength == length &&
           (length <= 8 || foldedEqual(member.key + 8, key + 8, length - 8));
}

}  // namespace

Json Json::find(const char* key, size_t length, uint64_t prefix, uint32_t bit) const {
    if (!_entry || _entry->type != Type::Object || !(_entry->keyBits & bit)) return Json();
    const JsonEntry* member = _entry->children;
    for (const JsonEntry* end = member + _entry->size; member != end; ++member)
        if (keyMatches(*member, key, length, prefix)) return Json(member);
    return Json();
}

void Json::findEach(const JsonKeySet& keys, Json* found) const {
    std::fill(found, found + keys._count, Json());
    if (!_entry || _entry->type != Type::Object || !(_entry->keyBits & keys._bits)) return;
    // A member's bit names the few keys it may match; most members match none of them.
    const JsonEntry* member = _entry->children;
    for (const JsonEntry* end = member + _entry->size; member != end; ++member) {
        const uint32_t bit = keyBit(member->keyPrefix, member->keyLength);
        if (!(bit & keys._bits)) continue;
        for (int i = keys._firstWithBit[__builtin_ctz(bit)]; i >= 0; i = keys._nextWithBit[i]) {
            const JsonKeySet::Key& key = keys._keys[i];
            if (!found[i] && keyMatches(*member, key.text, key.length, key.prefix)) found[i] = Json(member);
        }
    }
}

void JsonKeySet::init(const char* const* keys, size_t count) {
    std::fill(std::begin(_firstWithBit), std::end(_firstWithBit), -1);
    std::fill(std::begin(_nextWithBit), std::end(_nextWithBit), -1);
    int8_t* lastWithBit[32];
    for (int b = 0; b < 32; ++b) lastWithBit[b] = &_firstWithBit[b];
    for (size_t k = 0; k < count; ++k) {
        const char* text = keys[k];
        const size_t length = std::strlen(text);
        const uint64_t prefix = Json::foldedPrefix(text, length);
        const uint32_t bit = Json::keyBit(prefix, length);
        const int b = __builtin_ctz(bit);
        _keys[_count] = Key{text, length, prefix};
        *lastWithBit[b] = static_cast<int8_t>(_count);
        lastWithBit[b] = &_nextWithBit[_count];
        _bits |= bit;
        ++_count;
    }
}

int Json::size() const {
    if (!_entry || (_entry->type != Type::Array && _entry->type != Type::Object)) return 0;
    return static_cast<int>(_entry->size);
}

Json Json::itemAt(int index) const {
    if (index < 0) index = 0;
    if (index >= size()) return Json();
    return Json(_entry->children + index);
}

const char* Json::asString() const {
    return _entry && _entry->type == Type::String ? _entry->string : nullptr;
}

float Json::asFloat() const {
    if (!_entry) return 0;
    if (_entry->type == Type::True) return 1;
    return _entry->type == Type::Number ? static_cast<float>(_entry->number) : 0;
}

int Json::asInt() const {
    if (!_entry) return 0;
    if (_entry->type == Type::True) return 1;
    if (_entry->type != Type::Number) return 0;
    if (_entry->isInt) return _entry->intValue;
    const double value = std::trunc(_entry->number);
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

JsonDocument::JsonDocument() = default;

JsonDocument::~JsonDocument() = default;

std::unique_ptr<JsonDocument> JsonDocument::parse(const char* text, size_t length, const char* source) {
    if (!source) source = "";
    if (!text) length = 0;
    if (length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
        text += 3;
        length -= 3;
    }
    std::unique_ptr<JsonDocument> document(new JsonDocument());
    // The recursive parse is the faster one, but only as deep as the stack safely allows. A text it
    // does not take (too deep or not valid) is parsed again iteratively, which no nesting depth can
    // exhaust the stack of and which names the error.
    if (document->parseText(text, length, kRecursiveDepthLimit)) return document;
    document->_blocks.clear();
    const rapidjson::ParseResult result = document->parseText(text, length, 0);
    if (result) return document;
    engine::logPrint(engine::LogPriority::Debug, "KQUtils", "%s: %s (%s at byte %zu)", "parse json", source,
                     rapidjson::GetParseError_En(result.Code()), result.Offset());
    return nullptr;
}

rapidjson::ParseResult JsonDocument::parseText(const char* text, size_t length, int depthLimit) {
    _text.reset(new char[length + 2]);
    if (length) std::memcpy(_text.get(), text, length);
    _text[length] = _text[length + 1] = '\0';
    InPlaceStream stream(_text.get(), _text.get() + length);
    // What is left of a byte-order mark, byte by byte, as RapidJSON's UTF-8 memory stream skips it.
    for (const unsigned char mark : {0xEFu, 0xBBu, 0xBFu})
        if (static_cast<unsigned char>(stream.Peek()) == mark) stream.Take();
    JsonTreeBuilder builder(*this, depthLimit);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        depthLimit > 0
            ? reader.Parse<rapidjson::kParseInsituFlag>(stream, builder)
            : reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag>(stream, builder);
    if (result) _root = builder.finish();
    return result;
}

Json JsonDocument::root() const {
    return Json(_root);
}
