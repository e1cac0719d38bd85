/*
 * Decides what each loot place of a map holds and collects the choices in one pack. When the
 * instantiater raises its creation event, the root walks the registered places; a place rolls
 * against a configured chance, draws an id, adds it to the pack under its own index and switches
 * itself off, and the pack is uploaded once at the end. Static lookups turn an id back into a path
 * or key, and an index back into an object. Records, weights and chances are read on first use and
 * kept until `ResetCaches`.
 */
#include "game/battle_royale/loot/loot_places.h"

#include "game/builder/objects/scene_object_instantiater.h"
#include "game/character/armor/armor_controller.h"
#include "game/combat/projectiles/arrow.h"
#include "game/core/config/config_readers.h"
#include "game/core/events.h"
#include "game/progression/quests/soft_task_controller.h"
#include "platform/base/numbers.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/storage/game_data.h"

#include <algorithm>

namespace BattleRoyale {

namespace {

constexpr char gunsSchema[] = "BR_Guns";
constexpr char resourcesSchema[] = "BR_Resources";
constexpr char resourceChanceKey[] = "ChanceToResourceCreateInBattleRoyal";
constexpr char bonusChanceKey[] = "ChanceToBonusCreateInBattleRoyal";
constexpr char levelChanceKey[] = "ChanceToEquipLevelCreate_lvl";
constexpr char equipPlace[] = "equip";

std::optional<std::array<int, 5>> rewardChances;
std::optional<std::vector<BattleRoyaleObject::GDEObject>> brObjects;
std::optional<std::vector<std::string>> brGunKeys;
std::optional<int> chanceToResourceLose, chanceToBonusLose;

/// A missing or unreadable number counts as 0.
int ConfigNumber(const std::string& text) { return TryParseInt(Trim(text)).value_or(0); }

// Hands out the cached vector itself, so the shuffle in `BonusObject::GetObjectID` also reorders
// it for later draws; they shuffle it again anyway.
std::vector<std::string>& BRGunKeys()
{
    if (!brGunKeys)
        brGunKeys = GameData::Keys(gunsSchema);
    return *brGunKeys;
}

SceneObjectInstantiater* Instantiater()
{
    const Ref<SceneObjectInstantiater> found = SceneObjectInstantiater::Instance();
    return found ? found.Pointer() : nullptr;
}

void AddInPack(int id, int place, SceneObjectInstantiater::TYPEOBJECT kind)
{
    if (SceneObjectInstantiater* instantiater = Instantiater())
        instantiater->AddInPack(id, place, kind);
}

} // namespace

// The place.

std::string BattleRoyaleObject::GDEObject::ToString() const
{
    std::string text = "<name:" + name + " ID: " + ToText(ID) + " groups:";
    for (int group : groups)
        text += " " + ToText(group);
    return text + ">";
}

const std::array<std::string, 4>& BattleRoyaleObject::slotNames()
{
    static const std::array<std::string, 4> names = {"_head", "_body", "_hand_l", "_leg_l"};
    return names;
}

const std::array<int, 5>& BattleRoyaleObject::RewardChances()
{
    if (!rewardChances) {
        rewardChances.emplace();
        for (int level = 1; level <= 5; ++level)
            (*rewardChances)[static_cast<std::size_t>(level - 1)] =
                ConfigNumber(PropManager::GetConfigurationStringByPlatform(levelChanceKey + ToText(level)));
    }
    return *rewardChances;
}

const std::vector<BattleRoyaleObject::GDEObject>& BattleRoyaleObject::BRObjects()
{
    if (!brObjects) {
        brObjects.emplace();
        for (const std::string& key : GameData::Keys(resourcesSchema)) {
            const GameRecord* record = GameData::Find(key);
            GDEObject object{key, {}, record->GetInt("id")};
            // Entries that are not numbers are dropped: "3, x,7" gives the groups 3 and 7.
            for (const std::string& group : Split(record->GetString(GROUPS_FIELD), ',')) {
                if (const std::optional<int> value = TryParseInt(Trim(group)))
                    object.groups.push_back(*value);
            }
            brObjects->push_back(std::move(object));
        }
    }
    return *brObjects;
}

void BattleRoyaleObject::ResetCaches()
{
    rewardChances.reset();
    brObjects.reset();
    brGunKeys.reset();
    chanceToResourceLose.reset();
    chanceToBonusLose.reset();
}

// Turns a percentage into the lowest winning roll: 30 becomes 70, and the rolls 70 to 99 win. A
// missing value counts as 0 and gives 100, which no roll reaches. The key matters only while
// `cached` is empty, so each chance needs a variable of its own.
int BattleRoyaleObject::LoseChance(std::optional<int>& cached, const char* key)
{
    if (!cached)
        cached = 100 - ConfigNumber(PropManager::GetConfigurationString(key));
    return *cached;
}

std::string BattleRoyaleObject::GetPathByID(int ID, int type)
{
    using Kind = SceneObjectInstantiater::TYPEOBJECT;
    // An id without a record gives an empty key, which the cases below return bare, so that a
    // folder prefix alone is never taken for a path.
    const auto recordOf = [ID]() -> std::string {
        for (const GDEObject& object : BRObjects()) {
            if (object.ID == ID)
                return object.name;
        }
        return {};
    };
    switch (static_cast<Kind>(type)) {
    case Kind::BUILD: return "BuildInGameElements/BuildInGameElement_" + ToText(ID);
    case Kind::RESOURCE_CONTAINER: {
        const std::string key = recordOf();
        return key.empty() ? key : ResourcePath + key;
    }
    case Kind::ARMOR:
        for (const std::shared_ptr<ArmorItem>& piece : ArmorSystem::ArmorController::AllArmor()) {
            const int slot = static_cast<int>(piece->slot);
            // The range test protects the index into the four suffixes; a piece outside it is
            // passed over and the search goes on.
            if (piece->id == ID && slot >= 0 && slot < 4)
                return piece->setName + slotNames()[static_cast<std::size_t>(slot)];
        }
        return {};
    case Kind::GUNS:
        for (const std::string& key : GameData::Keys(gunsSchema)) {
            if (GameData::Find(key)->GetInt("ItemID") == ID)
                return key;
        }
        return {};
    case Kind::CONSUMBLES:
    case Kind::RESOURCE_PICKUPS: {
        const std::string key = recordOf();
        return key.empty() ? key : ConsumablePath + key;
    }
    }
    return {};
}

// With the weights 50, 30, 10, 6 and 4, a roll of 85 goes to 35, then 5, then -5, so the level is
// 3. A remainder of exactly 0 moves on to the next level, so level 2 has the rolls 50 to 79.
int BattleRoyaleObject::LevelForRoll(const std::array<int, 5>& weights, int roll)
{
    for (int level = 1; level <= 5; ++level) {
        roll -= weights[static_cast<std::size_t>(level - 1)];
        if (roll < 0)
            return level;
    }
    return 0;
}

void BattleRoyaleObject::Describe(Fields& fields) { fields.Add("IndexOfPlace", IndexOfPlace); }

void BattleRoyaleObject::CreateObject() { Object().SetActive(false); }

void BattleRoyaleObject::AddInList() { Log::Info("CreateObject {}", IndexOfPlace); }

int BattleRoyaleObject::GetObjectID(int group)
{
    sampleIds.clear();
    for (const GDEObject& object : BRObjects()) {
        if (std::ranges::find(object.groups, group) != object.groups.end())
            sampleIds.push_back(object.ID);
    }
    if (sampleIds.empty())
        return 0;
    Random::Shared().Shuffle(sampleIds);
    return sampleIds.front();
}

void BR_ResourceAwake::Describe(Fields& fields)
{
    BattleRoyaleObject::Describe(fields);
    fields.Add("type", type);
}

void BR_ResourceAwake::CreateObject()
{
    const int lose = LoseChance(chanceToResourceLose, resourceChanceKey);
    if (Random::Range(0, 100) >= lose) {
        // A group that no container has leaves the place empty.
        if (const int id = GetObjectID(static_cast<int>(type)); id != 0)
            AddInPack(id, IndexOfPlace, SceneObjectInstantiater::TYPEOBJECT::RESOURCE_CONTAINER);
    }
    Object().SetActive(false);
}

// Over many draws this gives 50% ammunition, 20% grenades, 9% VIP health and 21% health. For
// example, 0.8 with 0.2 is VIP health, and 0.8 with 0.5 is plain health.
int BonusObject::ConsumableFor(float first, float second)
{
    if (first < 0.5f)
        return AMMO_ID;
    if (first < 0.7f)
        return GRENADE_ID;
    return second < 0.3f ? HEALTH_VIP : HEALTH_BASE;
}

void BonusObject::Describe(Fields& fields)
{
    BattleRoyaleObject::Describe(fields);
    fields.Add("typeBonus", typeBonus);
}

void BonusObject::CreateObject()
{
    const int lose = LoseChance(chanceToBonusLose, bonusChanceKey);
    if (Random::Range(0, 100) >= lose) {
        // The object's name alone picks the group and overwrites a value set in the scene. ARMOR
        // stands for equipment in general until the draw below settles on armour or a gun.
        typeBonus = Object().Name() == equipPlace ? GroupBonus::ARMOR : GroupBonus::CONSUMBLES;
        const int id = GetObjectID(static_cast<int>(typeBonus));
        // An armour draw without a candidate leaves the place empty; a gun draw keeps its id 0.
        if (id != 0 || typeBonus == GroupBonus::GUNS)
            AddInPack(id, IndexOfPlace, static_cast<SceneObjectInstantiater::TYPEOBJECT>(typeBonus));
    }
    Object().SetActive(false);
}

int BonusObject::GetObjectID(int group)
{
    if (group >= static_cast<int>(GroupBonus::CONSUMBLES)) {
        const float first = Random::Value();
        return ConsumableFor(first, first < 0.7f ? 0 : Random::Value());
    }
    // The level is drawn before the kind, so armour and guns share the same weights. When the
    // weights sum to less than 100, level 0 can come out, and then only rank 0 matches.
    const int level = LevelForRoll(RewardChances(), Random::Range(0, 100));
    if (Random::Value() < 0.5f) {
        typeBonus = GroupBonus::ARMOR;
        sampleIds.clear();
        for (const std::shared_ptr<ArmorItem>& piece : ArmorSystem::ArmorController::AllArmor()) {
            if (piece->rank == level)
                sampleIds.push_back(piece->id);
        }
        if (sampleIds.empty())
            return 0;
        Random::Shared().Shuffle(sampleIds);
        return sampleIds.front();
    }
    typeBonus = GroupBonus::GUNS;
    std::vector<std::string>& keys = BRGunKeys();
    Random::Shared().Shuffle(keys);
    for (const std::string& key : keys) {
        const GameRecord* record = GameData::Find(key);
        // The first match in shuffled order is a random pick among the guns of this level.
        if (record && record->GetInt("Rank") == level && key != START_WEAPON)
            return record->GetInt("ItemID");
    }
    return 0;
}

// The root of the places.

Ref<SceneObject> ShowBox::GetGameObjectByIndex(int index)
{
    // Empty references go first, because the range test and the search below read `IndexOfPlace`
    // through them.
    std::erase(battleRoyaleObjects, nullptr);
    if (battleRoyaleObjects.empty() || index < battleRoyaleObjects.front()->IndexOfPlace
        || index > battleRoyaleObjects.back()->IndexOfPlace)
        return {};
    // The search relies on ascending indexes. With places 0, 2 and 5, asking for 3 lands on 5, and
    // the comparison that follows turns this into no object.
    const auto found = std::ranges::lower_bound(
        battleRoyaleObjects, index, {}, [](const Ref<BattleRoyaleObject>& place) { return place->IndexOfPlace; });
    if (found == battleRoyaleObjects.end() || (*found)->IndexOfPlace != index)
        return {};
    return &(*found)->Object();
}

void ShowBox::Describe(Fields& fields)
{
    fields.Add("blinkCurve", blinkCurve);
    fields.Add("tickRate", tickRate);
    fields.Add("period", period);
    fields.Add("startColor", startColor);
    fields.Add("endColor", endColor);
    fields.Add("material", material);
}

void ShowBox::OnStart()
{
    SceneObjectInstantiater::createResource.Subscribe(this, &ShowBox::StartBonusAndResourceCreators);
    Events::OnMatchAbandoned.Subscribe(this, &ShowBox::StopTimer);
    // The list is static and outlives the component, so places of an earlier map must go before
    // new ones are added. Child order gives the ascending order that the lookup needs only if the
    // indexes rise along the children.
    battleRoyaleObjects.clear();
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (const Ref<BattleRoyaleObject> place = child->Get<BattleRoyaleObject>())
            battleRoyaleObjects.push_back(place);
    }
    Log::Info("ShowBox registered {} loot places", battleRoyaleObjects.size());
    for (const std::shared_ptr<Material>& pulsed : material) {
        if (pulsed)
            Run(Pulse(pulsed), "Pulse");
    }
}

