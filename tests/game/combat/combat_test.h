#pragma once

#include "game/character/character_test.h"
#include "game/character/damage/damage_getter.h"
#include "game/combat/weapons/weapon.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/widgets/label.h"

#include <algorithm>
#include <list>

/// Something to shoot at, which keeps the damage of each hit.
struct Dummy {
    Ref<SceneObject> object;
    Ref<DamageGetter> zone;
    std::vector<float> hits;
};

using Hits = std::vector<float>;

/// How many active objects have a name that begins so.
inline int Count(std::string_view name, Ref<SceneObject> below = {})
{
    int count = 0;
    for (const Ref<SceneObject>& object : below ? below->Children() : SceneObject::Roots())
        count += object->IsActive() ? object->Name().starts_with(name) + Count(name, object) : 0;
    return count;
}

/// The character stands at the spawn and looks along +z. Places are given from its feet.
class CombatTest : public CharacterTest {
protected:
    CombatTest() { Random::Seed(7); }

    void EnterWith(const std::string& weapon, GameMode mode = GameMode::BotDeathMatch)
    {
        Enter(mode);
        Hold(weapon);
    }

    void Hold(const std::string& weapon)
    {
        me->WeaponName(weapon);
        RunFor(0.4f);
    }

    static Weapon& Gun() { return *Weapon::InHand(); }

    /// Pulls the trigger for that long, or for one frame.
    void Fire(float seconds = 0)
    {
        GlobalVariables::isFire = true;
        seconds > 0 ? RunFor(seconds) : Step();
        GlobalVariables::isFire = false;
    }

    static Ref<SceneObject> Wall(Vec3 place, Vec3 size = {8, 8, 0.2f})
    {
        const Ref<SceneObject> wall = SceneObject::Create("Wall");
        wall->SetPosition(spawn + place);
        wall->Add<BoxCollider>()->SetBox({}, size);
        return wall;
    }

    Dummy& AddDummy(Vec3 place, Vec3 size = {3, 4, 0.4f})
    {
        Dummy& dummy = dummies.emplace_back(Dummy{Wall(place, size)});
        dummy.object->SetLayer(Layers::Find("Bot"));
        const Ref<SpecialDamageGetter> zone = dummy.object->Add<SpecialDamageGetter>();
        zone->_typeDamage = TypeDamage::PlayerBot;
        zone->onHitted.Subscribe(zone, [&dummy](float damage, Vec3) { dummy.hits.push_back(damage); });
        dummy.zone = zone;
        return dummy;
    }

    static Ref<SceneObject> InHud(std::string_view name)
    {
        return SceneObject::Find("UI Root (2D)")->FindDescendant(name);
    }
    static std::string TextOf(Ref<SceneObject> object)
    {
        return object->GetInChildren<Label>(Inactive::Include)->Text();
    }

private:
    std::list<Dummy> dummies;
};
