#pragma once

#include "platform/physics/contacts.h"
#include "platform/render/ramp.h"
#include "platform/scene/component.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Material;

namespace BattleRoyale {

/// A hand-placed loot place of a battle-royale map. One client decides at the start what every place gets; the
/// decisions travel as the match's loot pack, and every client creates the same objects at the same places.
class BattleRoyaleObject : public Component {
public:
    /// What a place or a pickup gives; also the object kinds of the loot pack.
    enum class GroupBonus { ARMOR = 0, GUNS = 1, CONSUMBLES = 2, RESOURCES = 3 };

    /// A "BR_Resources" record.
    struct GDEObject {
        std::string name;
        std::vector<int> groups;
        int ID = 0;

        std::string ToString() const;
    };

    static constexpr char ResourcePath[] = "BattleRoyalRes/Objects/";
    static constexpr char ConsumablePath[] = "Consumbles/";
    static constexpr int AMMO_ID = 55, GRENADE_ID = 56, HEALTH_VIP = 57, HEALTH_BASE = 58, RESOURCE_PICKUP_ID = 59;
    static constexpr char START_WEAPON[] = "BR_Weapon_82";
    /// The field of a record's groups. Its third letter is a Cyrillic o.
    static constexpr char GROUPS_FIELD[] = "gr\u043Eups";

    /// Armour slot suffixes by `ArmorSlot`.
    static const std::array<std::string, 4>& slotNames();
    /// The weights of equipment levels 1 to 5, in percent.
    static const std::array<int, 5>& RewardChances();
    static const std::vector<GDEObject>& BRObjects();
    /// The object path or key for a loot id and kind (-2 built, -1 container, 0 armour, 1 gun, 2 and 3 consumable
    /// and resources); empty for anything else or no match.
    static std::string GetPathByID(int ID, int type);
    /// The level whose weight first takes `roll` (0..99) below 0; 0 when the weights sum to less than that.
    static int LevelForRoll(const std::array<int, 5>& weights, int roll);
    /// 100 minus the configured percent, read once.
    static int LoseChance(std::optional<int>& cached, const char* key);
    /// Forgets what was read once, for another configuration.
    static void ResetCaches();

    void Describe(Fields& fields) override;

    /// Decides the place; the base only deactivates it.
    virtual void CreateObject();
    virtual void AddInList();
    /// A container id of the records in `group`; 0 when no record has it.
    virtual int GetObjectID(int group);

    int IndexOfPlace = 0;

protected:
    std::vector<int> sampleIds;
};

/// A place that may get a breakable resource container of its group.
class BR_ResourceAwake final : public BattleRoyaleObject {
public:
    enum class Group {
        NONE = -1,
        GROUP_1 = 0,
        GROUP_2 = 1,
        GROUP_3 = 2,
        GROUP_4 = 3,
        COOLER = 4,
        PALM_PLANE = 5,
        GENERATOR = 6,
        METEORITE = 7,
        TRUCK = 8,
        BARREL_BOX = 9,
        SOFA = 10,
        PHONE = 11,
        TRANSFORMER = 12,
        VENDING_MACHINE = 13,
        CYPRESS = 14,
        SHOP_CAR = 15,
        LAMP = 16,
        MAILBOX = 17,
        ROAD_DAMPER = 18,
        TIRES = 19,
        TRASH = 20,
        HANGER = 21,
        URN = 22,
        CHEST = 23,
        FRIDGE = 24,
        MICROWAVE = 25,
        TOOLBOX = 26,
        TV = 27,
        GROUP_TREE = 28,
        TOY_MACHINE = 32,
        TERMINAL = 33,
        BENCH = 34,
        GUM_MACHINE = 35,
        GAME_MACHINE = 36,
        ICE_CREAM = 37,
        PRINTER = 38,
        BAD = 39,
        CHAIR_BEACH = 41,
        CHAIR_BIG = 42,
        CHAIR_OFFICE = 43,
        CHAIR_SIMPLE = 44,
        TABLE2 = 45,
        TABLE_OFFICE = 46,
        TABLE1 = 47,
        KITCHEN = 48,
        TOILET = 49,
        TUB = 50,
        WASHBOWl = 51,
        WASHING_MACHINE = 52,
    };

    void Describe(Fields& fields) override;
    void CreateObject() override;

    Group type = Group::NONE;
};

/// A place that may get a bonus: equipment where the place is named "equip", a consumable anywhere else.
class BonusObject final : public BattleRoyaleObject {
public:
    /// The consumable for two uniform draws in [0, 1): ammunition, grenade, VIP health or health.
    static int ConsumableFor(float first, float second);

    void Describe(Fields& fields) override;
    void CreateObject() override;
    /// May change `typeBonus` from equipment to armour or a gun. 0 when no candidate is left.
    int GetObjectID(int group) override;

    GroupBonus typeBonus = GroupBonus::CONSUMBLES;
};

/// The root of a map's loot places: registers them in child order, makes the loot decision when asked, and pulses
/// the colours of the loot markers.
class ShowBox final : public Component {
public:
    /// The registered places, ascending by `IndexOfPlace`.
    static inline std::vector<Ref<BattleRoyaleObject>> battleRoyaleObjects;

    /// The object of the place with that index; none between or beyond the registered ones.
    static Ref<SceneObject> GetGameObjectByIndex(int index);

    void Describe(Fields& fields) override;
    void OnStart() override;
    void OnDestroy() override;

    /// Decides every place, then uploads the pack.
    void StartBonusAndResourceCreators();
    void StopTimer();

    float TickTime() const { return 1.f / static_cast<float>(tickRate); }

    Ramp<float> blinkCurve{0.f, 1.f};
    int tickRate = 30; ///< Pulse steps a second.
    float period = 1; ///< Seconds from one colour to the other.
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};
    std::vector<std::shared_ptr<Material>> material;

private:
    Routine Pulse(std::shared_ptr<Material> pulsed);

    bool pulseActive = false;
};

/// Numbers the children of its object 0 upwards, so that every client knows the places by the same index.
class SetIndexBRObjectsInEditor final : public Component {
public:
    void OnEnable() override;
};

/// Makes the parent of created loot.
class BlinkInstancer final : public Component {
public:
    static constexpr char BONUS_PLACES[] = "BattleRoyalRes/BonusPlaces BR Variant";
    void OnStart() override;
};

/// A basketball through the ring counts for a quest.
class BasketbollRing final : public Component, public TriggerListener {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace BattleRoyale
