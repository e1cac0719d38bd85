#pragma once

#include "platform/scene/component.h"

#include <deque>

class Label;

/// The local player's kills: their kind, the streak, the experience, the quests and the banners.
class KillingInfo final : public Component {
public:
    enum class TypeKill { Common, Butcher, Destroyer, DoubleKill, TripleKill, ExplosionKill, HeadShot, Multikill };

    static inline Ref<KillingInfo> Instance;
    /// Streak lengths with their bonus experience.
    static inline std::vector<std::pair<int, int>> ExpForRanges;
    static inline int KillingRange = 0; ///< The streak.
    static void ResetKillingRange() { KillingRange = 0; }
    /// The bonus that the present streak earns: 0 offline, and when its length is not listed.
    static int GetExpForCurrentRange();

    void Describe(Fields& fields) override;
    void OnCreate() override { Instance = this; }
    void OnEnable() override;

    /// For every hit that the local player deals.
    void SetLastShootData(const std::string& weaponName, bool IsHeadShot);
    /// Returns the experience that the kill earns, `expCommon` included.
    int OnKill(int expCommon);

private:
    struct KillingMessage {
        TypeKill typeKill;
        int expKill;
        int killingRange;
    };

    void CheckSoftTaskBattleRoyale() const;
    void CheckSoftTaskMultiplayer() const;
    void CheckKillInfo(int expCommon, int expAdd, int expForMultikill);
    void ShowKillInfo(TypeKill type, int exp);
    /// Shows that kind's banner alone.
    SceneObject& ActivateOther(TypeKill type);
    void DeActivateOther();
    Routine ShowAnimation();

    std::vector<Ref<SceneObject>> _banners; ///< In the order of `TypeKill`.
    Ref<Label> _labelEXP;
    TypeKill lastHit = TypeKill::Common;
    std::string WeaponNameInLastHit;
    bool isSniperRifle = false, isShortGun = false;
    std::deque<KillingMessage> _killingMessages;
    RoutineHandle showing;
};
