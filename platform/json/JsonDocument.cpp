/*
 * Turns JSON text or a file into a bounded tree and hands out read-only views of it. ReadFile
 * loads the bytes and passes them to Parse, which drives BoundedBuilder with nlohmann's event
 * parser; the builder counts values, tracks nesting and prunes root members that go too deep. The
 * Document owns the finished tree, and a Value is just a pointer into it, so it must not outlive
 * the Document. Failures become a Problem with an error text, and Root() then gives a Missing
 * value.
 */
#include "platform/json/JsonDocument.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace Engine::Json {

using nlohmann::json;

// ---- Value ----

Kind Value::kind() const {
    if (!_json) return Kind::Missing;
    switch (_json->type()) {
        case json::value_t::null: return Kind::Null;
        case json::value_t::boolean: return Kind::Boolean;
        // The parser stores non-negative whole numbers as unsigned and negative ones as signed;
        // both count as Integer. A number written as 3.0 is a float and so a Number.
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return Kind::Integer;
        case json::value_t::number_float: return Kind::Number;
        case json::value_t::string: return Kind::Text;
        case json::value_t::array: return Kind::Array;
        case json::value_t::object: return Kind::Object;
        default: return Kind::Null;  // binary and discarded never come out of the parser
    }
}

const char* Value::KindName() const {
    switch (kind()) {
        case Kind::Missing: return "nothing";
        case Kind::Null: return "null";
        case Kind::Boolean: return "a boolean";
        case Kind::Integer: return "an integer";
        case Kind::Number: return "a number";
        case Kind::Text: return "a text";
        case Kind::Array: return "a list";
        case Kind::Object: return "an object";
    }
    return "nothing";
}

Value Value::operator[](std::string_view key) const {
    if (!IsObject()) return Value();
    auto it = _json->find(key);
    return it == _json->end() ? Value() : Value(&*it);
}

Value Value::operator[](size_t index) const {
    if (!IsArray() || index >= _json->size()) return Value();
    return Value(&(*_json)[index]);
}

size_t Value::size() const { return IsArray() || IsObject() ? _json->size() : 0; }

std::vector<std::pair<std::string_view, Value>> Value::Members() const {
    std::vector<std::pair<std::string_view, Value>> out;
    if (!IsObject()) return out;
    out.reserve(_json->size());
    // Keys and values point into the tree, so the list depends on the Document even though the
    // vector is the caller's own.
    for (auto it = _json->begin(); it != _json->end(); ++it) out.emplace_back(it.key(), Value(&it.value()));
    return out;
}

std::optional<bool> Value::Boolean() const {
    if (kind() != Kind::Boolean) return std::nullopt;
    return _json->get<bool>();
}

std::optional<std::string_view> Value::Text() const {
    if (kind() != Kind::Text) return std::nullopt;
    return std::string_view(_json->get_ref<const std::string&>());
}

std::optional<double> Value::Number() const {
    if (!IsNumber()) return std::nullopt;
    return _json->get<double>();
}

