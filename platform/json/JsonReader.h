#pragma once
// Fills records from outside JSON by field name. A record says which members it reads with a
// free function found by argument-dependent lookup:
//
//   struct Conditions { std::string game_moment; int session_count = -1; };
//   void ReadJson(Engine::Json::ObjectReader& r, Conditions& c) {
//       r.Field("game_moment", c.game_moment);
//       r.Field("session_count", c.session_count);
//   }
//   std::vector<Conditions> list;
//   auto doc = Json::Document::Parse(text, "[RemotePopups] remote value 'popups'");
//   if (!Json::Read(doc, list)) ...   // the root is not a list (or the document is unusable)
//
// Rules: a missing member keeps the field as it was (Required() also warns); a member of the
// wrong type or out of the field's range keeps the field as it was with one warning naming its
// path ("popups[2].anyConditions[0].session_count"); a list element that does not fit is
// skipped with one warning and the rest are kept. Integers never narrow: 4294967296 or 1.5 for
// an int, 1e39 for a float keep the default. Fields: bool, every integer type, float, double,
// std::string, std::vector<T>, std::array<T, N> (exactly N elements), std::optional<T>, and
// records; enumerations through Enum(). Unknown members are ignored.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/json/JsonDocument.h"

namespace Engine::Json {

// One pass of reading: the subject that begins its warnings and how many there were.
class Reading {
public:
    explicit Reading(std::string subject, bool quiet = false) : _subject(std::move(subject)), _quiet(quiet) {}
    // "<subject> key '<path>' <problem>; <outcome>"
    void Warn(std::string_view path, std::string_view problem, std::string_view outcome = "ignored");
    // "... has the wrong type (a text where an integer is expected); <outcome>"
    void WrongType(std::string_view path, Value v, std::string_view expected, std::string_view outcome = "ignored");
    int warnings() const { return _warnings; }
    const std::string& subject() const { return _subject; }

private:
    std::string _subject;
    bool _quiet;
    int _warnings = 0;
};

class ObjectReader;

template <class T>
concept Record = requires(ObjectReader& r, T& t) { ReadJson(r, t); };

// Reads `v` into `out`; false (with one warning, `outcome` ending it) when it does not fit.
template <class T> bool ReadValue(Value v, T& out, Reading& reading, const std::string& path, std::string_view outcome = "ignored");

template <class E> struct EnumName {
    std::string_view name;
    E value;
};

class ObjectReader {
public:
    ObjectReader(Value object, Reading& reading, std::string path = "") : _object(object), _reading(reading), _path(std::move(path)) {}

    // True when the member was there and read into `out`.
    template <class T> bool Field(std::string_view key, T& out) {
        Value v = Ask(key);
        return !v.IsMissing() && ReadValue(v, out, _reading, PathOf(key));
    }
    // As Field, and a missing member is warned about too.
    template <class T> bool Required(std::string_view key, T& out) {
        if (Ask(key).IsMissing()) {
            Warn(key, "is missing");
            return false;
        }
        return Field(key, out);
    }
    // An enumeration written as one of `names` or as the number of one of them.
    template <class E> bool Enum(std::string_view key, E& out, std::initializer_list<EnumName<E>> names) {
        std::vector<std::pair<std::string_view, int64_t>> table;
        for (const auto& n : names) table.emplace_back(n.name, static_cast<int64_t>(n.value));
        int64_t number = 0;
        if (!ReadEnum(key, table, number)) return false;
        out = static_cast<E>(number);
        return true;
    }
    // A nested object read by `read(ObjectReader&)`; a member that is not an object is warned about.
    template <class F> bool Object(std::string_view key, F&& read) {
        Value v = Ask(key);
        if (v.IsMissing()) return false;
        if (!v.IsObject()) {
            WrongType(key, v, "an object");
            return false;
        }
        ObjectReader nested(v, _reading, PathOf(key));
        read(nested);
        return true;
    }

    // The record cannot be used (a list then skips it; a root read fails). Give the reason.
    void Reject(std::string_view why);
    bool rejected() const { return _rejected; }

    // Members no Field, Enum, Object or Get asked for are warned about (settings written by
    // hand, where a misspelt key should not pass unnoticed; remote records ignore them).
    void WarnUnknownMembers();

    Value Get(std::string_view key) { return Ask(key); }
    bool Has(std::string_view key) const { return !_object[key].IsMissing(); }
    Value object() const { return _object; }
    void Warn(std::string_view key, std::string_view problem, std::string_view outcome = "ignored") { _reading.Warn(PathOf(key), problem, outcome); }
    std::string PathOf(std::string_view key) const;
    const std::string& path() const { return _path; }
    Reading& reading() { return _reading; }

private:
    Value Ask(std::string_view key) {
        _asked.emplace_back(key);
        return _object[key];
    }
    bool ReadEnum(std::string_view key, const std::vector<std::pair<std::string_view, int64_t>>& names, int64_t& out);
    void WrongType(std::string_view key, Value v, std::string_view expected);

