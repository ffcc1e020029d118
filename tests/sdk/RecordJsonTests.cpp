/*
 * Checks the writer of log records against nlohmann::json, which serves as the reference, so
 * hardly any expected text is spelled out. ByLibrary and Ours take the same arguments and their
 * lines must be equal byte for byte. Fixed tables cover escapes, broken UTF-8, extreme numbers and
 * repeated names, and a seeded random run covers doubles alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/sdk/common/RecordJson.h"

using namespace Engine::Sdk;

namespace {
// What the analytics log wrote through the JSON library: the text our writer matches.
std::string ByLibrary(double time, const char* service, const std::string& name, const std::vector<RecordField>& fields) {
    // ordered_json keeps the order of insertion, while the plain json type would sort the keys and
    // change the line.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Assigning by name means that a repeated field keeps its first place and takes its last
    // value: twice=1, other=true, twice="last" gives {"twice":"last","other":true}.
    for (const auto& f : fields) std::visit([&](const auto& v) { params[f.name] = v; }, f.value);
    nlohmann::ordered_json line;
    // Time is rounded to six decimals: 86400.123456789 becomes 86400.123457 and 1e-7 becomes 0.
    line["time"] = std::round(time * 1e6) / 1e6;
    line["service"] = service;
    line["name"] = name;
    line["params"] = std::move(params);
    // With the replace handler, bytes that are not valid UTF-8 turn into U+FFFD; the default
    // handler would throw. The false leaves non-ASCII characters unescaped.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
std::string Ours(double time, const char* service, const std::string& name, const std::vector<RecordField>& fields) {
    std::string out;
    RecordJson::Append(out, time, service, name, fields);
    return out;
}
}  // namespace

TEST(RecordJson, RecordsReadExactlyAsTheJsonLibraryWroteThem) {
    // Infinity and NaN have no form in JSON; the library writes them as null, and the writer must
    // do the same.
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<RecordField>> cases = {
        {},
        {{"text", std::string("x\"y\n\\ \t\b\f\r\x01\x1f\x7f")}, {"f", 2.5}, {"i", int64_t{7}}, {"b", true}, {"no", false}},
        {{"unicode", std::string("Für Eltern · Для родителей · 日本 · 😀")}},
        {{"broken", std::string("a\xff" "b\xc3" "c\xe2\x82" "d\xed\xa0\x80" "e\xf4\x90\x80\x80" "f\xc0\xaf" "g\xe2\x82\xac\xf0\x9f")}},
        {{"cut", std::string("end\xe2\x82")}},
        {{"numbers", 0.0}, {"neg", -0.0}, {"one", 1.0}, {"tenth", 0.1}, {"small", 1e-5}, {"smaller", 0.000123}, {"big", 1e15}, {"bigger", 1e16},
         {"huge", 1.7976931348623157e308}, {"tiny", 5e-324}, {"third", 1.0 / 3}, {"neg", -123.456}, {"nan", std::nan("")}, {"inf", -inf}},
        {{"ints", int64_t{0}}, {"min", std::numeric_limits<int64_t>::min()}, {"max", std::numeric_limits<int64_t>::max()}},
        {{"twice", int64_t{1}}, {"other", true}, {"twice", std::string("last")}},
    };
    const double times[] = {0, 0.016667, 12.5, 3599.999999, 1e-7, 86400.123456789};
    for (double t : times)
        for (const auto& fields : cases) EXPECT_EQ(Ours(t, "firebase", "button_tap", fields), ByLibrary(t, "firebase", "button_tap", fields));
    // Puts a broken byte into the record's name, since the table above has them only in field
    // values.
    EXPECT_EQ(Ours(1, "singular", "n\xe9w", {}), ByLibrary(1, "singular", "n\xe9w", {}));
}

// Doubles of every size and precision, and decimal values as a game sends them.
TEST(RecordJson, DoublesReadAsTheJsonLibraryWroteThem) {
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> digits(1, 15), exponent(-30, 30);
    std::uniform_real_distribution<double> anything(1, 10);
    for (int i = 0; i < 20000; ++i) {
        std::string decimal = std::to_string(random() % 9 + 1) + ".";
        // Adds one digit fewer than drawn, as the first stands before the point: a draw of 3 gives
        // text like "4.27", a draw of 1 gives "4.".
        for (int d = digits(random); d > 1; --d) decimal += static_cast<char>('0' + random() % 10);
        // Odd rounds are negative. The first value has few decimal digits, the second uses the
        // full precision of a double, and both are scaled by 1e-30 to 1e30.
        const double values[] = {std::stod((i % 2 ? "-" : "") + decimal + "e" + std::to_string(exponent(random))),
                                 anything(random) * std::pow(10.0, exponent(random))};
        for (double v : values) {
            std::string ours;
            RecordJson::AppendDouble(ours, v);
            // ASSERT ends the test at the first mismatch instead of reporting up to 40000 of them.
            ASSERT_EQ(ours, nlohmann::json(v).dump());
        }
    }
}
