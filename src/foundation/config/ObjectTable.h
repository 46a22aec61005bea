#pragma once

#include <string>
#include <unordered_map>

#include "foundation/config/DataFile.h"
#include "platform/base/Error.h"
#include "platform/json/Json.h"

// An object-shaped data file: member name = key, member value = record. Each record is
// converted on its first lookup and kept; every lookup hands out a copy the caller may change.
template <class Record>
class ObjectTable {
public:
    explicit ObjectTable(std::string fileName)
        : file_(std::move(fileName), DataFile::Shape::Object) {}

    void load() {
        file_.load();
        records_.clear();
    }

    Record get(const std::string& key) { return find(key); }

    // The kept record itself, no copy: for lookups on every attack and hit. Valid until the
    // next load().
    const Record& find(const std::string& key) {
        if (auto it = records_.find(key); it != records_.end()) return it->second;
        const json::Value& root = file_.root();
        auto member = root.find(key);
        if (member == root.end()) {
            throw engine::Error(file_.fileName() + ": no record with key " + key);
        }
        Record record = json::readRecord<Record>(*member, file_.fileName() + ": " + key);
        return records_.emplace(key, std::move(record)).first->second;
    }

    const json::Value& object() { return file_.root(); }
    const DataFile& file() const { return file_; }

private:
    DataFile file_;
    std::unordered_map<std::string, Record> records_;
};
