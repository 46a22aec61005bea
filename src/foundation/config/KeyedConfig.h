#pragma once

#include <optional>
#include <string>

#include "foundation/config/BaseConfig.h"
#include "foundation/config/ObjectTable.h"
#include "foundation/config/TableFileName.h"

// A table of one object-shaped data file (member name = key, member value = Record), one
// instance for the whole run.
template <class Record, TableFileName kFile>
class KeyedConfig : public BaseConfig<KeyedConfig<Record, kFile>> {
public:
    void InitConfig() override { table_.load(); }

    // A copy of the record under key; throws engine::Error when there is none.
    Record GetData(const std::string& key) { return table_.get(key); }
    // The record under key itself, not a copy (valid until the tables load again); throws as
    // GetData does.
    const Record& DataRef(const std::string& key) { return table_.find(key); }

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

    // The whole file, members in file order (the gallery lists the weapon ids from it).
    const json::Value& JsonObject() { return table_.object(); }

private:
    ObjectTable<Record> table_{kFile.text};
};
