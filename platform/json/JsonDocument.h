#pragma once
// Outside JSON (settings files, --sdk, remote values and remote documents) is parsed only here,
// within bounds: at most 16 MB of text, 64 levels of nesting and a million values. A member of
// the root (or an element of a root list) nested deeper than the limit is dropped with one
// warning and the rest is kept; every other fault makes the whole document unusable, with the
// reason in error(). Nothing here throws, and the parse itself never recurses.
//
//   auto doc = Json::Document::Parse(text, "[RemoteConfig] rc.json");   // subject of warnings
//   if (!doc.ok()) Log::Error("... " + doc.error());
//   Json::Value v = doc.Root()["AdSettings"];                            // Missing when absent
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine::Json {

constexpr size_t MAX_BYTES = 16u * 1024u * 1024u;
constexpr int MAX_DEPTH = 64;
constexpr size_t MAX_VALUES = 1'000'000;

struct Limits {
    size_t maxBytes = MAX_BYTES;
    int maxDepth = MAX_DEPTH;  // the root container is level 1
    size_t maxValues = MAX_VALUES;
};

enum class Kind { Missing, Null, Boolean, Integer, Number, Text, Array, Object };

// A read-only view of one value of a Document (valid while the document lives). Looking up a
// member or element that is not there gives a Missing value, so lookups chain safely.
class Value {
public:
    Value() = default;

    Kind kind() const;
    bool IsMissing() const { return _json == nullptr; }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsObject() const { return kind() == Kind::Object; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsText() const { return kind() == Kind::Text; }
    bool IsNumber() const { return kind() == Kind::Integer || kind() == Kind::Number; }
    // "a text", "an integer", "null", ... for warnings.
    const char* KindName() const;

    Value operator[](std::string_view key) const;
    Value operator[](size_t index) const;
    // Elements of a list, members of an object, 0 otherwise.
    size_t size() const;
    // Members of an object in key order.
    std::vector<std::pair<std::string_view, Value>> Members() const;

    // Exact reads: nullopt when the value is not of that kind.
    std::optional<bool> Boolean() const;
    std::optional<std::string_view> Text() const;
    // Any number as a double.
    std::optional<double> Number() const;
    // A whole number within 64 bits (also 3.0 or 1e3); nullopt for fractions and texts.
    std::optional<int64_t> Int64() const;
    std::optional<uint64_t> UInt64() const;
    // The number as written in the document ("4294967296", "1.5"), for warnings.
    std::string NumberText() const;

    // Compact JSON text of the value ("" when Missing).
    std::string Dump() const;

private:
    friend class Document;
    explicit Value(const nlohmann::json* json) : _json(json) {}
    const nlohmann::json* _json = nullptr;
};

enum class Problem { None, CannotRead, TooLarge, NotJson, TooManyValues };

class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // `subject` begins every warning about this document: "[Device] settings", "[RemoteConfig] f".
    static Document Parse(std::string_view text, std::string_view subject, const Limits& limits = {});
    // Reads at most limits.maxBytes of the file (a bigger file is refused before it is read).
    static Document ReadFile(const std::string& path, std::string_view subject, const Limits& limits = {});

    bool ok() const { return _problem == Problem::None; }
    Problem problem() const { return _problem; }
    // Why the document is unusable: "not valid JSON", "larger than 16 MB", "a directory, not a file".
    const std::string& error() const { return _error; }
    const std::string& subject() const { return _subject; }
    // Members or elements of the root dropped for their depth (each was warned about).
    int dropped() const { return _dropped; }

    // The root value; Missing when the document is not ok.
    Value Root() const;

private:
    std::unique_ptr<nlohmann::json> _root;
    Problem _problem = Problem::NotJson;
    std::string _error = "not valid JSON";
    std::string _subject;
    int _dropped = 0;
};

// "16 MB", "512 KB", "300 bytes".
std::string SizeText(size_t bytes);

}  // namespace Engine::Json
