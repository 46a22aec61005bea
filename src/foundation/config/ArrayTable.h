#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/config/DataFile.h"
#include "platform/json/Json.h"

// An array-shaped data file of records in file order. Record N (from 1) is named "#N" in
// error messages.
template <class Record>
class ArrayTable {
public:
    explicit ArrayTable(std::string fileName)
        : file_(std::move(fileName), DataFile::Shape::Array) {}

    void load() {
        file_.load();
        records_.reset();
    }

    // A new list of new records on every call.
    std::vector<Record> list() {
        if (!records_) {
            std::vector<Record> result;
            const json::Value& root = file_.root();
            result.reserve(root.size());
            for (std::size_t i = 0; i < root.size(); ++i) {
                result.push_back(json::readRecord<Record>(
                    root[i], file_.fileName() + ": #" + std::to_string(i + 1)));
            }
            records_ = std::move(result);
        }
        return *records_;
    }

    const DataFile& file() const { return file_; }

private:
    DataFile file_;
    std::optional<std::vector<Record>> records_;
};
