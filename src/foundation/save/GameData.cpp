/*
 * Serves reads of the gold from memory and copies each change to the settings store; absent or
 * unreadable gold loads as 0.
 */
#include "foundation/save/GameData.h"

#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"

GameData& GameData::GetInstance() {
    static GameData instance;
    return instance;
}

void GameData::InitGameData() {
    _gold = LocalSave::LoadData<int32_t>(LocalDataName::PlayerGold);
}

void GameData::Gold(int value) {
    _gold = value;
    LocalSave::SaveData<int32_t>(LocalDataName::PlayerGold, value, true);
}