    Value _object;
    Reading& _reading;
    std::string _path;
    std::vector<std::string> _asked;
    bool _rejected = false;
};

// The result of reading a root: `read` when the root had the right shape; the warnings of the
// reading (and of members dropped by the parse) are counted so strict callers can refuse.
struct Outcome {
    bool read = false;
    int warnings = 0;
    explicit operator bool() const { return read; }
};

// Fills `out` from the root: a record from an object, a list from a list. A root of another
// shape (or an unusable document) reads nothing and logs nothing: the caller says why.
template <class T> Outcome Read(Value root, T& out, std::string_view subject);
template <class T> Outcome Read(const Document& doc, T& out) {
    Outcome o = Read(doc.Root(), out, doc.subject());
    o.warnings += doc.dropped();
    return o;
}

// ---- implementation ----

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

bool ReadBool(Value v, bool& out, Reading& reading, const std::string& path, std::string_view outcome);
bool ReadText(Value v, std::string& out, Reading& reading, const std::string& path, std::string_view outcome);
bool ReadSigned(Value v, int64_t min, int64_t max, int bits, int64_t& out, Reading& reading, const std::string& path, std::string_view outcome);
bool ReadUnsigned(Value v, uint64_t max, int bits, uint64_t& out, Reading& reading, const std::string& path, std::string_view outcome);
bool ReadFloating(Value v, double max, int bits, double& out, Reading& reading, const std::string& path, std::string_view outcome);
std::string ElementPath(const std::string& path, size_t index);

template <class T> bool ReadList(Value v, std::vector<T>& out, Reading& reading, const std::string& path, std::string_view outcome) {
    if (!v.IsArray()) {
        reading.WrongType(path, v, "a list", outcome);
        return false;
    }
    std::vector<T> list;
    list.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        T element{};
        if (ReadValue(v[i], element, reading, ElementPath(path, i), "skipped")) list.push_back(std::move(element));
    }
    out = std::move(list);
    return true;
}

}  // namespace detail

template <class T> bool ReadValue(Value v, T& out, Reading& reading, const std::string& path, std::string_view outcome) {
    if constexpr (std::is_same_v<T, bool>) {
        return detail::ReadBool(v, out, reading, path, outcome);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::ReadText(v, out, reading, path, outcome);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        int64_t n = 0;
        if (!detail::ReadSigned(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), static_cast<int>(sizeof(T) * 8), n, reading, path, outcome))
            return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        uint64_t n = 0;
        if (!detail::ReadUnsigned(v, std::numeric_limits<T>::max(), static_cast<int>(sizeof(T) * 8), n, reading, path, outcome)) return false;
        out = static_cast<T>(n);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        if (!detail::ReadFloating(v, static_cast<double>(std::numeric_limits<T>::max()), static_cast<int>(sizeof(T) * 8), d, reading, path, outcome))
            return false;
        out = static_cast<T>(d);
        return true;
    } else if constexpr (detail::IsVector<T>::value) {
        return detail::ReadList(v, out, reading, path, outcome);
    } else if constexpr (detail::IsStdArray<T>::value) {
        if (!v.IsArray()) {
            reading.WrongType(path, v, "a list", outcome);
            return false;
        }
        if (v.size() != std::tuple_size_v<T>) {
            reading.Warn(path, "has " + std::to_string(v.size()) + " elements where " + std::to_string(std::tuple_size_v<T>) + " are expected", outcome);
            return false;
        }
        T read = out;
        for (size_t i = 0; i < read.size(); ++i)
            if (!ReadValue(v[i], read[i], reading, detail::ElementPath(path, i), outcome)) return false;
        out = std::move(read);
        return true;
    } else if constexpr (detail::IsOptional<T>::value) {
        typename T::value_type value = out ? *out : typename T::value_type{};
        if (!ReadValue(v, value, reading, path, outcome)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (Record<T>) {
        if (!v.IsObject()) {
            reading.WrongType(path, v, "an object", outcome);
            return false;
        }
        T record = out;
        ObjectReader r(v, reading, path);
        ReadJson(r, record);
        if (r.rejected()) return false;
        out = std::move(record);
        return true;
    } else {
        static_assert(sizeof(T) == 0, "Json::ReadValue: give this type a ReadJson(ObjectReader&, T&)");
        return false;
    }
}

template <class T> Outcome Read(Value root, T& out, std::string_view subject) {
    Outcome o;
    if constexpr (Record<T>) {
        if (!root.IsObject()) return o;
    } else if constexpr (detail::IsVector<T>::value || detail::IsStdArray<T>::value) {
        if (!root.IsArray()) return o;
    } else {
        if (root.IsMissing()) return o;
    }
    Reading reading{std::string(subject)};
    o.read = ReadValue(root, out, reading, "");
    o.warnings = reading.warnings();
    return o;
}

}  // namespace Engine::Json
