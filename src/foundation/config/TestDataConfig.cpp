/*
 * Loads the test table and returns its records by value.
 */
#include "foundation/config/TestDataConfig.h"

void TestDataConfig::InitConfig() {
    table_.load();
}

Item2 TestDataConfig::GetData(const std::string& key) {
    return table_.get(key);
}
