#pragma once

#include "game/rewards/prize.h"
#include "platform/scene/component.h"

/// Commands of the console that report to the log or poke the running game.
class PrefsCommands final : public Component {
public:
    /// The rewards of the marathon's thirty days.
    static std::vector<Prize> MarathonPrizes();

    void Describe(Fields& fields) override;

    void DeletePrefs();
    void DeleteAll();
    void SetPrefs();
    void PrintInfo();
    void DebugSales();
    /// Hides the current room from matchmaking and from the list of rooms.
    void CloseRoom();
    void ListBRRooms();
    void PrintSpeedInfo();
    void AddAmo();
    void AddVipInfo();
    void ResetRoyaleTags();
    void AddVipPoints();
    void GenerateMarathonList();

private:
    std::vector<std::string> prefsToDelete, prefsToShowString, prefsToShowInt;
    std::string prefsToSet, prefsToSetData;
};

/// Writes fragments of a configuration document to the log.
class ConfigDataGenerator final : public Component {
public:
    struct Block {
        void Describe(Fields& fields);

        std::string key, data, comment;
    };

    void Describe(Fields& fields) override;
    void Generate();
    void GeneratePrizes();

private:
    std::vector<Block> blocks;
    std::vector<Prize> prizes;
};
