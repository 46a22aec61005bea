#pragma once

#include <optional>
#include <string>

#include "foundation/config/BaseConfig.h"
#include "foundation/config/Item2.h"
#include "foundation/config/ObjectTable.h"

// "test.json": a test table; start-up does not load it.
class TestDataConfig : public BaseConfig<TestDataConfig> {
public:
    void InitConfig() override;

    // A copy of the record under key; throws engine::Error when there is none.
    Item2 GetData(const std::string& key);

    const std::optional<std::string>& JsonString() const { return table_.file().text(); }

private:
    ObjectTable<Item2> table_{"test.json"};
};