std::optional<int64_t> Value::Int64() const {
    if (!_json) return std::nullopt;
    // is_number_integer() is true for unsigned values as well, so they are excluded here and get
    // the range check below.
    if (_json->is_number_integer() && !_json->is_number_unsigned()) return _json->get<int64_t>();
    if (_json->is_number_unsigned()) {
        uint64_t u = _json->get<uint64_t>();
        // 9223372036854775807 passes; 9223372036854775808 would turn negative in the cast and
        // gives nullopt instead.
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (_json->is_number_float()) {
        // A float counts when it holds a whole number: 1e3 gives 1000, 1.5 gives nullopt. The
        // range is tested first because casting an out-of-range double is undefined.
        double d = _json->get<double>();
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0) return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

std::optional<uint64_t> Value::UInt64() const {
    if (!_json) return std::nullopt;
    if (_json->is_number_unsigned()) return _json->get<uint64_t>();
    if (_json->is_number_integer()) {
        int64_t i = _json->get<int64_t>();
        if (i < 0) return std::nullopt;
        return static_cast<uint64_t>(i);
    }
    if (_json->is_number_float()) {
        double d = _json->get<double>();
        // The bound is 2^64 with a strict comparison, as the largest uint64_t has no exact double
        // and would round up to 2^64.
        if (std::isfinite(d) && d == std::trunc(d) && d >= 0 && d < 18446744073709551616.0) return static_cast<uint64_t>(d);
    }
    return std::nullopt;
}

std::string Value::NumberText() const { return IsNumber() ? _json->dump() : std::string(); }

// Bytes that are not valid UTF-8 become the replacement character; nlohmann's default handler
// would throw.
std::string Value::Dump() const {
    if (!_json) return std::string();
    // Depth is bounded by the parse, so the recursive writer is safe here.
    return _json->dump(-1, ' ', false, json::error_handler_t::replace);
}

// ---- parsing ----

namespace {

// Builds the tree from the parser's events without recursion. A container that would open
// deeper than the limit is skipped whole, and the root member holding it is dropped.
class BoundedBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    BoundedBuilder(json& root, const Limits& limits, std::string_view subject) : _root(root), _limits(limits), _subject(subject) {}

    // These public methods are nlohmann's SAX interface: returning true continues the parse,
    // returning false stops it and makes sax_parse return false.
    bool null() { return Add(json(nullptr)); }
    bool boolean(bool v) { return Add(json(v)); }
    bool number_integer(number_integer_t v) { return Add(json(v)); }
    bool number_unsigned(number_unsigned_t v) { return Add(json(v)); }
    bool number_float(number_float_t v, const string_t&) { return Add(json(v)); }
    bool string(string_t& v) { return Add(json(std::move(v))); }
    bool binary(binary_t&) { return Add(json(nullptr)); }
    bool key(string_t& k) {
        // Keys inside a skipped container are ignored. One slot is enough, as the value that
        // follows uses the key at once.
        if (_skip == 0) _key = std::move(k);
        return true;
    }
    bool start_object(size_t) { return Open(json::object()); }
    bool start_array(size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    bool tooManyValues = false;
    int dropped = 0;

private:
    bool Add(json&& v) {
        if (_skip > 0) return true;
        // Containers count as values too: with maxValues 3, [1,2] fits as three values, while
        // [1,2,3] stops the parse at its last element.
        if (++_count > _limits.maxValues) {
            tooManyValues = true;
            return false;
        }
        Insert(std::move(v));
        if (_stack.size() == 1) MemberDone();
        return true;
    }
    bool Open(json&& container) {
        if (_skip > 0) {
            ++_skip;
            return true;
        }
        // The stack size is the number of levels already open. With maxDepth 2, a container in the
        // root opens at size 1, and one inside that meets size 2 and is skipped.
        if (static_cast<int>(_stack.size()) >= _limits.maxDepth) {
            // True when maxDepth is 1: the skipped container is itself the root's child, so Insert
            // has not named it and it is not in the tree.
            if (_stack.size() == 1) NameMember(false);
            _skip = 1;
            _poisoned = true;
            return true;
        }
        if (++_count > _limits.maxValues) {
            tooManyValues = true;
            return false;
        }
        // Pointers on the stack stay valid because a container gains children only while it is the
        // innermost open one, so no parent moves its elements beneath an open child.
        _stack.push_back(Insert(std::move(container)));
        return true;
    }
    bool Close() {
        if (_skip > 0) {
            if (--_skip == 0 && _stack.size() == 1) MemberDone();
            return true;
        }
        // Popped first, so that MemberDone finds the root on top of the stack.
        _stack.pop_back();
        if (_stack.size() == 1) MemberDone();
        return true;
    }
    // Places a value in the open container (or as the root) and returns where it now lives.
    json* Insert(json&& v) {
        if (_stack.empty()) {
            _root = std::move(v);
            return &_root;
        }
        if (_stack.size() == 1) NameMember(true);
        json& parent = *_stack.back();
        if (parent.is_object()) {
            // A repeated key replaces the earlier value, so the last one wins.
            json& slot = parent[_key];
            slot = std::move(v);
            return &slot;
        }
        parent.push_back(std::move(v));
        return &parent.back();
    }
    // A direct child of the root begins: remember how to name it and whether it is in the tree.
    void NameMember(bool inserted) {
        const json& parent = *_stack.back();
        // The key is copied because keys nested in the member overwrite _key before the warning is
        // written. In a root list holding two elements the next is named [2].
        _member = parent.is_object() ? _key : "[" + std::to_string(parent.size()) + "]";
        _memberInserted = inserted;
    }
    // A direct child of the root is complete: drop it when something inside it was too deep.
    void MemberDone() {
        if (!_poisoned) return;
        // Cleared for the next member, so one deep member does not take its siblings with it.
        _poisoned = false;
        if (_memberInserted) {
            // The member that just ended is the newest, so in a list it is the last element that
            // goes.
            json& parent = *_stack.back();
            if (parent.is_object())
                parent.erase(_member);
            else
                parent.erase(parent.size() - 1);
        }
        ++dropped;
        Log::Warning(_subject + " key '" + _member + "' is nested deeper than " + std::to_string(_limits.maxDepth) + " levels; skipped");
    }

    json& _root;
    const Limits& _limits;
    std::string _subject;
    std::vector<json*> _stack;
    std::string _key;
    std::string _member;
    bool _memberInserted = false;
    size_t _count = 0;
    int _skip = 0;
    bool _poisoned = false;
};

}  // namespace

// Defined here, where json is a complete type: the header has only its forward declaration, which
// unique_ptr cannot destroy.
Document::Document() = default;
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

Value Document::Root() const { return ok() && _root ? Value(_root.get()) : Value(); }

std::string SizeText(size_t bytes) {
    if (bytes >= 1024u * 1024u && bytes % (1024u * 1024u) == 0) return std::to_string(bytes / (1024u * 1024u)) + " MB";
    if (bytes >= 1024u && bytes % 1024u == 0) return std::to_string(bytes / 1024u) + " KB";
    return std::to_string(bytes) + " bytes";
}

Document Document::Parse(std::string_view text, std::string_view subject, const Limits& limits) {
    // A new document starts as NotJson, so an early return that sets no problem still reports a
    // failure.
    Document doc;
    doc._subject = std::string(subject);
    if (text.size() > limits.maxBytes) {
        doc._problem = Problem::TooLarge;
        doc._error = "larger than " + SizeText(limits.maxBytes);
        return doc;
    }
    // The parser would take a raw NUL byte for the end of the text; JSON never holds one.
    if (text.find('\0') != std::string_view::npos) return doc;
    Limits bounded = limits;
    // With a limit below 1 the root container would itself be skipped and leave a null root.
    if (bounded.maxDepth < 1) bounded.maxDepth = 1;
    try {
        auto root = std::make_unique<json>();
        BoundedBuilder builder(*root, bounded, doc._subject);
        bool parsed = json::sax_parse(text.begin(), text.end(), &builder);
        doc._dropped = builder.dropped;
        // Checked before the parse result, since the builder stops the parser by returning false
        // and that would otherwise be reported as NotJson.
        if (builder.tooManyValues) {
            doc._problem = Problem::TooManyValues;
            doc._error = "more than " + std::to_string(bounded.maxValues) + " values";
        } else if (!parsed) {
            doc._problem = Problem::NotJson;
            doc._error = "not valid JSON";
        } else {
            // The tree stays at its heap address, so Values remain valid when the Document is
            // moved.
            doc._root = std::move(root);
            doc._problem = Problem::None;
            doc._error.clear();
        }
    } catch (const std::exception&) {
        // Only running out of memory can get here; the document is simply unusable.
        doc._root.reset();
        doc._problem = Problem::TooLarge;
        doc._error = "too large to read";
    }
    return doc;
}

Document Document::ReadFile(const std::string& path, std::string_view subject, const Limits& limits) {
    Document failed;
    failed._subject = std::string(subject);
    failed._problem = Problem::CannotRead;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        failed._error = "no such file";
        return failed;
    }
    if (fs::is_directory(status)) {
        failed._error = "a directory, not a file";
        return failed;
    }
    // An early refusal for files with a known size. A failed size query is ignored, as the loop
    // below is bounded on its own.
    if (fs::is_regular_file(status)) {
        auto size = fs::file_size(path, ec);
        if (!ec && size > limits.maxBytes) {
            failed._problem = Problem::TooLarge;
            failed._error = "larger than " + SizeText(limits.maxBytes);
            return failed;
        }
    }
    std::string text;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            failed._error = std::strerror(errno);
            return failed;
        }
        // Pipes and devices have no size: read in pieces and stop one byte past the limit.
        char buffer[64 * 1024];
        // At exactly the limit one more read is made, which tells a file that fits from a longer
        // one. A read may overshoot the limit by up to a buffer.
        while (in && text.size() <= limits.maxBytes) {
            in.read(buffer, sizeof buffer);
            text.append(buffer, static_cast<size_t>(in.gcount()));
        }
        // A short last read sets eof and fail, which is the normal end; bad means the read itself
        // broke.
        if (in.bad()) {
            failed._error = "a read error";
            return failed;
        }
    } catch (const std::exception&) {
        failed._error = "a read error";
        return failed;
    }
    if (text.size() > limits.maxBytes) {
        failed._problem = Problem::TooLarge;
        failed._error = "larger than " + SizeText(limits.maxBytes);
        return failed;
    }
    return Parse(text, subject, limits);
}

}  // namespace Engine::Json
