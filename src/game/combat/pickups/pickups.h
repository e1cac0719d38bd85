#pragma once

#include "platform/physics/contacts.h"
#include "platform/realtime/network_view.h"

/// Ammunition, health or armour lying on the map. Once taken it comes back after a while, perhaps as another kind.
class Pickups final : public NetworkComponent, public TriggerListener {
public:
    enum class ItemType { health, ammo, armor };
    static constexpr float MaxWithoutArmor = 60;

    void Describe(Fields& fields) override;
    void DescribeCalls(RemoteCalls& calls) override;
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    /// Shows the child of that name, and names the object after it.
    void ActivatePickup(ItemType SelectItemType);
    /// The local player takes it, if it is of any use.
    void UseItem();
    /// `next` is the name of a kind; any other text means ammunition.
    void Picked(float newTime, const std::string& next);
    void PickedForever();

    ItemType itemType = ItemType::ammo;

private:
    bool TakeArmor() const;
    void Take(float seconds);
    Routine RespawnTimer(float waitTime, ItemType next);
    /// Turns it into the rarest other kind after a while.
    Routine ChagePickup();
    /// For every client, a frame later.
    Routine DestroyForAll();

    float addWithoutArmor = 20;
    float respawnTimeMin = 20, respawnTimeMax = 30;
    float respawnAmmoMin = 30, respawnAmmoMax = 45; ///< Where there is nothing but ammunition.
    Ref<SceneObject> currentPickup;
    RoutineHandle currentChagePickup;
};

/// Puts a pickup on each of its object's children.
class SceneObjectPlacer final : public Component {
public:
    static inline Ref<SceneObjectPlacer> instance;
    /// Those that count in the balance of kinds: the ones never taken.
    static inline std::vector<Ref<Pickups>> listPickups;

    /// The kinds that the mode allows: only ammunition online and in a death match.
    static inline std::vector<std::string> bonusTypes{"ammo", "health", "armor"};
    static void SetBonusTypeByMode();
    /// The rarest kind that the mode allows, other than `exclude`.
    static std::string ChoosePickups(std::string_view exclude = {});

    void OnCreate() override
    {
        instance = this;
        SetBonusTypeByMode();
    }
    void OnStart() override;
    /// On a player-built map in a room, the builder calls this once the map stands.
    void Init();

private:
    Routine CreateObjects();
    void OnlineCreation();
    void OfflineCreation();

    std::vector<Ref<SceneObject>> childsPoints;
};

/// Applies health and armour pickups to the local player.
class ConsumablesController final : public Component {
public:
    void OnStart() override;

private:
    static void PickupHealth();
    static void PickupArmor();
};
