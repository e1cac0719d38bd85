#pragma once

#include "game/core/debug_gv.h"
#include "game/story/training.h"
#include "platform/scene/component.h"

/// Switches that open test roads in other parts of the game. Only tests change them.
///
/// The component turns the debug switch off, so no shipped scene carries it.
class TestParams final : public Component {
public:
    void OnStart() override;
    /// Puts every switch back as the program starts.
    static void Restore();

    static std::vector<DebugGV::Type> LogTypes; ///< Written besides the categories that always are.
    static inline int NeededPlayersForStart = 0;
    static inline std::int64_t WarmUpTime = 0;
    static inline bool SectorDraw = false;
    static inline bool TestBattleChestData = false;
    static inline bool FullRoomsInfo = false;
    static inline bool UseCustomTrainingState = false;
    static inline ::TrainingState TrainingState = ::TrainingState::NONE;
    static inline int CurrentMarathonDay = 0;
    static inline int CompletedDailyBlocks = 0;
    static inline bool IsShowRifleLoading = false;
    static inline bool FriendlyBots = false;
    static inline bool UnlimitedChatComplaints = false;
    static inline bool TestLevelUpData = false;
    static inline bool NoWarmup = false;
    static std::string ForceChests;
    static inline int ForceGunPerk = 0; ///< The number of a gun perk type; 0 is none.
    static std::vector<int> ForceOffers; ///< Numbers of offer types.
};
