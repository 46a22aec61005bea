#pragma once

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/Error.h"
#include "platform/json/Json.h"
#include "platform/store/SettingsStore.h"

namespace localsave_detail {

template <class T>
inline constexpr bool isIntSlot = std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t>;
template <class T>
inline constexpr bool isFloatSlot = std::is_same_v<T, float> || std::is_same_v<T, double>;

// Text of any spelling goes to the string slot as it is (a literal deduces as a char array).
template <class T>
inline constexpr bool isStringSlot =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>;

template <class T>
concept Record = requires(T& t, json::RecordReader& reader) {
    t.visitFields(reader);
};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsOrderedMap : std::false_type {};
template <class V>
struct IsOrderedMap<nlohmann::ordered_map<std::string, V>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class U>
struct IsVector<std::vector<U>> : std::true_type {};
template <>
struct IsVector<std::vector<bool>> : std::false_type {};  // nlohmann reads those itself

template <class T>
inline constexpr bool isNumber = isIntSlot<T> || isFloatSlot<T>;

// Values kept as JSON text: records through their field list, everything else (vectors, maps)
// as nlohmann writes and reads it. std::optional<U> is U's text; its default is "none".
// Numbers are range-checked like the records' fields: none wraps or becomes infinity.
template <class T>
T fromJson(const json::Value& value, const std::string& key) {
    if constexpr (IsOptional<T>::value) {
        return fromJson<typename T::value_type>(value, key);
    } else if constexpr (Record<T>) {
        return json::readRecord<T>(value, key);
    } else if constexpr (IsOrderedMap<T>::value) {
        // nlohmann cannot fill an ordered_map by itself (it inserts with a hint).
        if (!value.is_object()) {
            throw engine::Error(key + ": expected an object, found " + json::typeName(value));
        }
        T out;
        for (const auto& [name, member] : value.items()) {
            out.emplace(name, fromJson<typename T::mapped_type>(member, key));
        }
        return out;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            throw engine::Error(key + ": expected an array, found " + json::typeName(value));
        }
        T out;
        out.reserve(value.size());
        for (const json::Value& item : value) {
            out.push_back(fromJson<typename T::value_type>(item, key));
        }
        return out;
    } else if constexpr (isNumber<T>) {
        T out{};
        if (!json::toNumber(value, out)) {
            throw engine::Error(key + ": expected a number in range, found " +
                                json::excerpt(value));
        }
        return out;
    } else {
        return value.get<T>();
    }
}

// A float as the shortest decimal that reads back as the same float, whole numbers without a
// fraction: volumes are saved as [0.4,1], not [0.4000000059604645,1.0].
json::Value floatValue(float value);

template <class T>
json::Value toJson(const T& source) {
    if constexpr (std::is_same_v<T, std::vector<float>>) {
        json::Value out = json::Value::array();
        for (float f : source) out.push_back(floatValue(f));
        return out;
    } else if constexpr (IsOptional<T>::value) {
        return source ? toJson(*source) : json::Value();
    } else if constexpr (Record<T>) {
        return json::writeRecord(source);
    } else {
        return json::Value(source);
    }
}

[[noreturn]] void wrongSlot(const store::SettingsStore& store, const std::string& key,
                            const char* expected);
[[noreturn]] void outOfRange(const std::string& key, double value);
void logMissing(const std::string& key);
void logUnreadable(const std::string& key, const std::exception& error);
void logUnsaved(const std::string& key, const std::exception& error);

}  // namespace localsave_detail

// Typed access to the settings store: 32-bit integers go to its int slots, float and double to
// its float slots, strings to its string slots, any other type to a string slot as compact JSON.
class LocalSave {
public:
    // The stored value, or T's default when the key is absent (logged) or holds something that
    // cannot be read as T (a warning; the bad value stays in the store).
    template <class T>
    static T LoadData(const std::string& key) {
        namespace d = localsave_detail;
        store::SettingsStore& store = store::SettingsStore::current();
        if (!store.HasKey(key)) {
            d::logMissing(key);
            return T{};
        }
        try {
            if constexpr (d::isIntSlot<T>) {
                if (store.kindOf(key) != store::SettingsStore::Kind::Int)
                    d::wrongSlot(store, key, "an int");
                return static_cast<T>(store.GetInt(key));  // uint32_t keeps its 32 bits
            } else if constexpr (d::isFloatSlot<T>) {
                if (store.kindOf(key) != store::SettingsStore::Kind::Float)
                    d::wrongSlot(store, key, "a float");
                return static_cast<T>(store.GetFloat(key));
            } else {
                if (store.kindOf(key) != store::SettingsStore::Kind::String)
                    d::wrongSlot(store, key, "a string");
                if constexpr (std::is_same_v<T, std::string>) {
                    return store.GetString(key);
                } else {
                    return d::fromJson<T>(json::parse(store.GetString(key), key), key);
                }
            }
        } catch (const std::exception& e) {
            d::logUnreadable(key, e);
            return T{};
        }
    }

    // Stores the value; with immedSave the store is written to disk at once. False (and an
    // error in the log) when the value cannot be stored or the store cannot be written.
    template <class T>
    static bool SaveData(const std::string& key, const T& source, bool immedSave) {
        namespace d = localsave_detail;
        try {
            store::SettingsStore& store = store::SettingsStore::current();
            if constexpr (d::isIntSlot<T>) {
                store.SetInt(key, static_cast<int>(source));
            } else if constexpr (d::isFloatSlot<T>) {
                // A double beyond a float's range has no float to become (the cast would be
                // undefined); a non-finite value is refused by the store.
                if (std::isfinite(source) &&
                    std::fabs(static_cast<double>(source)) > std::numeric_limits<float>::max())
                    d::outOfRange(key, static_cast<double>(source));
                store.SetFloat(key, static_cast<float>(source));
            } else if constexpr (d::isStringSlot<T>) {
                store.SetString(key, std::string(source));
            } else {
                store.SetString(key, json::write(d::toJson(source)));
            }
            if (immedSave) store.saveOrThrow();
            return true;
        } catch (const std::exception& e) {
            d::logUnsaved(key, e);
            return false;
        }
    }

    // Both take effect on disk at once, like every change the game makes.
    static void ClearData(const std::string& key);
    static void ClearAllData();
};
