#pragma once

#include "platform/scene/component.h"

class Animator;
class ArmorOnPlayer;
class Collider;
class Renderer;
struct Material;

/// The root of an exchangeable body, with the parts that its character needs.
class PlayerSuit final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetSkin(const std::shared_ptr<Material>& skin) const;

    int suitId = 0;
    Ref<SceneObject> wpn_right;
    Ref<SceneObject> rotator_head, rotator_body;
    Ref<SceneObject> rotator_hand_r_fps, rotator_hand_l_fps, rotator_hand_r_tps, rotator_hand_l_tps;
    Ref<SceneObject> player_Root;
    Ref<Animator> animator;
    Ref<ArmorOnPlayer> myArmor;
    Ref<SceneObject> Standart_Mesh;
    std::vector<Ref<Renderer>> renderers; ///< Those that take the skin.
    std::vector<Ref<Collider>> ragdollsColliders; ///< The first is the one that a death pushes.
};

/// An editing tool: fills the references of a character, or of a suit, by the names of the objects below.
class PlayerManagerRefsFinder final : public Component {
public:
    void Describe(Fields& fields) override;
    void FindRefs();
    void SetPlayerSuit(Ref<PlayerSuit> suit);
};
