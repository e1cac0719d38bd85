#pragma once

#include "game/character/damage/damage_getter.h"

/// A volume that moves the training's script on when the player first walks into it.
class AV_TrainingTrigger final : public Component, public TriggerListener {
public:
    enum Id {
        JokeAboutArrows = 3,
        MeetSarge,
        MeetFairy,
        OpenGates,
        LookAtStatue,
        Exit,
        Food,
        Bottle,
        Freezer,
    };

    void Describe(Fields& fields) override { fields.Add("id", id); }
    void OnTriggerEnter(Collider& other) override;

    static void TriggerJokeAboutArrows();
    static void TriggerMeetSarge();
    static void TriggerMeetFairy();
    static void TriggerOpenGates();
    static void TriggerLookAtStatue();

private:
    int id = 0;
    bool ison = true;
};

/// The hit zone of a practice target, or of a teacher, who only complains.
class AVT_DamageGetter final : public DamageGetter {
public:
    enum Kind { Sergeant, Fairy, ShootingTarget, GrenadeTarget };

    void Describe(Fields& fields) override;
    void OnStart() override {}
    void TakeDamage(
        float damage, const VirtualPlayerPtr& killer, const RayHit& hit, const std::string& weaponName) override;
    bool IsEnemy() const override { return autoFire; }

    float life = 50;
    bool autoFire = true;
    int type = Sergeant;

private:
    void Death();
};

/// Swallows the things of a room one after another.
class BlackHole final : public Component {
public:
    void Describe(Fields& fields) override;

    void StartHole();

private:
    Routine NextObject();
    Routine ObjectFly(Ref<SceneObject> obj);

    float speed = 2; ///< Flights a second.
    std::vector<Ref<SceneObject>> objects;
};