void ShowBox::OnDestroy()
{
    // The materials are shared and may outlive this object, so they go back to white instead of
    // keeping the colour of the last pulse step.
    for (const std::shared_ptr<Material>& pulsed : material) {
        if (pulsed)
            pulsed->color = {1, 1, 1, 1};
    }
    SceneObjectInstantiater::createResource.Unsubscribe(this);
    Events::OnMatchAbandoned.Unsubscribe(this);
}

void ShowBox::StartBonusAndResourceCreators()
{
    for (const Ref<BattleRoyaleObject>& place : battleRoyaleObjects) {
        if (place)
            place->CreateObject();
    }
    if (SceneObjectInstantiater* instantiater = Instantiater())
        instantiater->UploadDataToServer();
}

// Running pulses see the flag at their next tick and end, leaving the colour they had. Dropping
// the creation event also means that it starts no loot decision here after the match is abandoned.
void ShowBox::StopTimer()
{
    pulseActive = false;
    SceneObjectInstantiater::createResource.Unsubscribe(this);
    Events::OnMatchAbandoned.Unsubscribe(this);
}

// Runs once for each material, with one flag to stop them all. At a period of 1 and 30 ticks a
// second the step is 1/30, so the colour takes about 30 ticks each way. The step is fixed at the
// start, so a later change of `period` has no effect on a running pulse.
Routine ShowBox::Pulse(std::shared_ptr<Material> pulsed)
{
    pulseActive = true;
    float t = 0, direction = 1;
    const float step = (1 / std::max(period, 0.01f)) * TickTime();
    pulsed->color = startColor;
    while (pulseActive) {
        if (t >= 1 && direction > 0)
            direction = -1;
        else if (t <= 0 && direction < 0)
            direction = 1;
        t += step * direction;
        // `t` can pass 0 or 1 by part of a step before the direction turns, hence the clamp.
        pulsed->color = Lerp(startColor, endColor, blinkCurve.At(std::clamp(t, 0.f, 1.f)));
        co_await Seconds(TickTime());
    }
}

void SetIndexBRObjectsInEditor::OnEnable()
{
    int index = 0;
    for (const Ref<SceneObject>& child : Object().Children()) {
        if (const Ref<BattleRoyaleObject> place = child->Get<BattleRoyaleObject>())
            place->IndexOfPlace = index;
        // Children without a place use up a number too, so the indexes can have gaps but still
        // rise in child order.
        ++index;
    }
    Log::Info("SetIndexBRObjectsInEditor");
}

void BlinkInstancer::OnStart()
{
    if (const Ref<SceneObject> original = LoadTemplate(BONUS_PLACES)) {
        const Ref<SceneObject> places = Instantiate(original);
        if (const Ref<SceneObjectInstantiater> instantiater = SceneObjectInstantiater::Instance())
            instantiater->BonusPlaces = places;
    }
}

void BasketbollRing::OnTriggerEnter(Collider& other)
{
    if (other.IsTrigger())
        return;
    const Ref<Basketball> ball = other.Object().Get<Basketball>();
    // Only the client that owns the ball reports, so one throw does not count for everyone who
    // sees it.
    if (ball && ball->IsMine())
        SoftTasks::Report(SoftTasks::SoftTask::Type::BattleRoyale_Ringing);
}

} // namespace BattleRoyale
